/*
 * Operates toggles, sliders and texts in a headless scene, then draws whole screens and compares
 * them with stored images. Input goes through the fixture's runner, while Render builds the draw
 * list and rasterises it at the current screen size; texts are laid out on that path, so their
 * layouts are read after a render. Most tests use the fixture's fake text engine, whose call count
 * shows when a layout was made. The last one puts the real engine in its place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/golden.h"
#include "ui_fixture.h"

namespace tavlo::ui {
namespace {

TEST(Toggle, TapFlipsItShowsTheCheckmarkAndTellsListenersOnce) {
  UiFixture f;
  Node* n = f.Box(f.root, "sound", {0, 0}, {120, 60});
  Node* mark = f.Box(n, "mark", {0, 0}, {40, 40});
  auto& t = n->AddComponent<Toggle>();
  t.checkmark = mark;
  std::vector<bool> heard;
  t.OnValueChanged.Add([&](bool on) { heard.push_back(on); });
  f.runner.Step();
  // A toggle starts off, and the checkmark node is switched inactive to show it.
  EXPECT_FALSE(mark->activeSelf());
  f.runner.Tap(f.At({0, 0}));  // the tap lands on the checkmark's area too: still the toggle
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(mark->activeSelf());
  t.SetIsOn(true);  // no change, no word
  t.SetIsOn(false, /*notify=*/false);
  f.runner.Tap(f.At({0, 0}));
  // Two entries from four changes of mind: the first tap is heard, setting the same value is not,
  // the silent switch to off is not, and the second tap turns it on again and is heard.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
  t.interactable = false;
  f.runner.Tap(f.At({0, 0}));
  EXPECT_TRUE(t.isOn());
}

TEST(Slider, PressAndDragSetTheValueWithinItsRange) {
  UiFixture f;
  Node* n = f.Box(f.root, "volume", {0, 0}, {400, 40});
  Node* fill = f.Box(n, "fill", {0, 0}, {400, 40});
  fill->rect.anchorMin = {0, 0};
  fill->rect.anchorMax = {1, 1};
  // With anchors stretched over the parent, size is what gets added to the parent's own extent, so
  // zero makes the fill cover the slider exactly.
  fill->rect.size = {0, 0};
  Node* handle = f.Box(n, "handle", {0, 0}, {30, 50});
  auto& s = n->AddComponent<Slider>();
  s.minValue = 0;
  s.maxValue = 10;
  s.fill = fill->GetComponent<Picture>();
  s.handle = handle;
  std::vector<float> heard;
  s.OnValueChanged.Add([&](float v) { heard.push_back(v); });
  // The slider runs from -200 to 200, so 100 is 300 / 400 = 0.75 of the way, or 7.5 on a scale of
  // 0 to 10.
  f.runner.Tap(f.At({100, 0}));  // three quarters along
  EXPECT_NEAR(s.value(), 7.5f, 0.05f);
  f.runner.Step();
  EXPECT_NEAR(fill->GetComponent<Picture>()->fillAmount, 0.75f, 0.01f);
  // The two parts follow the value differently: the fill is cut by its fillAmount, the handle is
  // moved by its anchors.
  EXPECT_NEAR(handle->rect.anchorMin.x, 0.75f, 0.01f);
  f.runner.Drag(f.At({100, 0}), f.At({500, 0}));  // past the end: clamped
  EXPECT_EQ(s.value(), 10.0f);
  s.wholeNumbers = true;
  f.runner.Tap(f.At({-118, 0}));  // 2.05 of 10 -> 2
  EXPECT_EQ(s.value(), 2.0f);
  // Comparisons with NaN are false, so an ordinary clamp can let it through. It has to become 0
  // before it is stored, and listeners must hear that 0 as well.
  s.SetValue(std::nanf(""));
  EXPECT_EQ(s.value(), 0.0f);
  EXPECT_EQ(heard.back(), 0.0f);
}

