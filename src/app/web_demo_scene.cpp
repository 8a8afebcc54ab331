/*
 * Runs a small interactive board by writing pixels into an image the caller owns. DemoBoard hooks
 * up its handlers in Start; from then on pointer events change its fields, and Draw repaints the
 * whole frame from those fields, so neither calls the other. Board is the one source of the
 * geometry, used by CellAt for input and by CentreOf and Draw for output, which keeps touch and
 * picture in step. The free functions paint over what is already there, so the order of the calls
 * in Draw decides what lies on top.
 */
#include "app/web_demo_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/device_services.h"
#include "engine/store/settings_store.h"
#include "engine/text/text_engine.h"

namespace tavlo {
namespace {

constexpr int kCells = 8;
constexpr float kDragThreshold = 10.0f;  // pixels before a press becomes a drag

struct Rgb {
  uint8_t r, g, b;
};

// One row is filled pixel by pixel, the others are copies of it.
void FillRect(gfx::ImageRGBA& f, int x0, int y0, int x1, int y1, Rgb c) {
  // Clipped before any size is computed: the width is cast to an unsigned type below, where a
  // negative one would become huge.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, f.width);
  y1 = std::min(y1, f.height);
  if (x0 >= x1 || y0 >= y1) return;
  const size_t stride = static_cast<size_t>(f.width) * 4u;
  const size_t bytes = static_cast<size_t>(x1 - x0) * 4u;
  uint8_t* first = f.rgba.data() + static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 4u;
  for (size_t i = 0; i < bytes; i += 4) {
    first[i] = c.r;
    first[i + 1] = c.g;
    first[i + 2] = c.b;
    first[i + 3] = 255;
  }
  for (int y = y0 + 1; y < y1; ++y)
    std::memcpy(first + static_cast<size_t>(y - y0) * stride, first, bytes);
}

// Adding 0.5 rounds to nearest, as the cast cuts off: 10 and 13 at 0.5 give 11.5, then 12. t must
// lie in 0 to 1, or the result can leave the byte's range.
uint8_t Mix(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(static_cast<float>(a) +
                              (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
}

void Blend(uint8_t* p, Rgb c, float cover) {
  p[0] = Mix(p[0], c.r, cover);
  p[1] = Mix(p[1], c.g, cover);
  p[2] = Mix(p[2], c.b, cover);
}

void FillDisc(gfx::ImageRGBA& f, Vec2 centre, float radius, Rgb c) {
  const int x0 = std::max(0, static_cast<int>(centre.x - radius - 1));
  const int x1 = std::min(f.width, static_cast<int>(centre.x + radius + 2));
  const int y0 = std::max(0, static_cast<int>(centre.y - radius - 1));
  const int y1 = std::min(f.height, static_cast<int>(centre.y + radius + 2));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float d =
          Vec2(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y)
              .Length();
      // Softens the edge over one pixel: with radius 10, a pixel centre at distance 9.5 is fully
      // covered, at 10 half, and at 10.5 not at all.
      const float cover = Clamp01(radius - d + 0.5f);
      if (cover > 0.0f)
        Blend(f.rgba.data() +
                  (static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)) *
                      4u,
              c, cover);
    }
  }
}

void DrawText(gfx::ImageRGBA& f, const text::TextLayout& layout, Vec2 origin, Rgb c) {
  for (const text::PlacedGlyph& g : layout.glyphs) {
    const int gx = static_cast<int>(std::lround(origin.x + g.x));
    const int gy = static_cast<int>(std::lround(origin.y + g.y));
    const gfx::CoverageMask& m = *g.mask;
    // Starts inside the mask when the glyph hangs over the top edge: a gy of -3 skips its first 3
    // rows. The other bound stops at the image's bottom; the columns work the same way.
    for (int y = std::max(0, -gy); y < m.height && gy + y < f.height; ++y) {
      for (int x = std::max(0, -gx); x < m.width && gx + x < f.width; ++x) {
        const uint8_t a =
            m.alpha[static_cast<size_t>(y) * static_cast<size_t>(m.width) + static_cast<size_t>(x)];
        if (a)
          Blend(f.rgba.data() + (static_cast<size_t>(gy + y) * static_cast<size_t>(f.width) +
                                 static_cast<size_t>(gx + x)) *
                                    4u,
                c, static_cast<float>(a) / 255.0f);
      }
    }
  }
}

struct Cell {
  int x = -1;
  int y = -1;
  bool valid() const { return x >= 0 && y >= 0; }
  bool operator==(const Cell&) const = default;
  std::string Name() const { return std::to_string(x) + "," + std::to_string(y); }
};

class DemoBoard : public Component {
 public:
  gfx::ImageRGBA* frame = nullptr;
  SoundLookup sounds;

