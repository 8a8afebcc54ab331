/*
 * Turns family names into font files by asking fontconfig for the closest match and refusing it
 * when the family differs. FindFontFamilies runs MatchFamily twice for a family, first regular and
 * then bold, and gathers the missing ones so that one error names them together. DefaultFonts only
 * supplies names and packages; it does not look at what is installed.
 */
#include "engine/text/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <cstring>
#include <memory>
#include <optional>

namespace tavlo::text {
namespace {

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The weight is that of the font found, which may differ from the one asked for.
struct Match {
  FontFile file;
  int weight = 0;
};

std::optional<Match> MatchFamily(FcConfig* config, const std::string& family, int weight) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // FcFontMatch expects both substitutions to have been applied to the pattern: first the
  // configuration's rules, then defaults for what is still unset.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr found(FcFontMatch(config, pattern.get(), &result));
  if (!found || result != FcResultMatch) return std::nullopt;
  // fontconfig always answers with its best guess; only an exact family name counts.
  bool sameFamily = false;
  FcChar8* name = nullptr;
  // A font can list several family names, for instance in different languages, so each is
  // compared, ignoring case.
  for (int i = 0; FcPatternGetString(found.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) sameFamily = true;
  }
  if (!sameFamily) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  Match match;
  // The string belongs to the found pattern, which is freed on return, so the path is copied here.
  match.file.path = reinterpret_cast<const char*>(file);
  int index = 0;
  // Without an index in the pattern, faceIndex keeps its 0, the first face of the file.
  if (FcPatternGetInteger(found.get(), FC_INDEX, 0, &index) == FcResultMatch)
    match.file.faceIndex = index;
  FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &match.weight);
  return match;
}

}  // namespace

DefaultFontChain DefaultFonts() {
  DefaultFontChain chain;
  chain.scripts = {
      {"Noto Sans", "fonts-noto-core"},
      {"Noto Sans Arabic", "fonts-noto-core"},
      {"Noto Sans Devanagari", "fonts-noto-core"},
  };
  chain.han[static_cast<int>(HanVariant::Simplified)] = {"Noto Sans CJK SC", "fonts-noto-cjk"};
  chain.han[static_cast<int>(HanVariant::Traditional)] = {"Noto Sans CJK TC", "fonts-noto-cjk"};
  chain.han[static_cast<int>(HanVariant::Japanese)] = {"Noto Sans CJK JP", "fonts-noto-cjk"};
  chain.han[static_cast<int>(HanVariant::Korean)] = {"Noto Sans CJK KR", "fonts-noto-cjk"};
  return chain;
}

Result<std::vector<FontFamily>> FindFontFamilies(const std::vector<FontRequest>& requests) {
  using Out = Result<std::vector<FontFamily>>;
  // Loads a separate configuration, not fontconfig's shared current one, and ConfigPtr frees it on
  // every way out.
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config)
    return Out::Error(
        "fontconfig could not load its configuration; install the Debian package fontconfig");
  std::vector<FontFamily> families;
  std::string missing;
  for (const FontRequest& request : requests) {
    const auto regular = MatchFamily(config.get(), request.family, FC_WEIGHT_REGULAR);
    if (!regular) {
      // The loop goes on after a miss, so the user learns of all the missing packages in one run.
      missing += (missing.empty() ? "" : ", ") +
                 ("'" + request.family + "' (Debian package " + request.package + ")");
      continue;
    }
    FontFamily family;
    family.name = request.family;
    family.regular = regular->file;
    // The regular file stands in until a real bold face is found, so bold always names a usable
    // file.
    family.bold = regular->file;
    const auto bold = MatchFamily(config.get(), request.family, FC_WEIGHT_BOLD);
    // Asked for bold, fontconfig may answer with the family's regular face. That one has weight
    // 80, below the 180 of FC_WEIGHT_DEMIBOLD, so hasBold stays false.
    if (bold && bold->weight >= FC_WEIGHT_DEMIBOLD) {
      family.bold = bold->file;
      family.hasBold = true;
    }
    families.push_back(std::move(family));
  }
  // One missing family fails the whole call, so a successful result has one entry per request, in
  // the same order.
  if (!missing.empty())
    return Out::Error("text: these fonts are not installed: " + missing +
                      "; run ./tavlo setup or install the packages with apt-get");
  return families;
}

}  // namespace tavlo::text
