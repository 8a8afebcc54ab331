/*
 * Lays out text by breaking lines in C++ and leaving measuring and drawing to the browser. Layout
 * answers from a cache or calls Compute, which splits the decoded text into paragraphs at hard
 * breaks, breaks them into lines, shrinks the size if the style asks for it, and then draws each
 * line into its own coverage mask. Paragraphs and line spans count in code points; byte offsets
 * into the source are kept beside them and reported in the finished lines.
 */
#include "engine/platform/web/web_text_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/platform/web/web_js.h"
#include "engine/text/fit_size.h"
#include "engine/text/line_breaks.h"
#include "engine/text/utf8.h"

namespace tavlo::web {
namespace {

using text::IsHardBreak;
using text::kFitSlack;
using text::kMaxSize;
constexpr int kPad = 2;  // room around a line's mask for ink past its advance (accents, italics)

// Tabs are spaces; other control characters show as the replacement character, so broken
// content is visible.
char32_t Clean(char32_t cp) {
  if (cp == U'\t') return U' ';
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return U'\uFFFD';
  return cp;
}

// Encodes one code point in one to four bytes: U+00E9 takes the second branch and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Marks that belong to the character before them: a line never starts with one.
bool IsMark(char32_t cp) {
  // Besides combining accents, the ranges hold the zero-width joiner, variation selectors and
  // emoji skin tones.
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0483 && cp <= 0x0489) ||
         (cp >= 0x0591 && cp <= 0x05C7) || (cp >= 0x0610 && cp <= 0x061A) ||
         (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 || (cp >= 0x06D6 && cp <= 0x06ED) ||
         (cp >= 0x0900 && cp <= 0x0903) || (cp >= 0x093A && cp <= 0x094F) ||
         (cp >= 0x0951 && cp <= 0x0957) || (cp >= 0x0962 && cp <= 0x0963) ||
         (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0x3099 && cp <= 0x309A) ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x200D ||
         (cp >= 0xDC00 && cp <= 0xDFFF) || (cp >= 0xE0100 && cp <= 0xE01EF) ||
         (cp >= 0x1F3FB && cp <= 0x1F3FF);
}

bool IsRtlLetter(char32_t cp) {
  return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
         (cp >= 0xFE70 && cp <= 0xFEFF) || (cp >= 0x10800 && cp <= 0x10FFF) ||
         (cp >= 0x1E800 && cp <= 0x1EFFF);
}

// U+00D7 and U+00F7, the multiplication and division signs, sit among the Latin letters but give
// no direction, so they are left out.
bool IsLtrLetter(char32_t cp) {
  return (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z') ||
         (cp >= 0xC0 && cp < 0x590 && cp != 0xD7 && cp != 0xF7) || (cp >= 0x0900 && cp < 0xFB1D);
}

// A paragraph reads right to left when its first strong letter does.
bool IsRtlParagraph(const std::vector<char32_t>& text) {
  for (char32_t cp : text) {
    if (IsRtlLetter(cp)) return true;
    if (IsLtrLetter(cp)) return false;
  }
  // Digits, spaces and ASCII punctuation match neither test and are passed over, so "12" followed
  // by a Hebrew word reads right to left. A text with no letters at all falls through to left to
  // right.
  return false;
}

// text and bytes run in parallel, one entry per code point. breakBefore[i] tells whether a line
// may start at code point i. byteEnd is where the paragraph's hard break begins, or the end of the
// source for the last one.
struct Paragraph {
  std::vector<char32_t> text;
  std::vector<uint32_t> bytes;  // source byte offset of each code point
  uint32_t byteEnd = 0;
  std::vector<bool> breakBefore;
  bool rtl = false;
};

// A half-open range within one paragraph; begin equals end for a line with nothing visible.
struct LineSpan {
  size_t paragraph = 0;
  uint32_t begin = 0, end = 0;  // code points; trailing spaces excluded
  float width = 0.0f;
};

// Measures texts at one size, remembering what it measured.
class Measurer {
 public:
  Measurer(float size, bool bold, const std::string& language)
      : size_(size), bold_(bold), language_(language) {}
  // The range is measured as a whole, not summed by character, because kerning and joined letters
  // make a width depend on the neighbours. The encoded text is the cache key, so asking for the
  // same text again needs no further call into the browser.
  float Width(const Paragraph& p, uint32_t begin, uint32_t end) {
    std::string s;
    for (uint32_t i = begin; i < end; ++i) AppendUtf8(s, p.text[i]);
    auto it = widths_.find(s);
    if (it != widths_.end()) return it->second;
    const float w = tavlo_text_measure(s.data(), Len(s.size()), size_, bold_ ? 1 : 0, p.rtl ? 1 : 0,
                                       language_.c_str());
    widths_.emplace(std::move(s), w);
    return w;
  }

 private:
  float size_;
  bool bold_;
  // Held by reference, so the language string must outlive the measurer.
  const std::string& language_;
  std::unordered_map<std::string, float> widths_;
};

// Greedy breaking: as many break-separated pieces as fit; a piece wider than the box on
// its own is cut between characters (and then the text does not count as fitting).
std::vector<LineSpan> BreakLines(const std::vector<Paragraph>& paragraphs, Measurer& m,
                                 float maxWidth, bool& brokeInsideWord) {
  std::vector<LineSpan> lines;
  for (size_t pi = 0; pi < paragraphs.size(); ++pi) {
    const Paragraph& p = paragraphs[pi];
    const auto n = static_cast<uint32_t>(p.text.size());
    auto visibleEnd = [&](uint32_t begin, uint32_t end) {
      while (end > begin && text::IsBreakingSpace(p.text[end - 1])) --end;
      return end;
    };
    uint32_t start = 0;
    // The body runs once even when n is 0, so an empty paragraph, such as the middle one of
    // "a\n\nb", still takes up a line.
    do {
      LineSpan line{pi, start, start, 0.0f};
      uint32_t i = start;
      while (i < n) {
        uint32_t next = i + 1;
        while (next < n && !p.breakBefore[next]) ++next;
        // Trailing spaces are left out of the width, so a word followed by a space fits wherever
        // the word alone does.
        const uint32_t vis = visibleEnd(start, next);
        const float w = vis > start ? m.Width(p, start, vis) : 0.0f;
        // line.end > start means the line already holds visible text, so this piece can move to
        // the next line. Otherwise moving it would not help, and it is cut below.
        if (w > maxWidth + kFitSlack && line.end > start) break;  // ends before this piece
        if (w > maxWidth + kFitSlack) {
          // One piece wider than the box: as many characters as fit, at least one.
          uint32_t cut = start + 1;
          while (cut < next && IsMark(p.text[cut])) ++cut;
          // If four characters of "abcdefg" fit, k = 2, 3 and 4 each move the cut and k = 5 stops
          // with cut = 4. A position just before a mark is skipped, so that the mark stays with
          // its character.
          for (uint32_t k = cut + 1; k <= vis; ++k) {
            if (k < n && IsMark(p.text[k])) continue;
            if (m.Width(p, start, k) > maxWidth + kFitSlack) break;
            cut = k;
          }
          line.end = cut;
          line.width = m.Width(p, start, cut);
          // Makes measure report that the size does not fit, so shrinking goes on to smaller sizes
          // before a word is cut.
          brokeInsideWord = true;
          // The piece's trailing spaces stay with its last part.
          i = cut >= vis ? next : cut;
          break;
        }
        line.end = vis;
        line.width = w;
        i = next;
      }
      lines.push_back(line);
      // Breaks fall after spaces, so the spaces at a wrap stay on the line before.
      start = std::max(i, start + 1);
    } while (start < n);
  }
  return lines;
}

// Builds the cache key from the box, style and text; a style field that starts to affect Compute
// must be added here, or layouts made with different values would be mixed up. The language's
// length goes before it so that the boundary is clear: language "e" with text "nx" would otherwise
// match language "en" with text "x".
std::string LayoutKey(std::string_view utf8, Vec2 box, const text::TextStyle& s) {
  std::string key;
  const float numbers[] = {box.x, box.y, s.size, s.minSize, s.lineSpacing};
  key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  key.push_back(static_cast<char>(static_cast<int>(s.hAlign) * 3 + static_cast<int>(s.vAlign)));
  key.push_back(static_cast<char>((s.wrap ? 1 : 0) | (s.shrinkToFit ? 2 : 0) | (s.bold ? 4 : 0) |
                                  (s.naturalAlign ? 8 : 0)));
  key.push_back(static_cast<char>(std::min<size_t>(s.language.size(), 255)));
  key.append(s.language, 0, 255);
  key.append(utf8);
  return key;
}

}  // namespace

text::TextLayout WebTextEngine::Layout(std::string_view utf8, Vec2 box,
                                       const text::TextStyle& style) {
  const std::string key = LayoutKey(utf8, box, style);
  if (text::TextLayout* hit = layouts_.Find(key)) return *hit;
  return layouts_.Insert(key, Compute(utf8, box, style));
}

text::TextLayout WebTextEngine::Compute(std::string_view utf8, Vec2 box,
                                        const text::TextStyle& style) {
  text::TextLayout layout;
  const text::SafeMetrics safe = text::MakeSafeMetrics(box, style);
  float size = safe.size;
  box = safe.box;
  const float minSize = safe.minSize;
  const float lineSpacing = safe.lineSpacing;
  const float maxWidth = safe.maxWidth;
  // An empty text gets no lines at all, while a lone line break makes two empty paragraphs and so
  // two lines.
  if (utf8.empty()) {
    layout.usedSize = size;
    return layout;
  }

  const text::DecodedText decoded = text::DecodeUtf8(utf8);
  std::vector<Paragraph> paragraphs;
  const size_t n = decoded.codePoints.size();
  for (size_t start = 0;;) {
    size_t end = start;
    while (end < n && !IsHardBreak(decoded.codePoints[end])) ++end;
    Paragraph p;
    for (size_t i = start; i < end; ++i) {
      p.text.push_back(Clean(decoded.codePoints[i]));
      p.bytes.push_back(decoded.byteOffsets[i]);
    }
    p.byteEnd = end < n ? decoded.byteOffsets[end] : static_cast<uint32_t>(utf8.size());
    p.breakBefore = text::FindLineBreaks(p.text);
    p.rtl = IsRtlParagraph(p.text);
    paragraphs.push_back(std::move(p));
    if (end >= n) break;
    // A carriage return followed by a line feed is one break, so "a\r\nb" gives two paragraphs,
    // not three.
    const bool pair =
        decoded.codePoints[end] == U'\r' && end + 1 < n && decoded.codePoints[end + 1] == U'\n';
    start = end + (pair ? 2 : 1);
  }

  float ascent = 0.0f, descent = 0.0f;
  std::vector<LineSpan> lines;
  // Besides telling whether size s fits, each call overwrites lines, ascent and descent, which the
  // placement below reads.
  auto measure = [&](float s) {
    tavlo_text_metrics(s, style.bold ? 1 : 0, style.language.c_str(), &ascent, &descent);
    Measurer m(s, style.bold, style.language);
    bool broke = false;
    lines = BreakLines(paragraphs, m, maxWidth, broke);
    float w = 0.0f;
    for (const LineSpan& l : lines) w = std::max(w, l.width);
    const float h = static_cast<float>(lines.size()) * (ascent + descent) * lineSpacing;
    return !broke && w <= box.x + kFitSlack && h <= box.y + kFitSlack;
  };
  if (style.shrinkToFit && !measure(size)) size = text::LargestFittingSize(size, minSize, measure);
  // The search may have tried another size last, so measuring once more makes lines and metrics
  // belong to the chosen size. The answer is ignored: a text that still does not fit is laid out
  // anyway and may run past the box.
  measure(size);
  layout.usedSize = size;

  const float natural = ascent + descent;
  const float lineHeight = natural * lineSpacing;
  const float total = static_cast<float>(lines.size()) * lineHeight;
  float top = 0.0f;
  // A text taller than the box gives a negative top: with a box 40 high and 60 of text, Middle
  // starts at -10 and Bottom at -20.
  if (style.vAlign == text::VAlign::Middle) top = (box.y - total) / 2.0f;
  if (style.vAlign == text::VAlign::Bottom) top = box.y - total;
  layout.height = total;
  layout.lineCount = static_cast<int>(lines.size());

  for (size_t li = 0; li < lines.size(); ++li) {
    const LineSpan& span = lines[li];
    const Paragraph& p = paragraphs[span.paragraph];
    text::HAlign align = style.hAlign;
    if (style.naturalAlign && p.rtl && align != text::HAlign::Center)
      align = align == text::HAlign::Left ? text::HAlign::Right : text::HAlign::Left;
    text::TextLine line;
    line.width = span.width;
    line.height = lineHeight;
    line.x = align == text::HAlign::Center  ? (box.x - span.width) / 2.0f
             : align == text::HAlign::Right ? box.x - span.width
                                            : 0.0f;
    // Extra line spacing is split evenly above and below the text. With ascent 16, descent 4 and
    // spacing 1.5, the line height is 30, so from top 0 the baselines fall at 5 + 16 = 21, then
    // 51.
    line.baseline =
        top + static_cast<float>(li) * lineHeight + (lineHeight - natural) / 2.0f + ascent;
    // An index at the paragraph's end has no entry in bytes, so byteEnd stands in; this also
    // covers empty paragraphs.
    line.textBegin = span.begin < p.bytes.size() ? p.bytes[span.begin] : p.byteEnd;
    line.textEnd = span.end < p.bytes.size() ? p.bytes[span.end] : p.byteEnd;
    layout.lines.push_back(line);
    layout.width = std::max(layout.width, span.width);

    std::string s;
    for (uint32_t i = span.begin; i < span.end; ++i) AppendUtf8(s, p.text[i]);
    // A blank line keeps its entry in layout.lines, added above, but gets no mask.
    if (s.empty() || span.width <= 0.0f) continue;
    auto mask = std::make_shared<gfx::CoverageMask>();
    // Rounded up and padded on both sides: a width of 50.2 gives 51 + 4 = 55 pixels.
    mask->width = static_cast<int>(std::ceil(span.width)) + 2 * kPad;
    mask->height = static_cast<int>(std::ceil(natural)) + 2 * kPad;
    mask->alpha.assign(static_cast<size_t>(mask->width) * static_cast<size_t>(mask->height), 0);
    tavlo_text_rasterize(s.data(), Len(s.size()), size, style.bold ? 1 : 0, p.rtl ? 1 : 0,
                         style.language.c_str(), mask->alpha.data(), mask->width, mask->height,
                         static_cast<float>(kPad), static_cast<float>(kPad) + ascent);
    const bool ink =
        std::any_of(mask->alpha.begin(), mask->alpha.end(), [](uint8_t a) { return a != 0; });
    if (!ink) continue;  // spaces only
    text::PlacedGlyph g;
    g.mask = std::move(mask);
    // The text was drawn kPad to the right and kPad + ascent down inside the mask. Taking the same
    // amounts off here puts its origin exactly on line.x and the baseline.
    g.x = line.x - static_cast<float>(kPad);
    g.y = line.baseline - ascent - static_cast<float>(kPad);
    g.cluster = line.textBegin;
    g.line = static_cast<int>(li);
    layout.glyphs.push_back(std::move(g));
  }
  return layout;
}

}  // namespace tavlo::web
