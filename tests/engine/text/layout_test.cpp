// Lines, boxes and sizes: wrapping, hard breaks, alignment, shrinking, caching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "text_test_support.h"

namespace tavlo::text {
namespace {

class LayoutTest : public TextTest {};

// Looks at the bytes from "from" up to but not including "to". An empty range gives true, which is
// the usual case where lines break between characters with no space.
bool OnlySpaces(const std::string& text, uint32_t from, uint32_t to) {
  for (uint32_t i = from; i < to; ++i)
    if (text[i] != ' ') return false;
  return true;
}

// Lays out five languages at four widths each, and checks the lines both as shapes that fit the
// box and as ranges that together cover the source text.
TEST_F(LayoutTest, WrappedLinesStayInsideTheBoxAndKeepEveryWord) {
  struct Paragraph {
    const char* language;
    std::string text;
  };
  const Paragraph paragraphs[] = {
      {"en",
       "Each side moves any ready piece at any moment; pieces travel at their own "
       "speed and capture when they arrive."},
      {"ja",
       "準備ができた駒はいつでも動かせます。駒はそれぞれの速さで進み、着いたところで取ります。"},
      {"ko", "준비된 말은 언제든지 움직일 수 있습니다. 말은 각자의 속도로 이동합니다."},
      {"ar", "حرّك أي قطعة جاهزة في أي لحظة، وكل قطعة تسير بسرعتها الخاصة."},
      {"hi", "किसी भी क्षण कोई भी तैयार मोहरा चलें। हर मोहरा अपनी गति से चलता है।"},
  };
  const float widths[] = {90, 150, 240, 333};
  for (const Paragraph& p : paragraphs) {
    for (float width : widths) {
      SCOPED_TRACE(std::string(p.language) + " at width " + std::to_string(width));
      TextStyle style;
      style.size = 20;
      style.language = p.language;
      style.hAlign = HAlign::Left;
      const TextLayout layout = engine().Layout(p.text, {width, 1000}, style);
      // Has to be an ASSERT: the checks below call front() and back(), which need at least one
      // line.
      ASSERT_GE(layout.lineCount, 2);
      EXPECT_LE(layout.width, width);
      for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, width);
        EXPECT_GT(line.width, 0.0f);
      }
      // Lines follow each other through the text with only spaces between them.
      EXPECT_EQ(layout.lines.front().textBegin, 0u);
      for (size_t i = 1; i < layout.lines.size(); ++i) {
        EXPECT_LT(layout.lines[i - 1].textBegin, layout.lines[i].textBegin);
        // The spaces at a wrap belong to neither line, so they may lie between one line's end and
        // the next one's start. Anything else there would be lost text.
        EXPECT_TRUE(OnlySpaces(p.text, layout.lines[i - 1].textEnd, layout.lines[i].textBegin));
      }
      // The ranges are byte offsets, so the last line must end at the byte length; a smaller value
      // would mean the tail was dropped.
      EXPECT_EQ(layout.lines.back().textEnd, p.text.size());
      // Ink may overhang an advance box by a little, never by a letter.
      for (const PlacedGlyph& g : layout.glyphs) {
        EXPECT_GE(g.x, -4.0f);
        EXPECT_LE(g.x + static_cast<float>(g.mask->width), width + 4.0f);
      }
    }
  }
}

TEST_F(LayoutTest, ChineseAndJapaneseBreakBetweenCharactersButNotBeforeClosers) {
  TextStyle style;
  style.size = 20;
  style.hAlign = HAlign::Left;
  const std::string text = "「準備ができた駒」はいつでも動かせます。駒はそれぞれの速さで進みます。";
  for (float width : {70.0f, 95.0f, 130.0f}) {
    SCOPED_TRACE(width);
    const TextLayout layout = engine().Layout(text, {width, 1000}, style);
    ASSERT_GE(layout.lineCount, 3);
    for (const TextLine& line : layout.lines) {
      EXPECT_LE(line.width, width);
      // A line holds as many characters as fit, not whole phrases (the rule against a
      // closer starting a line may carry two characters over).
      if (&line != &layout.lines.back()) {
        // Three characters of size 20 are 60 units of allowance: at width 95 a line must be at
        // least 35 wide. The last line is left out, since it holds whatever remains.
        EXPECT_GE(line.width, width - 3 * style.size);
      }
      // Each character of this text takes three bytes in UTF-8, so three bytes from either end of
      // a line are one whole character.
      const std::string first = text.substr(line.textBegin, 3);
      const std::string last = text.substr(line.textEnd - 3, 3);
      EXPECT_NE(first, "。");
      EXPECT_NE(first, "」");
      EXPECT_NE(last, "「");
    }
  }
}

