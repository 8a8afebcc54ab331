// Fonts that are not there must be reported by name, never drawn as blanks.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/text/font_catalog.h"
#include "engine/text/native_text_engine.h"

namespace tavlo::text {
namespace {

// One family that is expected to be installed is mixed with two that are not. The single error has
// to name both absent ones, so the search cannot stop at the first, and must leave the present one
// out.
TEST(Fonts, MissingFamiliesAreNamedWithTheirPackages) {
  const auto found = FindFontFamilies({{"Noto Sans", "fonts-noto-core"},
                                       {"Tavlo Absent Sans", "fonts-tavlo-absent"},
                                       {"Tavlo Absent Serif", "fonts-tavlo-serif"}});
  ASSERT_FALSE(found.ok());
  EXPECT_NE(found.error().find("'Tavlo Absent Sans' (Debian package fonts-tavlo-absent)"),
            std::string::npos)
      << found.error();
  EXPECT_NE(found.error().find("Tavlo Absent Serif"), std::string::npos);
  EXPECT_EQ(found.error().find("'Noto Sans'"), std::string::npos);
}

TEST(Fonts, InstalledFamilyHasItsBoldFace) {
  auto found = FindFontFamilies({{"Noto Sans", "fonts-noto-core"}});
  ASSERT_TRUE(found.ok()) << found.error();
  ASSERT_EQ(found->size(), 1u);
  EXPECT_TRUE((*found)[0].hasBold);
  // Different files show that the bold face is a real one and not the regular face used twice.
  EXPECT_NE((*found)[0].regular.path, (*found)[0].bold.path);
}

TEST(Fonts, UnreadableFontFileIsNamed) {
  FontSet set;
  FontFamily family;
  family.name = "Broken";
  family.regular.path = "/nonexistent/tavlo-broken.ttf";
  // Both faces point at the same absent path, so whichever is loaded first, the error has to
  // contain it.
  family.bold = family.regular;
  set.scripts.push_back(family);
  const auto engine = NativeTextEngine::CreateWithFonts(set);
  ASSERT_FALSE(engine.ok());
  EXPECT_NE(engine.error().find("/nonexistent/tavlo-broken.ttf"), std::string::npos)
      << engine.error();
}

TEST(Fonts, CharacterNoFontCoversIsCountedShownAndLoggedOnce) {
  Log log;
  CapturingSink sink;
  log.AddSink(&sink);
  NativeTextOptions options;
  // The engine reports uncovered characters to this log, which is how the sink sees them.
  options.log = &log;
  auto engine = NativeTextEngine::Create(options);
  ASSERT_TRUE(engine.ok()) << engine.error();
  TextStyle style;
  // U+10000 (Linear B) is in none of the interface fonts.
  const TextLayout first = (*engine)->Layout("a\U00010000b", {300, 60}, style);
  const TextLayout second = (*engine)->Layout("\U00010000", {300, 60}, style);
  EXPECT_EQ(first.missingGlyphs, 1);
  EXPECT_EQ(second.missingGlyphs, 1);
  EXPECT_EQ(first.glyphs.size(), 3u);  // the missing-glyph box is drawn, not a gap
  EXPECT_EQ(second.glyphs.size(), 1u);
  // Glyph 0 is the font format's own missing-glyph shape, so the character still takes a place in
  // the layout.
  EXPECT_EQ(second.glyphs[0].glyphId, 0u);
  // Both layouts meet the same uncovered character. Each one counts it, but the engine warns the
  // first time only, so a label laid out again and again does not flood the log.
  EXPECT_EQ(sink.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(sink.Contains(LogLevel::Warning, "U+10000"));
}

}  // namespace
}  // namespace tavlo::text
