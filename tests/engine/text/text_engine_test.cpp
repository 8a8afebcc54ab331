/*
 * Lays out one Latin string with a real engine: eleven characters give ten glyphs, because the
 * space gets none.
 */
#include <gtest/gtest.h>

#include "engine/text/native_text_engine.h"

namespace tavlo::text {
namespace {

TEST(Smoke, Latin) {
  auto engine = NativeTextEngine::Create();
  ASSERT_TRUE(engine.ok()) << engine.error();
  TextStyle style;
  TextLayout layout = (*engine)->Layout("Hello world", {400, 100}, style);
  EXPECT_EQ(layout.lineCount, 1);
  EXPECT_EQ(layout.glyphs.size(), 10u);
  EXPECT_GT(layout.width, 100);
}

}  // namespace
}  // namespace tavlo::text
