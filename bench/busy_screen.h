#pragma once
// The busy screen the renderer is measured on: a 720 x 1280 screen (or any size) with a
// board, 32 pieces each with a cooldown ring, four lines of text, and (when asked) a popup
// over a blurred backdrop. Shared by the Google Benchmark program and by the frame timer
// built both natively and as WebAssembly, so both time the same frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/board_art.h"
#include "content/art/piece_art.h"
#include "engine/core/scene.h"
#include "engine/gfx/blur.h"
#include "engine/gfx/frame_renderer.h"
#include "engine/gfx/raster_kernels.h"
#include "engine/text/text_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace tavlo::bench {

// Glyph-sized masks of a few shapes, standing in for real text at realistic counts.
class BlockText : public text::TextEngine {
 public:
  text::TextLayout Layout(std::string_view utf8, Vec2 box, const text::TextStyle& style) override {
    text::TextLayout out;
    const int w = static_cast<int>(style.size * 0.5f), h = static_cast<int>(style.size * 0.7f);
    auto mask = std::make_shared<gfx::CoverageMask>();
    mask->width = w;
    mask->height = h;
    mask->alpha.resize(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        mask->alpha[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>((x + y) % 3 ? 255 : 90);
    float x = 0;
    for (char c : utf8) {
      if (c != ' ') out.glyphs.push_back({mask, x, (box.y - static_cast<float>(h)) * 0.5f});
      x += style.size * 0.55f;
    }
    return out;
  }
};

struct BusyScreen {
  Scene scene;
  ui::Screen screen;
  BlockText blocks;
  std::vector<ui::Picture*> rings;
  Node* popup = nullptr;
  ui::Picture* backdrop = nullptr;
  const gfx::RasterKernels& kernels;
  gfx::FrameRenderer renderer;
  gfx::DrawList list;

  // `text`: the text engine to lay the labels out with; none for glyph-sized blocks.
  explicit BusyScreen(bool withPopup, const gfx::RasterKernels& k = gfx::DefaultKernels(),
                      int width = 720, int height = 1280, text::TextEngine* text = nullptr)
      : screen{width, height}, kernels(k), renderer(k) {
    scene.SetService<ui::Screen>(&screen);
    scene.SetService<text::TextEngine>(text ? text : &blocks);
    Node* root = scene.CreateNode("Canvas");
    root->AddComponent<ui::Canvas>();
    Node* bg = root->AddChild("bg");
    bg->rect.anchorMin = {0, 0};
    bg->rect.anchorMax = {1, 1};
    auto& bgp = bg->AddComponent<ui::Picture>();
    bgp.gradient = ui::Picture::Gradient::Vertical;
    bgp.color = {0.2f, 0.25f, 0.3f, 1};
    bgp.color2 = {0.1f, 0.12f, 0.15f, 1};
    Node* board = root->AddChild("board");
    board->rect.size = {720, 720};
    board->AddComponent<art::BoardGraphic>();
    for (int i = 0; i < 32; ++i) {
      const int x = i % 8, y = i < 16 ? i / 8 : 6 + (i - 16) / 8;
      Node* piece = board->AddChild("piece");
      piece->localPosition = {-315.0f + 90.0f * static_cast<float>(x),
                              -315.0f + 90.0f * static_cast<float>(y)};
      piece->rect.size = {80, 80};
      Node* ring = piece->AddChild("ring");
      ring->rect.size = {84, 84};
      auto& rp = ring->AddComponent<ui::Picture>();
      rp.form = ui::Picture::Form::Circle;
      rp.outlineWidth = 6;
      rp.color = {1, 0.8f, 0.2f, 0.9f};
      rp.fillMethod = gfx::FillMethod::Radial360;
      rp.fillAmount = static_cast<float>(i % 7 + 1) / 8.0f;
      rings.push_back(&rp);
      auto& g = piece->AddComponent<art::PieceGraphic>();
      g.type = static_cast<PieceType>((i % 8) % 6);
      g.colors = i < 16 ? art::WhiteSkin() : art::BlackSkin();
    }
    for (int i = 0; i < 4; ++i) {
      Node* label = root->AddChild("label");
      label->localPosition = {0, 440.0f + 40.0f * static_cast<float>(i)};
      label->rect.size = {680, 40};
      auto& t = label->AddComponent<ui::Text>();
      t.text = "Round 2 of 3  White 00:41  Black 00:38";
      t.style.size = 30;
    }
    if (withPopup) {
      // The backdrop is made once from the frame as it was when the popup opened.
      BuildFrame();
      popup = root->AddChild("popup");
      popup->rect.anchorMin = {0, 0};
      popup->rect.anchorMax = {1, 1};
      backdrop = &popup->AddComponent<ui::Picture>();
      Blur(true);
      Node* panel = popup->AddChild("panel");
      panel->rect.size = {600, 500};
      auto& pp = panel->AddComponent<ui::Picture>();
      pp.cornerRadius = 40;
      pp.gradient = ui::Picture::Gradient::Vertical;
      pp.color = {0.95f, 0.92f, 0.85f, 1};
      pp.color2 = {0.8f, 0.75f, 0.65f, 1};
      Node* title = panel->AddChild("title");
      title->localPosition = {0, 150};
      title->rect.size = {500, 60};
      auto& tt = title->AddComponent<ui::Text>();
      tt.text = "Victory";
      tt.style.size = 56;
      tt.color = {0.2f, 0.15f, 0.1f, 1};
      Node* button = panel->AddChild("button");
      button->localPosition = {0, -150};
      button->rect.size = {300, 100};
      auto& b = button->AddComponent<ui::Picture>();
      b.cornerRadius = 50;
      b.color = {0.25f, 0.55f, 0.3f, 1};
    }
  }
  // The popup's backdrop made again from the frame: small and scaled while drawn, or (as
  // before) enlarged to full size first.
  void Blur(bool scaledWhileDrawn) {
    backdrop->sprite = std::make_shared<gfx::ImageRGBA>(
        scaledWhileDrawn ? gfx::BlurDown(renderer.frame(), 4, 4, 3, kernels)
                         : gfx::MakeBackdrop(renderer.frame(), 4, 4, kernels));
    backdrop->opaqueSprite = true;
    backdrop->smoothSprite = scaledWhileDrawn;
  }
  bool BuildFrame() {
    ui::BuildDrawList(scene, list);
    return renderer.Render(list, screen.width, screen.height, Color::Black());
  }
};

// Moves every cooldown ring on by one frame, so every frame is drawn anew.
inline void TurnRings(BusyScreen& s, int frame) {
  for (size_t i = 0; i < s.rings.size(); ++i)
    s.rings[i]->fillAmount = static_cast<float>((frame + static_cast<int>(i)) % 60) / 60.0f;
}

}  // namespace tavlo::bench