TEST(Text, LaysOutOnlyWhenSomethingChanges) {
  UiFixture f;
  Node* n = f.root->AddChild("title");
  n->rect.size = {400, 80};
  auto& t = n->AddComponent<Text>();
  t.text = "Ready";
  f.Render();
  f.Render();
  // The second render reuses the first layout, as neither the text nor the scale has changed.
  EXPECT_EQ(f.textEngine.calls, 1);
  EXPECT_EQ(t.layout().glyphs.size(), 5u);
  t.text = "Go!";
  f.Render();
  EXPECT_EQ(f.textEngine.calls, 2);
  f.screen = {1440, 2560};  // twice the pixels: laid out again at twice the size
  f.Render();
  EXPECT_EQ(f.textEngine.calls, 3);
  // Layouts are made in screen pixels: 32 units at two pixels per unit give 64. That is why a new
  // screen size alone calls for a new layout.
  EXPECT_FLOAT_EQ(t.layout().usedSize, 64.0f);
}

TEST(Text, WithoutATextEngineWarnsOnceAndDrawsNothing) {
  UiFixture f;
  // Takes away the fake engine that the fixture registered.
  f.scene.SetService<text::TextEngine>(nullptr);
  Node* n = f.root->AddChild("title");
  n->rect.size = {400, 80};
  n->AddComponent<Text>().text = "Ready";
  gfx::DrawList list;
  // Built twice so that a warning given on every frame would be counted as two.
  BuildDrawList(f.scene, list);
  BuildDrawList(f.scene, list);
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(f.runner.log().Count(LogLevel::Warning), 1);
}