TEST_F(LayoutTest, KoreanWrapsAtSpaces) {
  TextStyle style;
  style.size = 20;
  const std::string text = "준비된 말은 언제든지 움직일 수 있습니다.";
  const TextLayout layout = engine().Layout(text, {110, 1000}, style);
  ASSERT_GE(layout.lineCount, 2);
  // The byte just before a line's start must be a space, which shows no word was split. The first
  // line has nothing before it, so the loop starts at 1.
  for (size_t i = 1; i < layout.lines.size(); ++i)
    EXPECT_EQ(text[layout.lines[i].textBegin - 1], ' ');
}

// The long word cannot fit in 80 units, so the layout has to split it instead of letting it run
// out of the box.
TEST_F(LayoutTest, WordWiderThanTheBoxBreaksInsideIt) {
  TextStyle style;
  style.size = 20;
  const std::string text = "Unbreakablecheckmatelessness ok";
  const TextLayout layout = engine().Layout(text, {80, 1000}, style);
  ASSERT_GE(layout.lineCount, 3);
  for (const TextLine& line : layout.lines) {
    EXPECT_LE(line.width, 80.0f);
    // A line must take at least one byte, or the splitting would make no progress through the
    // word.
    EXPECT_GT(line.textEnd, line.textBegin);
  }
}

TEST_F(LayoutTest, HardLineBreaksStartNewLines) {
  TextStyle style;
  style.size = 20;
  // With wrapping off, a new line can come only from a break character.
  style.wrap = false;
  // Line feed, carriage return and line feed, a lone carriage return, line separator.
  const std::string text = "one\ntwo\r\nthree\rfour\u2028last\n";
  const TextLayout layout = engine().Layout(text, {300, 300}, style);
  ASSERT_EQ(layout.lineCount, 6);
  // Byte offsets: "one" and its break take 0 to 3, "two" starts at 4, its two-byte break puts
  // "three" at 9, and "four" is at 15. The line separator is three bytes long, so "last" starts at
  // 22, and the final break opens an empty line at 27.
  const uint32_t begins[] = {0, 4, 9, 15, 22, 27};
  float height = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(layout.lines[static_cast<size_t>(i)].textBegin, begins[i]);
    height += layout.lines[static_cast<size_t>(i)].height;
  }
  EXPECT_GT(layout.lines[5].height, 0.0f);  // a trailing empty line still takes its room
  EXPECT_FLOAT_EQ(layout.height, height);
  // 3 + 3 + 5 + 4 + 4 letters make 19.
  EXPECT_EQ(layout.glyphs.size(), 19u);  // the break characters draw nothing
  for (const PlacedGlyph& g : layout.glyphs) {
    // A glyph's cluster is the byte offset of the text it came from, so it has to lie within the
    // range of the line the glyph was put on.
    EXPECT_GE(g.cluster, layout.lines[static_cast<size_t>(g.line)].textBegin);
    EXPECT_LT(g.cluster, layout.lines[static_cast<size_t>(g.line)].textEnd);
  }
}

TEST_F(LayoutTest, EmptyBlankAndBrokenTextLayOutSafely) {
  TextStyle style;
  const TextLayout empty = engine().Layout("", {100, 50}, style);
  // No text gives no lines and no height, unlike the spaces below, which make one line of zero
  // width.
  EXPECT_TRUE(empty.glyphs.empty());
  EXPECT_EQ(empty.lineCount, 0);
  EXPECT_EQ(empty.height, 0.0f);

  const TextLayout blank = engine().Layout("   ", {100, 50}, style);
  EXPECT_TRUE(blank.glyphs.empty());
  EXPECT_EQ(blank.lineCount, 1);
  EXPECT_EQ(blank.width, 0.0f);

  // Bad bytes and control characters show as replacement marks, the rest as usual.
  const TextLayout broken = engine().Layout(
      "\xFF"
      "ab\x01\xC3",
      {300, 50}, style);
  // One mark for FF, the letters a and b, then a mark each for the control character and the
  // cut-short C3. The literal is written in two pieces because "\xFFab" would read a and b as
  // further hex digits.
  EXPECT_EQ(broken.glyphs.size(), 5u);
  // The replacement mark is a glyph the font has, so it does not count as missing.
  EXPECT_EQ(broken.missingGlyphs, 0);

  TextStyle odd;
  // Not-a-number fails ordinary comparisons, so a plain range check can let it through. The layout
  // must still end with one line and a positive size.
  odd.size = std::nanf("");
  odd.lineSpacing = -1;
  odd.minSize = 0;
  odd.shrinkToFit = true;
  const TextLayout nonsense = engine().Layout("abc", {-5, 0}, odd);
  EXPECT_EQ(nonsense.lineCount, 1);
  EXPECT_GT(nonsense.usedSize, 0.0f);
  const TextLayout noBox = engine().Layout("abc", {std::nanf(""), INFINITY}, style);
  EXPECT_EQ(noBox.glyphs.size(), 3u);
  // The bad box values must not spread into the positions, where they would reach the drawing
  // code.
  for (const PlacedGlyph& g : noBox.glyphs) EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.y));
  TextStyle huge;
  huge.size = 1e9f;
  // Sizes are capped at 1024, so an absurd request cannot ask for a giant bitmap.
  EXPECT_EQ(engine().Layout("i", {10, 10}, huge).usedSize, 1024.0f);
}

