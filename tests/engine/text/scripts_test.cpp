// Script handling: right-to-left order, Arabic joining, Devanagari conjuncts, Han forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text_test_support.h"

namespace tavlo::text {
namespace {

class ScriptsTest : public TextTest {
 protected:
  TextLayout Line(const std::string& text, const std::string& language = "") {
    TextStyle style;
    style.size = 32;
    style.wrap = false;
    style.hAlign = HAlign::Left;
    style.language = language;
    return engine().Layout(text, {1000, 100}, style);
  }
  // Source byte offsets of the drawn glyphs from left to right.
  static std::vector<uint32_t> ClustersLeftToRight(const TextLayout& layout) {
    std::vector<PlacedGlyph> glyphs = layout.glyphs;
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
    std::vector<uint32_t> clusters;
    for (const PlacedGlyph& g : glyphs) clusters.push_back(g.cluster);
    return clusters;
  }
};

TEST_F(ScriptsTest, RightToLeftRunsAreDrawnInVisualOrder) {
  struct Case {
    const char* text;
    std::vector<uint32_t> leftToRight;
  };
  // Byte offsets: each Arabic letter takes two bytes.
  const Case cases[] = {
      {"\u0628\u064A\u062A", {4, 2, 0}},                               // بيت alone
      {"abc \u0628\u064A\u062A def", {0, 1, 2, 8, 6, 4, 11, 12, 13}},  // inside a Latin line
      {"\u0628\u064A\u062A abc", {7, 8, 9, 4, 2, 0}},                  // Latin inside Arabic
      {"\u0628\u064A\u062A 123", {7, 8, 9, 4, 2, 0}},                  // numbers read left to right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = Line(c.text, "ar");
    EXPECT_EQ(ClustersLeftToRight(layout), c.leftToRight);
  }
}

TEST_F(ScriptsTest, RightToLeftParagraphWrapsFromItsStart) {
  // The first words of an Arabic paragraph belong on the first line, read from the right.
  TextStyle style;
  style.size = 24;
  style.hAlign = HAlign::Right;
  const std::string text = "\u0628\u064A\u062A \u0643\u0628\u064A\u0631 \u062C\u062F\u0627";
  const TextLayout narrow = engine().Layout(text, {60, 200}, style);
  ASSERT_GE(narrow.lineCount, 2);
  EXPECT_EQ(narrow.lines[0].textBegin, 0u);
  for (const PlacedGlyph& g : narrow.glyphs) {
    if (g.line == 0) {
      EXPECT_LT(g.cluster, narrow.lines[0].textEnd);
    }
  }
}

TEST_F(ScriptsTest, ArabicLettersTakeTheirJoinedForms) {
  // ب ي ت joined are initial, medial and final forms, each a different glyph from the
  // letter standing alone.
  const TextLayout word = Line("\u0628\u064A\u062A", "ar");
  ASSERT_EQ(word.glyphs.size(), 3u);
  const char* letters[] = {"\u0628", "\u064A", "\u062A"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TextLayout alone = Line(letters[i], "ar");
    ASSERT_EQ(alone.glyphs.size(), 1u);
    const auto joined = std::find_if(word.glyphs.begin(), word.glyphs.end(), [&](auto& g) {
      return g.cluster == static_cast<uint32_t>(2 * i);
    });
    ASSERT_NE(joined, word.glyphs.end());
    EXPECT_NE(joined->glyphId, alone.glyphs[0].glyphId);
  }
}

TEST_F(ScriptsTest, DevanagariConjunctsFormFewerGlyphsThanCharacters) {
  // Consonant + virama + consonant: each pair must fuse rather than show a virama.
  const char* conjuncts[] = {"\u0915\u094D\u0937", "\u0924\u094D\u0930", "\u0936\u094D\u0930",
                             "\u0926\u094D\u0927"};
  for (const char* conjunct : conjuncts) {
    SCOPED_TRACE(conjunct);
    const TextLayout layout = Line(conjunct, "hi");
    EXPECT_EQ(layout.missingGlyphs, 0);
    EXPECT_GE(layout.glyphs.size(), 1u);
    EXPECT_LT(layout.glyphs.size(), 3u);
  }
  // The vowel sign i is written before the consonant it follows in the text.
  const TextLayout ki = Line("\u0915\u093F", "hi");
  ASSERT_EQ(ki.glyphs.size(), 2u);
  EXPECT_EQ(ki.glyphs[0].cluster, ki.glyphs[1].cluster);
}

TEST_F(ScriptsTest, HanCharactersFollowTheLanguage) {
  // 骨 is drawn three ways: Japanese and Traditional Chinese forms differ from the
  // Simplified one; the full stop 。 sits in the middle of the cell in Traditional Chinese.
  auto glyphOf = [&](const char* text, const char* language) {
    const TextLayout layout = Line(text, language);
    EXPECT_EQ(layout.glyphs.size(), 1u) << language;
    return layout.glyphs.empty() ? 0u : layout.glyphs[0].glyphId;
  };
  EXPECT_NE(glyphOf("\u9AA8", "ja"), glyphOf("\u9AA8", "zh-CN"));
  EXPECT_NE(glyphOf("\u9AA8", "zh_TW"), glyphOf("\u9AA8", "zh-CN"));
  EXPECT_NE(glyphOf("\u3002", "zh-TW"), glyphOf("\u3002", "zh-CN"));
  // With no language given, the engine's default (English) takes the Simplified forms.
  EXPECT_EQ(glyphOf("\u9AA8", ""), glyphOf("\u9AA8", "zh-CN"));
}

TEST(HanVariant, FromLanguageTags) {
  struct Case {
    const char* tag;
    std::optional<HanVariant> variant;
  };
  const Case cases[] = {
      {"zh-TW", HanVariant::Traditional},
      {"zh_TW", HanVariant::Traditional},
      {"zh-Hant", HanVariant::Traditional},
      {"zh-HK", HanVariant::Traditional},
      {"zh-CN", HanVariant::Simplified},
      {"zh_CN", HanVariant::Simplified},
      {"zh", HanVariant::Simplified},
      {"ja_JP", HanVariant::Japanese},
      {"ko-KR", HanVariant::Korean},
      {"en", std::nullopt},
      {"zha", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(HanVariantOf(c.tag), c.variant);
  }
}

}  // namespace
}  // namespace tavlo::text
