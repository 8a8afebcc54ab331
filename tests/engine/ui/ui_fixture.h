#pragma once
// A headless interface scene: a 720 x 1280 screen, a canvas, an event system and a fake
// text engine, stepped by a Runner at 30 frames per second.
#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "engine/gfx/frame_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/picture.h"
#include "engine/ui/screen.h"
#include "support/fake_text_engine.h"

namespace tavlo::ui {

struct UiFixture {
  Scene scene;
  Screen screen;
  testing::FakeTextEngine textEngine;
  Runner runner{scene};
  Node* root = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  explicit UiFixture(int w = 720, int h = 1280) {
    screen = {w, h};
    scene.SetService<Screen>(&screen);
    scene.SetService<text::TextEngine>(&textEngine);
    root = scene.CreateNode("Canvas");
    canvas = &root->AddComponent<Canvas>();
    events = &root->AddComponent<EventSystem>();
  }

  // A node under `parent` with a rectangle of `size` centred at `pos` (canvas units).
  Node* Box(Node* parent, const char* name, Vec2 pos, Vec2 size, Color c = Color::White()) {
    Node* n = parent->AddChild(name);
    n->localPosition = pos;
    n->rect.size = size;
    n->AddComponent<Picture>().color = c;
    return n;
  }
  // Screen pixel of a canvas point.
  Vec2 At(Vec2 canvasPoint) const { return canvas->CanvasToScreen().Apply(canvasPoint); }

  gfx::ImageRGBA Render(Color clear = {0.1f, 0.1f, 0.12f, 1}) {
    gfx::DrawList list;
    BuildDrawList(scene, list);
    gfx::FrameRenderer fr;
    fr.Render(list, screen.width, screen.height, clear);
    return fr.frame();
  }
};

}  // namespace tavlo::ui
