/*
 * Turns UTF-8 text and a box into placed glyph masks. Layout answers repeated requests from a
 * cache; on a miss, Compute has Shape split and shape the paragraphs, BreakLines wrap them at a
 * trial size, and then places the glyphs in visual order. Shaping is measured in ems, so the
 * search for a smaller size wraps again without shaping again. Fonts are opened while the engine
 * is created, and the fallback chains point into that owned list. Layout changes the caches and a
 * scratch key held by the engine, so calls on one engine must come one at a time.
 */
#include "engine/text/native_text_engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/text/fit_size.h"
#include "engine/text/line_breaks.h"
#include "engine/text/utf8.h"

namespace tavlo::text {

struct NativeTextEngine::LineSpan {
  size_t paragraph = 0;
  uint32_t begin = 0;  // code points of the paragraph drawn on this line
  uint32_t end = 0;    // trailing spaces excluded
  float width = 0.0f;
  float ascender = 0.0f;  // pixels
  float height = 0.0f;    // pixels, line spacing included
};

namespace {

// How much taller than the interface font's a line may grow for another script's font.
constexpr float kMaxFallbackLineGrowth = 4.0f / 3.0f;

// Control characters would draw as nothing; tabs are spaces and the rest are shown as the
// replacement character, so broken content is visible.
char32_t Clean(char32_t cp) {
  // One code point goes in and one comes out, so positions in the cleaned text still match the
  // byte offsets Shape records beside it.
  if (cp == U'\t') return U' ';
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return U'\uFFFD';
  return cp;
}

void AppendBytes(std::string& key, const void* data, size_t size) {
  key.append(static_cast<const char*>(data), size);
}

}  // namespace

std::optional<HanVariant> HanVariantOf(std::string_view language) {
  auto starts = [&](std::string_view prefix) {
    if (language.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      const char c = language[i] == '_' ? '-' : static_cast<char>(std::tolower(language[i]));
      if (c != prefix[i]) return false;
    }
    // A prefix counts only when it ends at a subtag boundary: "ja-JP" and "ja_JP" match "ja",
    // while "jam" does not.
    return language.size() == prefix.size() || language[prefix.size()] == '-' ||
           language[prefix.size()] == '_';
  };
  // The longer tags are tested before plain "zh", which would match them too and turn "zh-TW" into
  // Simplified.
  if (starts("zh-tw") || starts("zh-hk") || starts("zh-mo") || starts("zh-hant"))
    return HanVariant::Traditional;
  if (starts("zh")) return HanVariant::Simplified;
  if (starts("ja")) return HanVariant::Japanese;
  if (starts("ko")) return HanVariant::Korean;
  return std::nullopt;
}

Result<std::unique_ptr<NativeTextEngine>> NativeTextEngine::Create(NativeTextOptions options) {
  const DefaultFontChain chain = DefaultFonts();
  std::vector<FontRequest> requests = chain.scripts;
  requests.insert(requests.end(), std::begin(chain.han), std::end(chain.han));
  auto found = FindFontFamilies(requests);
  if (!found) return Result<std::unique_ptr<NativeTextEngine>>::Error(found.error());
  FontSet set;
  // Families are read back by their position in the request: with five script families, Han
  // variant v is found at 5 + v.
  const size_t scriptCount = chain.scripts.size();
  set.scripts.assign(found->begin(), found->begin() + static_cast<ptrdiff_t>(scriptCount));
  for (int v = 0; v < kHanVariantCount; ++v)
    set.han[static_cast<size_t>(v)] = (*found)[scriptCount + static_cast<size_t>(v)];
  return CreateWithFonts(set, std::move(options));
}

// Returns the font already opened for this file and face, or opens it. On failure it returns null
// and appends the reason to error, so the caller can go on and gather several failures.
Font* NativeTextEngine::OpenOnce(const FontFile& file, const std::string& name,
                                 std::string& error) {
  const std::string id = file.path + "#" + std::to_string(file.faceIndex);
  for (auto& [key, font] : opened_)
    if (key == id) return font;
  auto font = Font::Open(library_, file, name);
  if (!font) {
    error += (error.empty() ? "" : "; ") + font.error();
    return nullptr;
  }
  // The vector may grow and move its unique pointers, but the fonts themselves stay put, so the
  // raw pointers in opened_ and the chains remain valid as long as fonts_ keeps its entries.
  fonts_.push_back(std::move(font.value()));
  opened_.emplace_back(id, fonts_.back().get());
  return fonts_.back().get();
}

Result<std::unique_ptr<NativeTextEngine>> NativeTextEngine::CreateWithFonts(
    const FontSet& set, NativeTextOptions options) {
  using Out = Result<std::unique_ptr<NativeTextEngine>>;
  // BreakLines takes the front of a chain as its reference font without a check, so an engine
  // needs at least one script font.
  if (set.scripts.empty()) return Out::Error("text: the font set names no font");
  std::unique_ptr<NativeTextEngine> engine(new NativeTextEngine(std::move(options)));
  auto library = FreeTypeLibrary::Create();
  if (!library) return Out::Error(library.error());
  engine->library_ = library.value();
  std::string error;
  for (int bold = 0; bold < 2; ++bold) {
    std::vector<Font*> scripts;
    for (const FontFamily& family : set.scripts) {
      if (Font* f = engine->OpenOnce(bold ? family.bold : family.regular, family.name, error))
        scripts.push_back(f);
    }
    for (int v = 0; v < kHanVariantCount; ++v) {
      const FontFamily& family = set.han[static_cast<size_t>(v)];
      auto& chain = engine->chains_[static_cast<size_t>(bold)][static_cast<size_t>(v)];
      // The Han variants share the script fonts and differ only in the last entry. As shaping
      // takes the first font that covers a character, Latin text looks the same under each
      // variant.
      chain = scripts;
      if (family.regular.path.empty()) continue;  // a set without CJK fonts
      if (Font* f = engine->OpenOnce(bold ? family.bold : family.regular, family.name, error))
        chain.push_back(f);
    }
  }
  // Checked only after both weights are done, so one message gathers the failures instead of
  // stopping at the first.
  if (!error.empty()) return Out::Error(error);
  return engine;
}

// Layouts already returned hold their masks by shared pointer and stay usable. The set of
// characters warned about is kept, so clearing does not repeat warnings.
void NativeTextEngine::ClearCaches() {
  layouts_.Clear();
  shaped_.Clear();
  glyphs_.Clear();
}

// Splits the text at hard breaks and shapes each paragraph through the cache. There is at least
// one paragraph, even for empty text, and a final break opens an empty one: "a\n" gives "a" and
// then a paragraph with start equal to n.
std::vector<NativeTextEngine::Paragraph> NativeTextEngine::Shape(std::string_view utf8,
                                                                 const TextStyle& style,
                                                                 int& missing) {
  const std::string& language = style.language.empty() ? options_.defaultLanguage : style.language;
  // A language that names no Han variant, such as "fr", takes the variant of the default language,
  // and Simplified if that names none either.
  const HanVariant han = HanVariantOf(language).value_or(
      HanVariantOf(options_.defaultLanguage).value_or(HanVariant::Simplified));
  const auto& chain = chains_[style.bold ? 1 : 0][static_cast<size_t>(han)];

  const DecodedText decoded = DecodeUtf8(utf8);
  std::vector<Paragraph> paragraphs;
  std::vector<char32_t> text;
  size_t start = 0;
  const size_t n = decoded.codePoints.size();
  while (true) {
    size_t end = start;
    while (end < n && !IsHardBreak(decoded.codePoints[end])) ++end;
    Paragraph paragraph;
    paragraph.byteBegin =
        start < n ? decoded.byteOffsets[start] : static_cast<uint32_t>(utf8.size());
    paragraph.byteEnd = end < n ? decoded.byteOffsets[end] : static_cast<uint32_t>(utf8.size());
    text.clear();
    for (size_t i = start; i < end; ++i) {
      text.push_back(Clean(decoded.codePoints[i]));
      // Offsets stay outside the shared shaping result, because the same paragraph can sit at
      // different places in different source texts.
      paragraph.byteOffsets.push_back(decoded.byteOffsets[i]);
    }
    std::string key;
    // The first byte packs variant and weight: variant 1 gives '1' in regular and '9' in bold,
    // which stays unambiguous for up to eight variants. The language length comes next, so the end
    // of the tag cannot be confused with the start of the text. Size is left out because the
    // shaping does not depend on it.
    key += static_cast<char>('0' + static_cast<int>(han) + (style.bold ? 8 : 0));
    key += static_cast<char>(std::min<size_t>(language.size(), 255));
    key.append(language, 0, 255);
    AppendBytes(key, text.data(), text.size() * sizeof(char32_t));
    if (auto* cached = shaped_.Find(key)) {
      paragraph.shaped = *cached;
    } else {
      auto shaped = std::make_shared<ShapedParagraph>(ShapeParagraph(text, chain, language));
      paragraph.shaped = shaped_.Insert(key, shaped);
    }
    // Runs for cached paragraphs too, so the count covers each occurrence in this text, while the
    // log hears of a character once per engine.
    for (char32_t cp : paragraph.shaped->missing) {
      ++missing;
      if (options_.log && warnedMissing_.insert(cp).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        options_.log->Warning(std::string("text: no font can draw the character ") + code +
                              "; it is shown as a box. Add a font that covers it to the chain");
      }
    }
    paragraphs.push_back(std::move(paragraph));
    if (end >= n) break;
    // A carriage return and line feed together are one break.
    const bool pair =
        decoded.codePoints[end] == U'\r' && end + 1 < n && decoded.codePoints[end + 1] == U'\n';
    start = end + (pair ? 2 : 1);
  }
  return paragraphs;
}

// Fills each line greedily and falls back to the last allowed break when the next visible
// character would not fit. It appends to lines and only ever sets brokeInsideWord to true, so the
// caller must reset both before each call.
void NativeTextEngine::BreakLines(const std::vector<Paragraph>& paragraphs, float size,
                                  float maxWidth, float lineSpacing, std::vector<LineSpan>& lines,
                                  bool& brokeInsideWord) const {
  // The first script font in regular weight is the reference for bold text too, and its metrics
  // also serve lines that have no runs.
  const FontMetrics& primary = chains_[0][0].front()->metrics();
  auto finish = [&](LineSpan& line, const ShapedParagraph& p) {
    FontMetrics m{};
    bool any = false;
    for (const ShapedRun& run : p.runs) {
      if (run.end <= line.begin || run.begin >= line.end) continue;
      const FontMetrics& rm = run.font->metrics();
      m.ascender = std::max(m.ascender, rm.ascender);
      m.descender = std::max(m.descender, rm.descender);
      m.lineGap = std::max(m.lineGap, rm.lineGap);
      any = true;
    }
    // An empty paragraph, or one of spaces only, matches no run but must still take up a line's
    // height.
    if (!any) m = primary;
    // Some scripts' fonts declare far taller lines than the interface font (room for
    // stacked marks their glyphs seldom use): taken whole, a single-line label in such a
    // script shrinks to two thirds of its size to fit a box made for Latin. The line may
    // grow past the interface font's by a third at most, its baseline kept in proportion.
    const float primaryNatural = primary.ascender + primary.descender;
    const float limit = primaryNatural * kMaxFallbackLineGrowth;
    // With a reference of 1.2 em the limit is 1.6. A font with ascender 1.5 and descender 0.9 has
    // n = 2.4, so keep is 2/3 and they become 1.0 and 0.6.
    if (const float n = m.ascender + m.descender; n > limit && n > 0.0f) {
      const float keep = std::max(limit, primaryNatural) / n;
      m.ascender *= keep;
      m.descender *= keep;
    }
    const float natural = (m.ascender + m.descender) * size;
    line.height = (natural + m.lineGap * size) * lineSpacing;
    // Line gap and extra spacing are split evenly above and below the text. At size 20, ascender
    // 1.0, descender 0.25, no gap and spacing 1.2, natural is 25 and height 30, which puts the
    // baseline 2.5 + 20 = 22.5 below the line's top.
    line.ascender = (line.height - natural) / 2.0f + m.ascender * size;
    lines.push_back(line);
  };

  for (size_t pi = 0; pi < paragraphs.size(); ++pi) {
    const ShapedParagraph& p = *paragraphs[pi].shaped;
    const auto n = static_cast<uint32_t>(p.text.size());
    uint32_t start = 0;
    // The body runs once even when n is 0, so an empty paragraph still yields a line.
    do {
      LineSpan line;
      line.paragraph = pi;
      line.begin = start;
      float width = 0.0f;
      float visible = 0.0f;
      uint32_t visibleEnd = start;
      uint32_t lastBreak = start;
      float visibleAtBreak = 0.0f;
      uint32_t visibleEndAtBreak = start;
      uint32_t i = start;
      uint32_t next = n;
      for (; i < n; ++i) {
        // Remembers the line as it would be if cut here. The cut must also start a cluster, or a
        // ligature would be torn in two.
        if (i > start && p.breakBefore[i] && p.clusterStart[i]) {
          lastBreak = i;
          visibleAtBreak = visible;
          visibleEndAtBreak = visibleEnd;
        }
        const float w = p.advance[i] * size;
        // Spaces widen the line but not its visible part, so they never cause a wrap and trailing
        // ones do not count towards alignment.
        if (IsBreakingSpace(p.text[i])) {
          width += w;
          continue;
        }
        // For "aa bb" with letters of 15, a space of 10 and a limit of 50, the first b would reach
        // 55, so the line goes back to "aa" with width 30 and the next starts at index 3.
        // Requiring something visible first puts at least one character on each line, so the loop
        // advances even in a box narrower than a glyph.
        if (visibleEnd > start && width + w > maxWidth + kFitSlack && p.clusterStart[i]) {
          if (lastBreak > start) {
            next = lastBreak;
            visible = visibleAtBreak;
            visibleEnd = visibleEndAtBreak;
          } else {
            // One word wider than the box: break between its clusters.
            next = i;
            // Counts as not fitting in Compute, so shrinking is tried before a word is split.
            brokeInsideWord = true;
          }
          break;
        }
        width += w;
        visible = width;
        visibleEnd = i + 1;
      }
      line.end = visibleEnd;
      line.width = visible;
      finish(line, p);
      // Breaks fall after spaces, so the spaces at a wrap stay on the line before.
      start = next;
    } while (start < n);
  }
}

TextLayout NativeTextEngine::Compute(std::string_view utf8, Vec2 box, const TextStyle& style) {
  TextLayout layout;
  const SafeMetrics safe = MakeSafeMetrics(box, style);
  float size = safe.size;
  box = safe.box;
  const float minSize = safe.minSize;
  const float lineSpacing = safe.lineSpacing;
  const float maxWidth = safe.maxWidth;

  const std::vector<Paragraph> paragraphs = Shape(utf8, style, layout.missingGlyphs);
  std::vector<LineSpan> lines;
  // Wraps the text at size s, leaving the result in lines, and tells whether it fits. The width is
  // tested as well as broke, because a single cluster wider than the box stays whole without
  // setting that flag.
  auto measure = [&](float s) {
    lines.clear();
    bool broke = false;
    BreakLines(paragraphs, s, maxWidth, lineSpacing, lines, broke);
    float w = 0.0f;
    float h = 0.0f;
    for (const LineSpan& line : lines) {
      w = std::max(w, line.width);
      h += line.height;
    }
    return !broke && w <= box.x + kFitSlack && h <= box.y + kFitSlack;
  };

  if (style.shrinkToFit && !measure(size)) size = LargestFittingSize(size, minSize, measure);
  // The last size tried by the search need not be the one it returned, so lines must be built
  // again for the chosen size.
  measure(size);
  layout.usedSize = size;

  float totalHeight = 0.0f;
  for (const LineSpan& line : lines) {
    totalHeight += line.height;
    layout.width = std::max(layout.width, line.width);
  }
  layout.height = totalHeight;
  // Empty text still produced one line above; it is reported with zero extent and no lines, though
  // usedSize is set.
  if (utf8.empty()) {
    layout.width = layout.height = 0.0f;
    return layout;
  }
  float top = 0.0f;
  // Text taller than the box gives a negative top: 30 in a box of 20 starts at -5 when centred and
  // at -10 when aligned to the bottom.
  if (style.vAlign == VAlign::Middle) top = (box.y - totalHeight) / 2.0f;
  if (style.vAlign == VAlign::Bottom) top = box.y - totalHeight;

  struct Piece {
    const ShapedRun* run;
    uint8_t level;
  };
  std::vector<Piece> pieces;
  for (const LineSpan& span : lines) {
    const Paragraph& paragraph = paragraphs[span.paragraph];
    const ShapedParagraph& p = *paragraph.shaped;
    TextLine line;
    line.width = span.width;
    line.height = span.height;
    line.baseline = top + span.ascender;
    HAlign align = style.hAlign;
    // An odd base level means a right-to-left paragraph, for which Left and Right trade places if
    // the style asks for natural alignment.
    if (style.naturalAlign && (p.baseLevel & 1) && align != HAlign::Center)
      align = align == HAlign::Left ? HAlign::Right : HAlign::Left;
    if (align == HAlign::Center) line.x = (box.x - span.width) / 2.0f;
    if (align == HAlign::Right) line.x = box.x - span.width;
    auto byteAt = [&](uint32_t cp) {
      // The position just past the last character has no offset of its own and maps to the
      // paragraph's end byte.
      return cp < paragraph.byteOffsets.size() ? paragraph.byteOffsets[cp] : paragraph.byteEnd;
    };
    line.textBegin = byteAt(span.begin);
    line.textEnd = byteAt(span.end);
    top += span.height;

    // Visual order: runs reversed level by level, highest first.
    pieces.clear();
    uint8_t maxLevel = 0;
    uint8_t minOdd = 255;
    for (const ShapedRun& run : p.runs) {
      if (run.end <= span.begin || run.begin >= span.end) continue;
      // A run may reach beyond this line on either side, so the whole run is listed and its glyphs
      // are filtered by cluster when placed.
      pieces.push_back({&run, run.level});
      maxLevel = std::max(maxLevel, run.level);
      if (run.level & 1) minOdd = std::min(minOdd, run.level);
    }
    // Runs A B C D with levels 0 1 2 1 keep their order at level 2, where C stands alone, and
    // become A D C B at level 1. Without an odd level, minOdd stays 255 and nothing is reversed.
    for (int level = maxLevel; level >= minOdd && level > 0; --level) {
      for (size_t a = 0; a < pieces.size();) {
        if (pieces[a].level < level) {
          ++a;
          continue;
        }
        size_t b = a;
        while (b < pieces.size() && pieces[b].level >= level) ++b;
        std::reverse(pieces.begin() + static_cast<ptrdiff_t>(a),
                     pieces.begin() + static_cast<ptrdiff_t>(b));
        a = b;
      }
    }

    const int lineIndex = static_cast<int>(layout.lines.size());
    // Whole-pixel baselines keep the glyphs of a line on one row; only the horizontal position has
    // fractional steps.
    const float baselineY = std::round(line.baseline);
    float pen = line.x;
    for (const Piece& piece : pieces) {
      for (const ShapedGlyph& g : piece.run->glyphs) {
        if (g.cluster < span.begin || g.cluster >= span.end) continue;
        const float gx = pen + g.xOffset * size;
        pen += g.advance * size;
        // A position of 10.6 gives cell 10 and step 2. Floor rather than truncation keeps negative
        // positions right: -0.25 gives cell -1 and step 3.
        const float cellX = std::floor(gx);
        const int subpixel = std::clamp(static_cast<int>((gx - cellX) * 4.0f), 0, 3);
        const GlyphBitmap& bitmap = glyphs_.Get(*piece.run->font, g.glyphId, size, subpixel);
        // Glyphs without a mask place nothing, but the pen has already moved past them.
        if (!bitmap.mask) continue;
        PlacedGlyph placed;
        placed.mask = bitmap.mask;
        placed.x = cellX + static_cast<float>(bitmap.left);
        placed.y = baselineY - std::round(g.yOffset * size) - static_cast<float>(bitmap.top);
        placed.glyphId = g.glyphId;
        placed.cluster = g.cluster < paragraph.byteOffsets.size() ? paragraph.byteOffsets[g.cluster]
                                                                  : paragraph.byteBegin;
        placed.line = lineIndex;
        layout.glyphs.push_back(std::move(placed));
      }
    }
    layout.lines.push_back(line);
  }
  layout.lineCount = static_cast<int>(layout.lines.size());
  return layout;
}

TextLayout NativeTextEngine::Layout(std::string_view utf8, Vec2 box, const TextStyle& style) {
  // Fixed-size fields first and the text last, so no two requests share a key.
  std::string& key = keyScratch_;
  key.clear();
  // Any style field that affects the layout has to be part of this key, or two different requests
  // would share one result.
  AppendBytes(key, &box.x, sizeof box.x);
  AppendBytes(key, &box.y, sizeof box.y);
  AppendBytes(key, &style.size, sizeof style.size);
  AppendBytes(key, &style.minSize, sizeof style.minSize);
  AppendBytes(key, &style.lineSpacing, sizeof style.lineSpacing);
  const char flags[] = {static_cast<char>(style.hAlign),
                        static_cast<char>(style.vAlign),
                        static_cast<char>(style.wrap),
                        static_cast<char>(style.shrinkToFit),
                        static_cast<char>(style.bold),
                        static_cast<char>(style.naturalAlign),
                        static_cast<char>(std::min<size_t>(style.language.size(), 255))};
  AppendBytes(key, flags, sizeof flags);
  key.append(style.language, 0, 255);
  key.append(utf8);
  if (const TextLayout* cached = layouts_.Find(key)) return *cached;
  // Compute must leave keyScratch_ alone, since key refers to it and is read again for the insert.
  // The result is returned by value because a later insert may evict the cached one.
  TextLayout layout = Compute(utf8, box, style);
  return layouts_.Insert(key, std::move(layout));
}

}  // namespace tavlo::text
