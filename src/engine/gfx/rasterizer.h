#pragma once
// The software rasterizer: paints a draw list into a premultiplied RGBA frame. Every
// shape is walked row by row as runs: pixels outside a shape are never visited, fully
// covered runs are filled without coverage, and only the few edge pixels of a row get an
// anti-aliasing value. There are no per-pixel virtual calls, divides or angle functions.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/bilinear.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/image.h"
#include "engine/gfx/raster_kernels.h"

namespace tavlo::gfx {

// Paints `list` (white shapes, say) into a transparent w x h image and keeps the coverage:
// a shape drawn every frame at one size becomes a cached mask.
std::shared_ptr<const SpanMask> RenderCoverage(const DrawList& list, int w, int h);

// Pixels [x0, x1) x [y0, y1) of a frame.
struct PixelRegion {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class Rasterizer {
 public:
  explicit Rasterizer(const RasterKernels& kernels = DefaultKernels()) : kernels_(&kernels) {}

  // Paints `list` over `target` in order, after filling it with `clear` when given.
  // Commands hidden behind a later full-frame opaque one (a popup's backdrop, a
  // background) are skipped, and so is the clear. With a `region`, only its pixels are
  // cleared and painted; the rest of `target` is left as it was.
  void Execute(const DrawList& list, ImageRGBA& target, const uint32_t* clear = nullptr,
               const PixelRegion* region = nullptr);

 private:
  struct IRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  enum class SourceKind { Solid, Ramp, RampSquared };

  void DrawBox(const DrawCommand& c);
  void DrawPolygon(const DrawCommand& c, const DrawList& list);
  void DrawMask(const DrawCommand& c);
  void DrawImage(const DrawCommand& c);
  void DrawSpanMask(const SpanMask& sm, int left, int top);

  // Sets the source (paint and alpha) and the per-command clip and fill for `c`; answers
  // false when the command paints nothing.
  bool Begin(const DrawCommand& c);
  // Paints pixels [x0, x1) of row y with the current source; `cov` holds coverage for x0
  // onwards, or is null for full coverage.
  void Span(int y, int x0, int x1, const uint8_t* cov);
  void BlendRow(uint32_t* dst, int n, const uint32_t* src, uint32_t solid,
                const uint8_t* cov) const;
  void SourceRow(int y, int x0, int n);
  // The radial fill's wedge along row y from pixel x0.
  WedgeRow Wedge(int y, int x0) const;

  const RasterKernels* kernels_;

  ImageRGBA* target_ = nullptr;
  uint32_t* pixels_ = nullptr;
  int width_ = 0;
  std::vector<IRect> clips_;
  IRect clip_;  // the current clip within the command's fill

  SourceKind source_ = SourceKind::Solid;
  uint32_t solid_ = 0;
  std::vector<uint32_t> ramp_;  // colour lookup of the current gradient
  float rampX_ = 0, rampY_ = 0, rampDx_ = 0, rampDy_ = 0, rampScale_ = 0;  // see Begin

  bool radial_ = false;  // radial fill of the current command
  bool radialLarge_ = false;
  float radialCx_ = 0, radialCy_ = 0, radialEx_ = 0, radialEy_ = 0, radialSign_ = 1;

  std::vector<uint8_t> cov_, cov2_, angleCov_;
  std::vector<uint32_t> srcRow_;
  // The rows of the smooth image last drawn, stretched to its width on screen as needed.
  struct Stretched {
    std::shared_ptr<const void> image;
    int width = 0;
    BilinearAxis across;
    std::vector<uint32_t> rows;
    std::vector<bool> made;
  };
  Stretched stretched_;
  bool stretchedUsed_ = false;  // by the current Execute
};

}  // namespace tavlo::gfx