 protected:
  void Start() override {
    if (auto* device = scene().Service<DeviceServices>()) {
      device->SetTargetFrameRate(30);
      device->SetMultiTouch(false);
      language_ = device->SystemLanguage();
      log().Info("demo: language " + language_);
    }
    if (auto* store = scene().Service<SettingsStore>()) {
      // The cell is stored as one number, y * 8 + x, so 12 gives x 4 and y 1. The default -1 fails
      // the range test and leaves nothing selected, as does a stored number off the board.
      const int64_t saved = store->GetInt("demoSelectedCell", -1);
      if (saved >= 0 && saved < kCells * kCells) {
        selected_ = {static_cast<int>(saved % kCells), static_cast<int>(saved / kCells)};
        log().Info("demo: restored cell " + selected_.Name());
      }
      taps_ = store->GetInt("demoTapCount", 0);
    }
    if (auto* life = scene().Service<AppLifecycle>()) {
      life->OnSuspend.Add(*this, [this] {
        scene().SetTimeScale(0.0f);
        Save();
        log().Info("demo: paused and saved");
      });
      life->OnResume.Add(*this, [this] {
        scene().SetTimeScale(1.0f);
        log().Info("demo: resumed");
      });
    }
    scene().OnPointer.Add(*this, [this](const PointerEvent& e) { OnPointer(e); });
    scene().OnDraw.Add(*this, [this] { Draw(); });
    log().Info("demo: ready");
  }

 private:
  struct Geometry {
    float left, top, cell;
  };

  // The board is a square held to 92 % of the width and 60 % of the height. A 720 x 1280 frame
  // gives min(662.4, 768) = 662.4, so left is 28.8, top 256 and a cell 82.8. It is worked out anew
  // on each call and so follows a resized frame.
  Geometry Board() const {
    const float w = static_cast<float>(frame->width), h = static_cast<float>(frame->height);
    const float size = std::min(w * 0.92f, h * 0.6f);
    return {(w - size) * 0.5f, h * 0.2f, size / kCells};
  }

  // Rows count from the bottom, as on the real board.
  Cell CellAt(Vec2 p) const {
    const Geometry g = Board();
    // floor rather than a plain cast, which rounds toward zero: a point half a cell left of the
    // board would land in column 0 instead of -1.
    const int cx = static_cast<int>(std::floor((p.x - g.left) / g.cell));
    const int cy = kCells - 1 - static_cast<int>(std::floor((p.y - g.top) / g.cell));
    if (cx < 0 || cx >= kCells || cy < 0 || cy >= kCells) return {};
    return {cx, cy};
  }

  // Inverse of CellAt, with the row flipped back: on a 720 x 1280 frame, cell 4,1 is centred at
  // (401.4, 794.2).
  Vec2 CentreOf(Cell c) const {
    const Geometry g = Board();
    return {g.left + (static_cast<float>(c.x) + 0.5f) * g.cell,
            g.top + (static_cast<float>(kCells - 1 - c.y) + 0.5f) * g.cell};
  }

  // A press becomes a drag only if it began on the token and moved more than 10 pixels; otherwise
  // it counts as a tap when released in the cell where it began. Move, Up and Cancel without a
  // Down before them are ignored.
  void OnPointer(const PointerEvent& e) {
    switch (e.type) {
      case PointerEvent::Type::Down:
        pressed_ = true;
        dragging_ = false;
        pressAt_ = e.position;
        pointer_ = e.position;
        pressCell_ = CellAt(e.position);
        break;
      case PointerEvent::Type::Move:
        if (!pressed_) break;
        pointer_ = e.position;
        if (!dragging_ && pressCell_ == token_ &&
            (e.position - pressAt_).Length() > kDragThreshold) {
          dragging_ = true;
          log().Info("demo: drag begin " + token_.Name());
        }
        break;
      case PointerEvent::Type::Up:
      case PointerEvent::Type::Cancel: {
        if (!pressed_) break;
        pressed_ = false;
        const Cell at = CellAt(e.position);
        if (dragging_) {
          dragging_ = false;
          // A Cancel, or a release off the board or on the token's own cell, leaves token_
          // unchanged, so the next Draw shows it at its old place.
          if (e.type == PointerEvent::Type::Up && at.valid() && !(at == token_)) {
            log().Info("demo: drag " + token_.Name() + " to " + at.Name());
            token_ = at;
            Play(sounds::kMoveEndMine);
          } else {
            log().Info("demo: drag cancelled");
          }
        } else if (e.type == PointerEvent::Type::Up && at.valid() && at == pressCell_) {
          // The validity test above matters because a press and a release both off the board give
          // equal cells.
          selected_ = at;
          ++taps_;
          log().Info("demo: tap cell " + at.Name());
          Play(sounds::kSelect);
          Save();
        }
        break;
      }
    }
  }

