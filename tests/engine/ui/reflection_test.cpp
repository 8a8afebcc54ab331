// A reflection turned half a turn about the middle of the screen shows the same widgets
// upside down on the other half (texts included) and passes its taps to them.
#include <gtest/gtest.h>

#include "engine/ui/pointer.h"
#include "engine/ui/reflection.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace tavlo::ui {
namespace {

bool Lit(const gfx::ImageRGBA& img, int x, int y) {
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
  return img.rgba[i] > 200 && img.rgba[i + 1] > 200 && img.rgba[i + 2] > 200;
}

TEST(Reflection, ShowsTheWidgetsTurnedOnTheOtherHalfAndPassesTapsToThem) {
  UiFixture f;
  // A left-aligned "A" in a 200 x 60 box, 300 units below the middle.
  Node* label = f.root->AddChild("label");
  label->localPosition = {0, -300, 0};
  label->rect.size = {200, 60};
  label->AddComponent<Picture>().color = {0.3f, 0.3f, 0.3f, 1};
  auto& text = label->AddComponent<Text>();
  text.text = "A";
  text.style.size = 40.0f;
  text.style.hAlign = text::HAlign::Left;
  text.style.vAlign = text::VAlign::Middle;
  auto& events = label->AddComponent<PointerEvents>();
  int clicks = 0;
  events.Click.Add([&](PointerData&) { ++clicks; });

  Node* facing = f.root->AddChild("facing");
  facing->rect.anchorMin = {0, 0};
  facing->rect.anchorMax = {1, 1};
  facing->localRotation = 180.0f;
  facing->AddComponent<Reflection>().source = label;

  const gfx::ImageRGBA img = f.Render();
  // Below: the glyph at the box's left end (screen x 260 to 282, y about 926 to 954).
  EXPECT_TRUE(Lit(img, 270, 940));
  EXPECT_FALSE(Lit(img, 450, 940));
  // Above, turned: at the right end of the box around y 340, upside down.
  EXPECT_TRUE(Lit(img, 450, 340));
  EXPECT_FALSE(Lit(img, 270, 340));

  f.runner.Tap(f.At({0, 300}));
  f.runner.Step();
  EXPECT_EQ(clicks, 1);
  f.runner.Tap(f.At({0, -300}));
  f.runner.Step();
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace tavlo::ui
