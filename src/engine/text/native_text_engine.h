#pragma once
// The desktop and headless text engine: fonts found with fontconfig, shaped with
// HarfBuzz, ordered with FriBidi and rasterized with FreeType into cached masks.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/result.h"
#include "engine/text/font.h"
#include "engine/text/font_catalog.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/lru_cache.h"
#include "engine/text/shaped_paragraph.h"
#include "engine/text/text_engine.h"

namespace tavlo::text {

struct NativeTextOptions {
  std::string defaultLanguage = "en";  // for styles that name no language
  Log* log = nullptr;                  // warned once per character no font can draw
  size_t layoutCacheCapacity = 512;
  size_t shapeCacheCapacity = 512;
  size_t glyphCacheCapacity = 8192;
};

// The families to use: `scripts` in fallback order, then one CJK family per Han variant.
struct FontSet {
  std::vector<FontFamily> scripts;
  std::array<FontFamily, kHanVariantCount> han;
};

// The variant of Han characters a language tag asks for ("zh-TW", "zh_CN", "ja", ...);
// none for a language that does not write Han.
std::optional<HanVariant> HanVariantOf(std::string_view language);

class NativeTextEngine : public TextEngine {
 public:
  // Finds the default fonts with fontconfig; fails naming each missing family and package.
  static Result<std::unique_ptr<NativeTextEngine>> Create(NativeTextOptions options = {});
  // Uses families found elsewhere (bundled files, a test's own choice).
  static Result<std::unique_ptr<NativeTextEngine>> CreateWithFonts(const FontSet& fonts,
                                                                   NativeTextOptions options = {});

  TextLayout Layout(std::string_view utf8, Vec2 box, const TextStyle& style) override;

  size_t CachedLayouts() const { return layouts_.size(); }
  size_t CachedGlyphs() const { return glyphs_.size(); }
  void ClearCaches();

 private:
  struct Paragraph {
    std::shared_ptr<const ShapedParagraph> shaped;
    uint32_t byteBegin = 0;  // in the source text
    std::vector<uint32_t> byteOffsets;
    uint32_t byteEnd = 0;
  };
  struct LineSpan;

  explicit NativeTextEngine(NativeTextOptions options)
      : options_(std::move(options)),
        layouts_(options_.layoutCacheCapacity),
        shaped_(options_.shapeCacheCapacity),
        glyphs_(options_.glyphCacheCapacity) {}
  Font* OpenOnce(const FontFile& file, const std::string& name, std::string& error);
  std::vector<Paragraph> Shape(std::string_view utf8, const TextStyle& style, int& missing);
  void BreakLines(const std::vector<Paragraph>& paragraphs, float size, float maxWidth,
                  float lineSpacing, std::vector<LineSpan>& lines, bool& brokeInsideWord) const;
  TextLayout Compute(std::string_view utf8, Vec2 box, const TextStyle& style);

  NativeTextOptions options_;
  std::shared_ptr<FreeTypeLibrary> library_;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::vector<std::pair<std::string, Font*>> opened_;  // "path#index" -> font
  // chains_[bold][han variant]: the fallback order for one weight and one Han variant.
  std::array<std::array<std::vector<Font*>, kHanVariantCount>, 2> chains_;
  LruCache<TextLayout> layouts_;
  LruCache<std::shared_ptr<const ShapedParagraph>> shaped_;
  GlyphCache glyphs_;
  std::unordered_set<char32_t> warnedMissing_;
  std::string keyScratch_;
};

}  // namespace tavlo::text