// A screen of every widget: buttons (normal, pressed, disabled), toggles, a slider, a
// scroll list cut to its viewport, text, a cooldown ring and a gradient panel.
TEST(WidgetsGolden, EveryWidget) {
  // Half the size of the usual 720 x 1280 screen. Positions below stay in canvas units, each
  // covering half a pixel.
  UiFixture f(360, 640);
  Node* panel = f.Box(f.root, "panel", {0, 0}, {660, 1200}, {0.93f, 0.9f, 0.82f, 1});
  auto* pp = panel->GetComponent<Picture>();
  pp->cornerRadius = 40;
  pp->gradient = Picture::Gradient::Vertical;
  pp->color2 = {0.78f, 0.72f, 0.6f, 1};
  auto button = [&](const char* name, Vec2 pos, bool enabled) {
    Node* b = f.Box(panel, name, pos, {260, 90}, {0.25f, 0.55f, 0.3f, 1});
    // Half the button's height, which makes its ends fully round.
    b->GetComponent<Picture>()->cornerRadius = 45;
    Node* label = b->AddChild("label");
    label->rect.anchorMin = {0, 0};
    label->rect.anchorMax = {1, 1};
    auto& t = label->AddComponent<Text>();
    t.text = "PLAY";
    t.style.size = 44;
    auto& btn = b->AddComponent<Button>();
    btn.interactable = enabled;
    return b;
  };
  button("normal", {-160, 480}, true);
  Node* pressed = button("pressed", {160, 480}, true);
  button("disabled", {-160, 360}, false);
  auto toggle = [&](Vec2 pos, bool on) {
    Node* t = f.Box(panel, "toggle", pos, {120, 64}, {0.35f, 0.32f, 0.3f, 1});
    t->GetComponent<Picture>()->cornerRadius = 32;
    Node* mark = f.Box(t, "mark", {28, 0}, {52, 52}, {1.0f, 0.8f, 0.25f, 1});
    mark->GetComponent<Picture>()->form = Picture::Form::Circle;
    auto& tg = t->AddComponent<Toggle>();
    tg.checkmark = mark;
    // The mark is assigned first, so the toggle already has a node to show or hide when its state
    // is set.
    tg.SetIsOn(on, false);
  };
  toggle({100, 360}, true);
  toggle({240, 360}, false);
  Node* slider = f.Box(panel, "slider", {0, 240}, {520, 24}, {0.3f, 0.3f, 0.3f, 1});
  slider->GetComponent<Picture>()->cornerRadius = 12;
  Node* fill = f.Box(slider, "fill", {0, 0}, {0, 0}, {0.95f, 0.55f, 0.2f, 1});
  // Stretched over the slider with a size of zero, so only fillAmount decides how much of it
  // shows.
  fill->rect.anchorMin = {0, 0};
  fill->rect.anchorMax = {1, 1};
  fill->GetComponent<Picture>()->cornerRadius = 12;
  Node* knob = f.Box(slider, "knob", {0, 0}, {56, 56}, Color::White());
  knob->GetComponent<Picture>()->form = Picture::Form::Circle;
  auto& s = slider->AddComponent<Slider>();
  s.fill = fill->GetComponent<Picture>();
  s.handle = knob;
  s.SetValue(0.6f, false);

  Node* view = f.Box(panel, "view", {0, -160}, {560, 560}, {0.2f, 0.18f, 0.16f, 1});
  auto& sv = view->AddComponent<ScrollView>();
  Node* content = view->AddChild("content");
  content->rect.anchorMin = content->rect.anchorMax = {0.5f, 1.0f};
  content->rect.pivot = {0.5f, 1.0f};
  content->rect.size = {560, 1200};
  // The first row lies 10 to 110 below the content's top, so scrolling by 70 hides its upper 60
  // units and proves the clipping.
  content->localPosition = {0, 70};  // scrolled part way: the first row is cut
  sv.content = content;
  // Rows 100 high, placed 120 apart, fill the 1200 of content. The view shows 560 of it, from 70
  // to 630, so rows 0 to 5 reach into the picture and the rest must leave no trace.
  for (int i = 0; i < 10; ++i) {
    Node* row = f.Box(content, "row", {0, -60.0f - 120.0f * static_cast<float>(i)}, {520, 100},
                      i % 2 ? Color{0.45f, 0.4f, 0.35f, 1} : Color{0.55f, 0.5f, 0.42f, 1});
    row->rect.anchorMin = row->rect.anchorMax = {0.5f, 1.0f};  // placed from the content's top
    row->GetComponent<Picture>()->cornerRadius = 18;
    Node* ring = f.Box(row, "ring", {-200, 0}, {70, 70}, {1.0f, 0.75f, 0.2f, 1});
    auto* rp = ring->GetComponent<Picture>();
    rp->form = Picture::Form::Circle;
    // The outline turns the circle into a ring, and the radial fill leaves an arc that grows by a
    // tenth with each row.
    rp->outlineWidth = 10;
    rp->fillMethod = gfx::FillMethod::Radial360;
    rp->fillAmount = static_cast<float>(i + 1) / 10.0f;
    Node* label = row->AddChild("label");
    label->rect.size = {300, 60};
    label->localPosition = {40, 0};
    auto& t = label->AddComponent<Text>();
    t.text = "Level " + std::to_string(i + 1);
    t.style.size = 36;
    t.style.hAlign = text::HAlign::Left;
    t.color = {0.1f, 0.08f, 0.06f, 1};
  }
  // Hold the pressed button down, then draw.
  f.runner.PointerDown(f.At({160, 480}));
  // No release follows, so the button is still held when the image is drawn.
  f.runner.Step();
  ASSERT_TRUE(pressed->GetComponent<Button>()->IsPressed());
  // The rings are stroked in bands: their edges' smoothing differs by a shade from a
  // pixel-exact arc, which no eye tells apart at this size.
  EXPECT_TRUE(testing::MatchesGolden(f.Render(), "engine/ui/golden/widgets.png"));
}

}  // namespace
}  // namespace tavlo::ui

