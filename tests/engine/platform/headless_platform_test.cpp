/*
 * Runs scenes on a platform without a window and checks when frames are drawn and what they hold.
 * Each Step updates the scene's components and draws only if the picture changed, which the
 * presenter's framesDrawn count shows. The blur test relies on that order too: a frame must have
 * been drawn before the popup opens, because the backdrop is made from it.
 */
#include "engine/platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene.h"
#include "engine/ui/blur_backdrop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "support/golden.h"

namespace tavlo::platform {
namespace {

// Changes the picture on each update while moving, as neighbouring frame counts differ modulo 30.
// The ring is not owned and must be set before the first step.
struct Spin : Component {
  ui::Picture* ring = nullptr;
  bool moving = true;
  void Update() override {
    if (moving) ring->fillAmount = static_cast<float>(time().frameCount % 30) / 30.0f;
  }
};

TEST(HeadlessPlatform, DrawsOnlyFramesThatChangedAndWritesThem) {
  Scene scene;
  HeadlessPlatform platform(scene, 90, 160);
  Node* root = scene.CreateNode("Canvas");
  root->AddComponent<ui::Canvas>();
  Node* ring = root->AddChild("ring");
  ring->rect.size = {400, 400};
  auto& p = ring->AddComponent<ui::Picture>();
  p.form = ui::Picture::Form::Circle;
  p.fillMethod = gfx::FillMethod::Radial360;
  auto& spin = root->AddComponent<Spin>();
  spin.ring = &p;
  EXPECT_FALSE(platform.WriteScreenshot("/tmp/never.png").ok());  // nothing drawn yet
  platform.Step(10);
  EXPECT_EQ(platform.presenter().framesDrawn(), 10);
  spin.moving = false;
  platform.Step(10);
  EXPECT_EQ(platform.presenter().framesDrawn(), 10);  // still frames are not drawn again
  // The scene is still, so the one extra frame comes from the new size alone.
  platform.Resize(180, 320);
  platform.Step();
  EXPECT_EQ(platform.presenter().framesDrawn(), 11);
  EXPECT_EQ(platform.frame().width, 180);
  const auto dir = std::filesystem::path(TAVLO_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "headless_shot.png").string();
  ASSERT_TRUE(platform.WriteScreenshot(path).ok());
  auto back = gfx::ReadPng(path);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value().rgba, platform.frame().rgba);
}

TEST(BlurBackdrop, IsMadeOnceWhenShownFromTheLastFrame) {
  Scene scene;
  HeadlessPlatform platform(scene, 72, 128);
  Node* root = scene.CreateNode("Canvas");
  root->AddComponent<ui::Canvas>();
  Node* left = root->AddChild("left");
  left->rect.anchorMin = {0, 0};
  left->rect.anchorMax = {0.5f, 1};
  left->AddComponent<ui::Picture>().color = {1, 0, 0, 1};
  Node* popup = root->AddChild("popup");
  popup->rect.anchorMin = {0, 0};
  popup->rect.anchorMax = {1, 1};
  // Switched off before the blur is added, so nothing is captured until the popup opens.
  popup->SetActive(false);
  auto& blur = popup->AddComponent<ui::BlurBackdrop>();
  // Without a dimming colour the red thresholds below measure the blur alone.
  blur.dim = Color::Clear();
  platform.Step();
  EXPECT_FALSE(blur.HasImage());
  popup->SetActive(true);  // opens: the blur is taken from the frame shown
  EXPECT_TRUE(blur.HasImage());
  platform.Step();
  // The red half's edge is soft in the middle, and the left side stays red.
  const uint32_t edge = testing::PixelAt(platform.frame(), 36, 64);
  EXPECT_GT(edge & 0xFF, 40u);
  EXPECT_LT(edge & 0xFF, 230u);
  EXPECT_GT(testing::PixelAt(platform.frame(), 4, 64) & 0xFF, 200u);
  const int drawn = platform.presenter().framesDrawn();
  // A blur taken again from the new frame would have almost no red at x 4.
  left->GetComponent<ui::Picture>()->color = {0, 0, 1, 1};  // hidden under the opaque blur...
  platform.Step();
  // ...but the draw list changed, so the frame is drawn, and the blur still shows red.
  EXPECT_EQ(platform.presenter().framesDrawn(), drawn + 1);
  EXPECT_GT(testing::PixelAt(platform.frame(), 4, 64) & 0xFF, 200u);
  popup->SetActive(false);
  EXPECT_FALSE(blur.HasImage());
}

}  // namespace
}  // namespace tavlo::platform
