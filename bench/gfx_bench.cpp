// The renderer on a busy 720 x 1280 screen: a board, 32 pieces each with a cooldown
// ring, text, and a popup over a blurred backdrop. Measures one full frame (draw list
// from the scene, then raster) and one frame where nothing changed. The frame and popup
// benchmarks run once per raster kernel set (the scalar set is the baseline), in one
// run, so their ratios compare like with like.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/art/board_art.h"
#include "content/art/piece_art.h"
#include "engine/core/scene.h"
#include "engine/gfx/blur.h"
#include "engine/gfx/frame_renderer.h"
#include "engine/gfx/raster_kernels.h"
#include "engine/text/native_text_engine.h"
#include "engine/text/text_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace tavlo {
namespace {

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
  std::unique_ptr<text::NativeTextEngine> shaper;
  std::vector<ui::Picture*> rings;
  Node* popup = nullptr;
  ui::Picture* backdrop = nullptr;
  const gfx::RasterKernels& kernels;
  gfx::FrameRenderer renderer;
  gfx::DrawList list;

  explicit BusyScreen(bool withPopup, const gfx::RasterKernels& k = gfx::DefaultKernels(),
                      int width = 720, int height = 1280)
      : screen{width, height}, kernels(k), renderer(k) {
    scene.SetService<ui::Screen>(&screen);
    // Real shaped text when the fonts are installed, glyph-sized blocks otherwise.
    if (auto engine = text::NativeTextEngine::Create(); engine.ok())
      shaper = std::move(engine.value());
    scene.SetService<text::TextEngine>(shaper ? static_cast<text::TextEngine*>(shaper.get())
                                              : &blocks);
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

const gfx::RasterKernels* Kernels(benchmark::State& state, gfx::InstructionSet set) {
  const gfx::RasterKernels* k = gfx::KernelsFor(set);
  if (!k) state.SkipWithError("this processor has no such kernel set");
  return k;
}

void Busy(benchmark::State& state, bool popup, gfx::InstructionSet set, int width = 720,
          int height = 1280) {
  const gfx::RasterKernels* k = Kernels(state, set);
  if (!k) return;
  BusyScreen s(popup, *k, width, height);
  int frame = 0;
  for (auto _ : state) {
    // Every frame the cooldowns move, so every frame is drawn.
    for (size_t i = 0; i < s.rings.size(); ++i)
      s.rings[i]->fillAmount = static_cast<float>((frame + static_cast<int>(i)) % 60) / 60.0f;
    ++frame;
    benchmark::DoNotOptimize(s.BuildFrame());
  }
}

void BM_BusyFrameWithBlurredPopup(benchmark::State& state, gfx::InstructionSet set) {
  Busy(state, true, set);
}
void BM_BusyFrameBoardOnly(benchmark::State& state, gfx::InstructionSet set) {
  Busy(state, false, set);
}
void BM_BusyFrameBoardOnlyFullSize(benchmark::State& state, gfx::InstructionSet set) {
  Busy(state, false, set, 1440, 2560);
}

// Opening a popup: the backdrop blurred from the frame on screen, then the first frame
// with the popup drawn whole.
void BM_PopupOpen(benchmark::State& state, gfx::InstructionSet set, bool scaledWhileDrawn) {
  const gfx::RasterKernels* k = Kernels(state, set);
  if (!k) return;
  BusyScreen s(true, *k);
  for (auto _ : state) {
    s.Blur(scaledWhileDrawn);
    benchmark::DoNotOptimize(s.BuildFrame());
  }
}

void BM_UnchangedFrame(benchmark::State& state) {
  BusyScreen s(true);
  s.BuildFrame();
  int drawn = 0;
  for (auto _ : state) drawn += s.BuildFrame() ? 1 : 0;
  if (drawn != 0) state.SkipWithError("an unchanged frame was drawn");
}

void BM_DrawListOnly(benchmark::State& state) {
  BusyScreen s(true);
  for (auto _ : state) {
    ui::BuildDrawList(s.scene, s.list);
    benchmark::DoNotOptimize(s.list.size());
  }
}

void BM_BackdropQuarterSize(benchmark::State& state) {
  BusyScreen s(false);
  s.BuildFrame();
  for (auto _ : state) benchmark::DoNotOptimize(gfx::MakeBackdrop(s.renderer.frame(), 4, 4));
}

using gfx::InstructionSet;
BENCHMARK_CAPTURE(BM_BusyFrameWithBlurredPopup, scalar, InstructionSet::Scalar)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameWithBlurredPopup, sse2, InstructionSet::Sse2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameWithBlurredPopup, avx2, InstructionSet::Avx2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnly, scalar, InstructionSet::Scalar)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnly, sse2, InstructionSet::Sse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnly, avx2, InstructionSet::Avx2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnlyFullSize, scalar, InstructionSet::Scalar)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnlyFullSize, sse2, InstructionSet::Sse2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnlyFullSize, avx2, InstructionSet::Avx2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PopupOpen, scalar_enlarged, InstructionSet::Scalar, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PopupOpen, scalar, InstructionSet::Scalar, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PopupOpen, sse2, InstructionSet::Sse2, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PopupOpen, avx2, InstructionSet::Avx2, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawListOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackdropQuarterSize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