TEST_F(LayoutTest, AlignmentPlacesTheLinesInTheBox) {
  constexpr float kW = 300;
  constexpr float kH = 120;
  TextStyle style;
  style.size = 24;
  style.hAlign = HAlign::Left;
  style.vAlign = VAlign::Top;
  // The left and top layout serves as the reference; the cases below are checked by how far each
  // glyph has moved from it.
  const TextLayout origin = engine().Layout("Tavlo\nready", {kW, kH}, style);
  ASSERT_EQ(origin.lineCount, 2);
  EXPECT_EQ(origin.lines[0].x, 0.0f);
  EXPECT_GT(origin.lines[0].baseline, 0.0f);
  // The baseline lies inside the first line's height, so the text starts within the box and not
  // above it.
  EXPECT_LT(origin.lines[0].baseline, origin.lines[0].height);

  struct Case {
    HAlign h;
    VAlign v;
    float fx;  // share of the free width left of each line
    float fy;  // share of the free height above the text
  };
  const Case cases[] = {{HAlign::Center, VAlign::Top, 0.5f, 0.0f},
                        {HAlign::Right, VAlign::Top, 1.0f, 0.0f},
                        {HAlign::Left, VAlign::Middle, 0.0f, 0.5f},
                        {HAlign::Center, VAlign::Bottom, 0.5f, 1.0f},
                        {HAlign::Right, VAlign::Bottom, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.h) << "," << static_cast<int>(c.v));
    style.hAlign = c.h;
    style.vAlign = c.v;
    const TextLayout moved = engine().Layout("Tavlo\nready", {kW, kH}, style);
    // The loop below uses one index for both layouts, so their glyph counts have to agree first.
    ASSERT_EQ(moved.glyphs.size(), origin.glyphs.size());
    // The whole block moves down by one amount. If the text were 56 high, Middle would give 0.5 *
    // (120 - 56) = 32.
    const float dy = c.fy * (kH - origin.height);
    for (size_t i = 0; i < moved.glyphs.size(); ++i) {
      const TextLine& line = origin.lines[static_cast<size_t>(origin.glyphs[i].line)];
      // Each line moves by its own free width, so the two lines shift differently: one 80 wide
      // moves 0.5 * (300 - 80) = 110 when centred.
      const float dx = c.fx * (kW - line.width);
      // Glyphs may be placed on whole pixels, so a difference of up to one is accepted.
      EXPECT_NEAR(moved.glyphs[i].x - origin.glyphs[i].x, dx, 1.0f);
      EXPECT_NEAR(moved.glyphs[i].y - origin.glyphs[i].y, dy, 1.0f);
    }
  }
}

TEST_F(LayoutTest, NaturalAlignmentMirrorsForRightToLeftParagraphs) {
  TextStyle style;
  style.size = 24;
  style.hAlign = HAlign::Left;
  // With this on, Left means the side where reading starts, decided for each paragraph: the first
  // line stays at the left edge and the Arabic one goes to the right.
  style.naturalAlign = true;
  const TextLayout layout =
      engine().Layout("Ready\n\u0628\u064A\u062A \u0643\u0628\u064A\u0631", {300, 100}, style);
  ASSERT_EQ(layout.lineCount, 2);
  EXPECT_EQ(layout.lines[0].x, 0.0f);
  EXPECT_FLOAT_EQ(layout.lines[1].x, 300.0f - layout.lines[1].width);
  style.naturalAlign = false;
  // With it off, Left is the left edge whatever the script.
  EXPECT_EQ(engine().Layout("\u0628\u064A\u062A", {300, 100}, style).lines[0].x, 0.0f);
}