  void Play(std::string_view name) {
    auto* mixer = scene().Service<Mixer>();
    // An empty std::function throws when called, so the lookup is tested along with the mixer.
    if (mixer && sounds) mixer->Play(sounds(name), AudioBus::Effects);
  }

  void Save() {
    auto* store = scene().Service<SettingsStore>();
    if (!store) return;
    Status s = store->SetInt("demoTapCount", taps_);
    // The second write is tried only if the first worked; with no selection the stored cell is
    // left as it is.
    if (s && selected_.valid())
      s = store->SetInt("demoSelectedCell", selected_.y * kCells + selected_.x);
    if (!s) log().Warning("demo: " + s.message());
  }

  void Draw() {
    gfx::ImageRGBA& f = *frame;
    if (f.width <= 0 || f.height <= 0) return;
    FillRect(f, 0, 0, f.width, f.height, {28, 32, 44});
    const Geometry g = Board();
    // Swings between 0 and 1, so the red of the chosen cell is pulled toward 120 by a weight of
    // 0.5 to 0.8.
    const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(time().time * 4.0));
    for (int y = 0; y < kCells; ++y) {
      for (int x = 0; x < kCells; ++x) {
        const bool light = (x + y) % 2 == 1;
        Rgb c = light ? Rgb{232, 220, 196} : Rgb{150, 112, 84};
        if (Cell{x, y} == selected_)
          c = {Mix(c.r, 120, 0.5f + 0.3f * pulse), Mix(c.g, 200, 0.5f), Mix(c.b, 120, 0.5f)};
        const int row = kCells - 1 - y;
        // Neighbours share one formula for their edges: the right edge of x is the left edge of x
        // + 1, so truncating to whole pixels leaves no gap.
        FillRect(f, static_cast<int>(g.left + static_cast<float>(x) * g.cell),
                 static_cast<int>(g.top + static_cast<float>(row) * g.cell),
                 static_cast<int>(g.left + static_cast<float>(x + 1) * g.cell),
                 static_cast<int>(g.top + static_cast<float>(row + 1) * g.cell), c);
      }
    }
    const Vec2 at = dragging_ ? pointer_ : CentreOf(token_);
    FillDisc(f, at + Vec2(0, g.cell * 0.06f), g.cell * 0.36f, {40, 30, 24});
    FillDisc(f, at, g.cell * 0.34f, {250, 250, 246});
    FillDisc(f, at, g.cell * 0.2f, {214, 160, 60});

    if (auto* te = scene().Service<text::TextEngine>()) {
      const float w = static_cast<float>(f.width);
      text::TextStyle title;
      title.size = g.cell * 0.9f;
      title.bold = true;
      DrawText(f, te->Layout("Tavlo", {w, g.top * 0.8f}, title), {0, 0}, {240, 236, 226});
      text::TextStyle small;
      small.size = g.cell * 0.32f;
      small.shrinkToFit = true;
      const std::string status =
          selected_.valid() ? "cell " + selected_.Name() + " · " + std::to_string(taps_) + " taps"
                            : "tap a cell, drag the token";
      const float below = g.top + g.cell * kCells;
      DrawText(f, te->Layout(status, {w * 0.9f, g.cell}, small), {w * 0.05f, below + g.cell * 0.3f},
               {200, 206, 220});
      DrawText(f, te->Layout(language_, {w * 0.9f, g.cell}, small),
               {w * 0.05f, below + g.cell * 1.1f}, {130, 140, 160});
    }
  }

  Cell selected_;
  Cell token_{4, 1};
  Cell pressCell_;
  Vec2 pressAt_;
  Vec2 pointer_;
  bool pressed_ = false;
  bool dragging_ = false;
  int64_t taps_ = 0;
  std::string language_;
};

}  // namespace

void RegisterWebDemoScene(Scene& scene, gfx::ImageRGBA& frame, SoundLookup sounds) {
  // The frame is captured by reference and the board keeps a pointer to it, so the image must
  // outlive the scene; the sound lookup is copied. Draw uses that pointer unchecked, so it must be
  // set before the first frame is drawn.
  scene.RegisterScene("scn_webdemo", [&frame, sounds](Scene& s) {
    Scene::BuildBatch batch(s);
    Node* root = s.CreateNode("WebDemo");
    auto& board = root->AddComponent<DemoBoard>();
    board.frame = &frame;
    board.sounds = sounds;
  });
}

}  // namespace tavlo
