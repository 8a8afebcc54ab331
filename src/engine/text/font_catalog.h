#pragma once
// Finding font files: by family name through fontconfig, so the engine uses the fonts the
// system set-up installed, and the fallback chain that covers the interface's languages.
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace tavlo::text {

struct FontFile {
  std::string path;
  int faceIndex = 0;  // face inside a collection file (.ttc)
};

// A family of the fallback chain, as found on disk. A family without a bold face has
// `bold` equal to `regular`.
struct FontFamily {
  std::string name;
  FontFile regular;
  FontFile bold;
  bool hasBold = false;
};

// What a fallback chain needs: a family name and the Debian package that installs it
// (named in the error when the family is missing).
struct FontRequest {
  std::string family;
  std::string package;
};

// The regional forms of Han characters, one face of the CJK collection each.
enum class HanVariant { Simplified, Traditional, Japanese, Korean };
constexpr int kHanVariantCount = 4;

// The chain the engine uses by default: Latin, Greek and Cyrillic first, then Arabic,
// Devanagari and the CJK faces (Hangul and kana included), one per Han variant.
struct DefaultFontChain {
  std::vector<FontRequest> scripts;   // tried in order
  FontRequest han[kHanVariantCount];  // indexed by HanVariant
};
DefaultFontChain DefaultFonts();

// Looks the families up with fontconfig, in the order asked. Fails, naming every missing
// family and its package, when no installed font has that family name (fontconfig itself
// would quietly substitute another font).
Result<std::vector<FontFamily>> FindFontFamilies(const std::vector<FontRequest>& requests);

}  // namespace tavlo::text