TEST_F(LayoutTest, ShrinkToFitPicksTheLargestSizeThatFits) {
  struct Case {
    const char* text;
    Vec2 box;
    bool wrap;
    float size;
    float expectAtMost;  // the size used is at most this
  };
  const Case cases[] = {
      {"Play", {200, 60}, false, 32, 32},                       // fits already: unchanged
      {"Start the ranked match", {120, 40}, false, 40, 39},     // too wide for one line
      {"Start the ranked match now", {150, 60}, true, 40, 39},  // too tall once wrapped
      {"ランク戦を始めましょう", {100, 30}, false, 30, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style;
    style.size = c.size;
    style.wrap = c.wrap;
    style.shrinkToFit = true;
    style.minSize = 6;
    const TextLayout layout = engine().Layout(c.text, c.box, style);
    // For the rows that are too big, the limit is one below the asked size, which proves that
    // shrinking took place.
    EXPECT_LE(layout.usedSize, c.expectAtMost);
    EXPECT_GE(layout.usedSize, 6.0f);
    EXPECT_LE(layout.width, c.box.x);
    EXPECT_LE(layout.height, c.box.y);
    // The line boxes must fit exactly, but ink may pass the bottom by up to 4 pixels.
    for (const PlacedGlyph& g : layout.glyphs)
      EXPECT_LE(g.y + static_cast<float>(g.mask->height), c.box.y + 4);
    // Checks that the size was not made smaller than needed: half a unit more, with shrinking off,
    // must overflow the box. Wrapped text is left out because its line breaks also change with the
    // size.
    if (layout.usedSize < c.size && !c.wrap) {
      // A step larger would not have fitted.
      style.size = layout.usedSize + 0.5f;
      style.shrinkToFit = false;
      const TextLayout bigger = engine().Layout(c.text, c.box, style);
      EXPECT_TRUE(bigger.width > c.box.x || bigger.height > c.box.y);
    }
  }
  // When even the smallest size is too big, the smallest size is used.
  TextStyle style;
  style.size = 30;
  style.minSize = 10;
  style.shrinkToFit = true;
  style.wrap = false;
  const TextLayout floor = engine().Layout("Far too long for this", {20, 10}, style);
  // The text still does not fit at 10, but minSize wins over fitting, so callers can get a layout
  // larger than its box.
  EXPECT_EQ(floor.usedSize, 10.0f);
}

TEST_F(LayoutTest, BoldIsHeavierThanRegular) {
  TextStyle style;
  style.size = 24;
  // Adds up the coverage of all the glyph pixels, a measure of how much ink a text uses.
  const auto ink = [](const TextLayout& layout) {
    long sum = 0;
    for (const PlacedGlyph& g : layout.glyphs)
      for (uint8_t a : g.mask->alpha) sum += a;
    return sum;
  };
  for (const char* text : {"Checkmate", "Шах и мат", "将军", "\u0645\u0627\u062A"}) {
    SCOPED_TRACE(text);
    style.bold = false;
    const TextLayout regular = engine().Layout(text, {400, 60}, style);
    style.bold = true;
    const TextLayout bold = engine().Layout(text, {400, 60}, style);
    // Bold needs more than a tenth extra: 5000 for regular means more than 5500 for bold. A script
    // whose bold fell back to the regular face would fail here.
    EXPECT_GT(ink(bold), ink(regular) * 11 / 10);
  }
}

TEST_F(LayoutTest, RepeatedLayoutsAndGlyphsComeFromTheCaches) {
  TextStyle style;
  style.size = 28;
  style.hAlign = HAlign::Left;
  const TextLayout first = engine().Layout("Play", {300, 60}, style);
  const size_t layouts = engine().CachedLayouts();
  const TextLayout again = engine().Layout("Play", {300, 60}, style);
  // The same text, box and style must be answered from the cache, so the number of kept layouts
  // does not grow.
  EXPECT_EQ(engine().CachedLayouts(), layouts);
  ASSERT_EQ(first.glyphs.size(), again.glyphs.size());
  // Compares addresses, not contents: equal pointers show the bitmaps are shared and were not
  // drawn a second time.
  for (size_t i = 0; i < first.glyphs.size(); ++i)
    EXPECT_EQ(first.glyphs[i].mask.get(), again.glyphs[i].mask.get());

  // Another label with the same start shares the rasterized glyphs.
  const TextLayout longer = engine().Layout("Play again", {300, 60}, style);
  // These are two separate layouts, so sharing here must come from the glyph cache. Only the first
  // four glyphs, those of "Play", are compared.
  for (size_t i = 0; i < first.glyphs.size(); ++i)
    EXPECT_EQ(first.glyphs[i].mask.get(), longer.glyphs[i].mask.get());

  // Emptied caches give the same picture.
  engine().ClearCaches();
  // The earlier layout is still read after the caches were emptied, so a layout has to keep its
  // own bitmaps alive.
  const TextLayout fresh = engine().Layout("Play", {300, 60}, style);
  ASSERT_EQ(fresh.glyphs.size(), first.glyphs.size());
  for (size_t i = 0; i < fresh.glyphs.size(); ++i) {
    EXPECT_EQ(fresh.glyphs[i].x, first.glyphs[i].x);
    // Contents are compared this time, since bitmaps drawn again need not have the same address.
    EXPECT_EQ(fresh.glyphs[i].mask->alpha, first.glyphs[i].mask->alpha);
  }
}

}  // namespace
}  // namespace tavlo::text