namespace tavlo::ui {
namespace {

// A custom graphic, as game code writes one: a chart line through three points.
struct ChartLine : Graphic {
  // The points are in the node's own units around its centre, with the middle one as the joint
  // under test.
  void Draw(DrawContext& ctx) override {
    ctx.Polyline({{-100, -50}, {0, 50}, {100, -50}}, 10, gfx::Paint::Solid(color));
  }
};

TEST(DrawContext, PolylinesHaveTheirWidthAndUniteAtJoints) {
  UiFixture f(720, 1280);
  Node* n = f.root->AddChild("chart");
  n->rect.size = {200, 100};
  n->AddComponent<ChartLine>().color = {1, 0, 0, 1};
  // On black, each pixel's red is the share of it the line covers, so the sum over the image
  // divided by 255 is the line's area in pixels.
  const gfx::ImageRGBA img = f.Render(Color::Black());
  double red = 0;
  for (size_t i = 0; i < img.rgba.size(); i += 4) red += img.rgba[i];
  // Two segments of about 141.4 each, 282.8 in all, times the width of 10 give an area near 2828.
  // The 5 percent leave room for the ends and the joint.
  const double length = 2 * std::sqrt(100.0 * 100 + 100 * 100);
  EXPECT_NEAR(red / 255.0, length * 10, length * 10 * 0.05);  // no holes where parts overlap
  // One pixel below this point both segments overlap, well within the width, so the colour there
  // must be full red.
  const Vec2 joint = f.At({0, 50});
  EXPECT_EQ(testing::PixelAt(img, static_cast<int>(joint.x), static_cast<int>(joint.y) + 1),
            0xFF0000FFu);
}

}  // namespace
}  // namespace tavlo::ui

#include "engine/text/native_text_engine.h"

namespace tavlo::ui {
namespace {

// Labels in several scripts through the real text engine: joined right-to-left Arabic,
// Devanagari conjuncts, Han and Hangul, centred, left- and right-aligned, one shrunk to fit.
TEST(WidgetsGolden, TextInSeveralScripts) {
  // Declared before the fixture and therefore destroyed after it. The scene is handed only a raw
  // pointer, so the engine has to outlive its use there.
  auto engine = text::NativeTextEngine::Create();
  ASSERT_TRUE(engine.ok()) << engine.error();
  UiFixture f(360, 640);
  f.scene.SetService<text::TextEngine>(engine.value().get());
  struct Line {
    const char* text;
    const char* language;
    text::HAlign align;
  };
  const Line lines[] = {
      {"Play the next level", "en", text::HAlign::Left},
      {"Сыграть следующий уровень", "ru", text::HAlign::Center},
      {"العب المستوى التالي", "ar", text::HAlign::Right},
      {"अगला स्तर खेलें", "hi", text::HAlign::Center},
      {"开始下一关", "zh-CN", text::HAlign::Center},
      {"開始下一關", "zh-TW", text::HAlign::Center},
      {"次のレベルをプレイ", "ja", text::HAlign::Center},
      {"다음 레벨 플레이", "ko", text::HAlign::Center},
      {"Weiter zur nächsten Herausforderung des Kapitels", "de", text::HAlign::Center},
  };
  // Nine rows, 120 apart, run from 520 down to -440 and stay within the canvas's half height of
  // 640.
  float y = 520;
  for (const Line& l : lines) {
    Node* row = f.Box(f.root, "row", {0, y}, {640, 100}, {0.95f, 0.92f, 0.85f, 1});
    row->GetComponent<Picture>()->cornerRadius = 20;
    Node* label = row->AddChild("label");
    label->rect.anchorMin = {0, 0};
    label->rect.anchorMax = {1, 1};
    // Added to the stretched width, this leaves the label 600 of the row's 640 units.
    label->rect.size = {-40, 0};
    auto& t = label->AddComponent<Text>();
    t.text = l.text;
    t.style.language = l.language;
    t.style.hAlign = l.align;
    t.style.size = 48;
    t.style.wrap = false;
    // With wrapping off, a line too long for the label, such as the German one, has to get smaller
    // instead of breaking.
    t.style.shrinkToFit = true;
    t.color = {0.15f, 0.1f, 0.08f, 1};
    y -= 120;
  }
  const gfx::ImageRGBA img = f.Render();
  for (Text* t : f.scene.FindObjectsOfType<Text>()) {
    EXPECT_EQ(t->layout().missingGlyphs, 0) << t->text;
    // An empty layout would also report no missing glyphs, so the glyph count shows that something
    // was really laid out.
    EXPECT_GT(t->layout().glyphs.size(), 3u) << t->text;
  }
  EXPECT_TRUE(testing::MatchesGolden(img, "engine/ui/golden/text_scripts.png"));
}

}  // namespace
}  // namespace tavlo::ui
