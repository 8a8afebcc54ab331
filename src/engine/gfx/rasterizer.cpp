/*
 * Paints a draw list into a premultiplied RGBA frame, row by row. Execute walks the commands with
 * a clip stack; for each drawing command, Begin puts the clip, the radial wedge and the colour
 * source into members, and a Draw method turns the shape into rows. Box and polygon rows go
 * through Span, which clips them, applies the wedge and blends; images and some mask rows do this
 * themselves. The row buffers are shared and the target pointers are set only during Execute, so
 * one Rasterizer can draw one list at a time. RenderCoverage uses the same path to make a mask.
 */
#include "engine/gfx/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/gfx/bilinear.h"
#include "engine/gfx/pixel.h"
#include "engine/gfx/polygon_mask.h"

namespace tavlo::gfx {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kRampSize = 256;
// Entries are spaced evenly in squared distance, so they are sparse near the centre: the second
// one already lies at sqrt(1 / 1023), about 3% of the radius.
constexpr int kSquaredRampSize = 1024;

// One row of a rounded box: `outer` pixels may be touched, `full` ones are covered.
struct BoxRow {
  // Both ranges are half-open. The full range lies inside the outer one and is empty when no pixel
  // of the row is surely covered.
  int outer0 = 0, outer1 = 0;
  int full0 = 0, full1 = 0;
  bool any = false;
};

// A box by its centre, half sizes and corner radius. Row finds the pixel ranges cheaply, so that
// coverage need be computed just for the edges.
struct BoxGeom {
  float cx, cy, hx, hy, r;
  BoxRow Row(int y) const {
    BoxRow out;
    // How far the row's centre lies beyond the straight part of the sides: positive among the
    // rounded corners, zero or negative between them.
    const float qy = std::fabs(static_cast<float>(y) + 0.5f - cy) - (hy - r);
    if (qy > r + 0.5f) return out;
    const float reach =
        qy > 0.0f ? std::sqrt(std::max(0.0f, (r + 0.5f) * (r + 0.5f) - qy * qy)) : r + 0.5f;
    // Anti-aliasing reaches half a pixel past the edge. With cx = 10, hx = 5 and r = 0, a middle
    // row has half = 5.5 and outer pixels 4 to 15, while the full ones are 5 to 14.
    const float half = hx - r + reach;
    out.outer0 = static_cast<int>(std::floor(cx - half));
    out.outer1 = static_cast<int>(std::ceil(cx + half));
    out.any = out.outer1 > out.outer0;
    float fullHalf = -1.0f;
    // A row is covered in full only if its centre is also half a pixel inside the top and bottom
    // edges; otherwise fullHalf stays negative and the full range empty.
    if (qy <= 0.0f && qy <= r - 0.5f) {
      fullHalf = hx - 0.5f;
    } else if (qy > 0.0f && qy <= r - 0.5f) {
      fullHalf = hx - r + std::sqrt((r - 0.5f) * (r - 0.5f) - qy * qy);
    }
    if (fullHalf > 0.0f) {
      out.full0 = std::max(out.outer0, static_cast<int>(std::ceil(cx - fullHalf - 0.5f)));
      out.full1 = std::min(out.outer1, static_cast<int>(std::floor(cx + fullHalf - 0.5f)) + 1);
    }
    if (out.full1 <= out.full0) out.full0 = out.full1 = out.outer0;
    return out;
  }
  BoxShape Shape() const { return {cx, cy, hx - r, hy - r, r}; }
};

// True only when the command surely replaces each pixel of the frame, since Execute skips whatever
// comes before it. In doubt the answer is false, which costs some overdraw but no wrong pixels.
bool CoversFrame(const DrawCommand& c, int w, int h) {
  if (c.alpha < 1.0f || !c.fill.Full() || c.rect.x > 0.0f || c.rect.y > 0.0f ||
      c.rect.Right() < static_cast<float>(w) || c.rect.Bottom() < static_cast<float>(h))
    return false;
  // A tint that packs to white leaves the image's pixels as they are, so an opaque image stays
  // opaque.
  if (c.kind == CommandKind::Image)
    return c.opaque && PackPremultiplied(c.paint.color) == 0xFFFFFFFFu;
  if (c.kind != CommandKind::Box || c.radius > 0.0f || c.strokeWidth > 0.0f) return false;
  const bool ramp = c.paint.kind != Paint::Kind::Solid;
  return c.paint.color.a >= 1.0f && (!ramp || c.paint.color2.a >= 1.0f);
}

}  // namespace

// A null `clear` keeps the target's pixels as the background. With a region, drawing is confined
// to that rectangle and the rest of the frame is left alone.
void Rasterizer::Execute(const DrawList& list, ImageRGBA& target, const uint32_t* clear,
                         const PixelRegion* region) {
  target_ = &target;
  pixels_ = reinterpret_cast<uint32_t*>(target.rgba.data());
  stretchedUsed_ = false;
  width_ = target.width;
  IRect base{0, 0, target.width, target.height};
  if (region) {
    base.x0 = std::clamp(region->x0, 0, target.width);
    base.y0 = std::clamp(region->y0, 0, target.height);
    // The far corner is clamped against the near one, so a region outside the frame becomes empty
    // instead of negative.
    base.x1 = std::clamp(region->x1, base.x0, target.width);
    base.y1 = std::clamp(region->y1, base.y0, target.height);
  }
  // The bottom clip is the area being drawn; PopClip does not remove it, so an unmatched pop
  // cannot widen the drawing.
  clips_.assign(1, base);
  // A clipped run is no wider than the frame, so these row buffers fit any of them. They grow
  // together, which is why testing one size is enough.
  const size_t need = static_cast<size_t>(std::max(target.width, 1)) + 8;
  if (cov_.size() < need) {
    cov_.resize(need);
    cov2_.resize(need);
    angleCov_.resize(need);
    srcRow_.resize(need);
  }

  // A full-frame opaque command hides everything painted before it (and the clear).
  const auto& cmds = list.commands();
  // Only commands outside any clip are candidates: a clip could cut them down, and starting inside
  // one would miss its push. For a box, a full-frame opaque image and then glyphs, start is 1.
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i < cmds.size(); ++i) {
    const DrawCommand& c = cmds[i];
    if (c.kind == CommandKind::PushClip) ++depth;
    if (c.kind == CommandKind::PopClip && depth > 0) --depth;
    if (depth == 0 && CoversFrame(c, target.width, target.height)) start = i;
  }
  // Start is also 0 when nothing covers the frame, so the command is tested again before the clear
  // is skipped.
  if (clear && !(start < cmds.size() && CoversFrame(cmds[start], target.width, target.height))) {
    const size_t w = static_cast<size_t>(target.width);
    // Rows of full width lie next to each other in memory, so one fill does them all.
    if (base.x0 == 0 && base.x1 == target.width) {
      std::fill_n(pixels_ + static_cast<size_t>(base.y0) * w,
                  static_cast<size_t>(base.y1 - base.y0) * w, *clear);
    } else {
      for (int y = base.y0; y < base.y1; ++y)
        std::fill_n(pixels_ + static_cast<size_t>(y) * w + static_cast<size_t>(base.x0),
                    static_cast<size_t>(base.x1 - base.x0), *clear);
    }
  }

  for (size_t i = start; i < cmds.size(); ++i) {
    const DrawCommand& c = cmds[i];
    switch (c.kind) {
      case CommandKind::PushClip: {
        const IRect& top = clips_.back();
        IRect r{static_cast<int>(std::lround(c.rect.x)), static_cast<int>(std::lround(c.rect.y)),
                static_cast<int>(std::lround(c.rect.Right())),
                static_cast<int>(std::lround(c.rect.Bottom()))};
        // Intersected with the clip around it, so a nested clip can only shrink the area. The
        // result may be empty or inverted; Begin then refuses the commands under it.
        r.x0 = std::max(r.x0, top.x0), r.y0 = std::max(r.y0, top.y0);
        r.x1 = std::min(r.x1, top.x1), r.y1 = std::min(r.y1, top.y1);
        clips_.push_back(r);
        break;
      }
      case CommandKind::PopClip:
        if (clips_.size() > 1) clips_.pop_back();
        break;
      case CommandKind::Box:
        if (Begin(c)) DrawBox(c);
        break;
      case CommandKind::Polygon:
        if (Begin(c)) DrawPolygon(c, list);
        break;
      case CommandKind::Mask:
        if (Begin(c)) DrawMask(c);
        break;
      case CommandKind::Image:
        if (Begin(c)) DrawImage(c);
        break;
      case CommandKind::Glyphs:
        if (Begin(c)) {
          // The origin is rounded once for the whole run, so its glyphs move together instead of
          // each rounding its own way.
          const int ox = static_cast<int>(std::lround(c.rect.x));
          const int oy = static_cast<int>(std::lround(c.rect.y));
          for (const auto& g : static_cast<const GlyphRun*>(c.resource.get())->glyphs)
            if (g.mask) DrawSpanMask(*g.mask, ox + g.x, oy + g.y);
        }
        break;
    }
  }
  if (!stretchedUsed_) stretched_ = {};  // the image is no longer shown
  target_ = nullptr;
  pixels_ = nullptr;
}

// Prepares the members that the Draw methods read, so it must run before each of them. False means
// that nothing would be painted: the command is transparent, its fill is empty or the clip leaves
// no pixels.
bool Rasterizer::Begin(const DrawCommand& c) {
  if (c.alpha <= 0.0f) return false;
  clip_ = clips_.back();
  radial_ = false;
  if (!c.fill.Full()) {
    const float amount = Clamp01(c.fill.amount);
    if (amount <= 0.0f) return false;
    const RectF& r = c.rect;
    switch (c.fill.method) {
      case FillMethod::Horizontal: {
        // A straight fill is just a narrower clip. With x = 10, w = 200 and amount 0.25 the clip
        // ends at 60; reversed, it starts at 160.
        const float edge = c.fill.reverse ? r.Right() - amount * r.w : r.x + amount * r.w;
        if (c.fill.reverse)
          clip_.x0 = std::max(clip_.x0, static_cast<int>(std::lround(edge)));
        else
          clip_.x1 = std::min(clip_.x1, static_cast<int>(std::lround(edge)));
        break;
      }
      case FillMethod::Vertical: {
        // Fills from the bottom up unless reversed: with y = 0, h = 100 and amount 0.25 the clip
        // starts at 75.
        const float edge = c.fill.reverse ? r.y + amount * r.h : r.Bottom() - amount * r.h;
        if (c.fill.reverse)
          clip_.y1 = std::min(clip_.y1, static_cast<int>(std::lround(edge)));
        else
          clip_.y0 = std::max(clip_.y0, static_cast<int>(std::lround(edge)));
        break;
      }
      case FillMethod::Radial360: {
        // The wedge starts straight up and turns clockwise. Amount 0.25 puts its end direction at
        // (1, 0), to the right; `reverse` mirrors it through radialSign_.
        const float angle = amount * kTwoPi;
        radial_ = true;
        // Up to half a turn the wedge is where both edges' half planes overlap; past half it is
        // their union, so amount 0.75 covers all but the upper left quarter.
        radialLarge_ = amount > 0.5f;
        radialCx_ = c.fillCentre.x;
        radialCy_ = c.fillCentre.y;
        radialEx_ = std::sin(angle);
        radialEy_ = -std::cos(angle);
        radialSign_ = c.fill.reverse ? -1.0f : 1.0f;
        break;
      }
      case FillMethod::None:
        break;
    }
  }
  if (clip_.x1 <= clip_.x0 || clip_.y1 <= clip_.y0) return false;

  const Paint& p = c.paint;
  // Images use the paint's first colour as a tint, whatever the paint's kind.
  if (p.kind == Paint::Kind::Solid || c.kind == CommandKind::Image) {
    source_ = SourceKind::Solid;
    solid_ = PackPremultiplied(p.color, c.alpha);
    return c.kind == CommandKind::Image || solid_ != 0;
  }
  // Mixes the straight colours first and premultiplies afterwards, with the command's alpha
  // included, so the blending needs no further opacity.
  auto mix = [&](float t) {
    const Color m{Lerp(p.color.r, p.color2.r, t), Lerp(p.color.g, p.color2.g, t),
                  Lerp(p.color.b, p.color2.b, t), Lerp(p.color.a, p.color2.a, t)};
    return PackPremultiplied(m, c.alpha);
  };
  if (p.kind == Paint::Kind::Linear) {
    source_ = SourceKind::Ramp;
    ramp_.resize(kRampSize);
    for (int i = 0; i < kRampSize; ++i)
      ramp_[static_cast<size_t>(i)] = mix(static_cast<float>(i) / (kRampSize - 1));
    const Vec2 d = p.to - p.from;
    // The floor avoids a division by zero when both ends of the ramp coincide.
    const float len2 = std::max(d.SqrLength(), 1e-6f);
    // The steps are in ramp entries per pixel: a ramp running 100 pixels down has rampDy_ = 100 /
    // 10000 * 255 = 2.55.
    rampDx_ = d.x / len2 * (kRampSize - 1);
    rampDy_ = d.y / len2 * (kRampSize - 1);
    rampX_ = p.from.x;
    rampY_ = p.from.y;
  } else {
    // Indexed by the squared distance, so no square root per pixel.
    source_ = SourceKind::RampSquared;
    ramp_.resize(kSquaredRampSize);
    for (int i = 0; i < kSquaredRampSize; ++i)
      ramp_[static_cast<size_t>(i)] =
          mix(std::sqrt(static_cast<float>(i) / (kSquaredRampSize - 1)));
    // For this kind of paint, to.x holds the radius. With radius 10, a pixel at distance 5 gets
    // index 25 * 10.23, truncated to 255, whose entry was mixed at sqrt(255 / 1023), about one
    // half.
    const float radius = std::max(p.to.x, 1e-3f);
    rampScale_ = (kSquaredRampSize - 1) / (radius * radius);
    rampX_ = p.from.x;
    rampY_ = p.from.y;
  }
  return true;
}

// Writes the paint's colours for n pixels from x0 into srcRow_, sampled at pixel centres.
// Positions beyond the ramp's ends take its end colours.
void Rasterizer::SourceRow(int y, int x0, int n) {
  uint32_t* out = srcRow_.data();
  const float py = static_cast<float>(y) + 0.5f - rampY_;
  const float px = static_cast<float>(x0) + 0.5f - rampX_;
  if (source_ == SourceKind::Ramp) {
    float t = px * rampDx_ + py * rampDy_;
    for (int i = 0; i < n; ++i, t += rampDx_) {
      const int idx = static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(kRampSize - 1)));
      out[i] = ramp_[static_cast<size_t>(idx)];
    }
  } else {
    const float py2 = py * py;
    for (int i = 0; i < n; ++i) {
      const float dx = px + static_cast<float>(i);
      const float t = (dx * dx + py2) * rampScale_;
      const int idx = static_cast<int>(std::min(t, static_cast<float>(kSquaredRampSize - 1)));
      out[i] = ramp_[static_cast<size_t>(idx)];
    }
  }
}

// A null `src` selects the solid colour and a null `cov` means full coverage.
void Rasterizer::BlendRow(uint32_t* dst, int n, const uint32_t* src, uint32_t solid,
                          const uint8_t* cov) const {
  if (src)
    cov ? kernels_->blendPixelsCoverage(dst, n, src, cov) : kernels_->blendPixels(dst, n, src);
  else
    cov ? kernels_->blendSolidCoverage(dst, n, solid, cov) : kernels_->blendSolid(dst, n, solid);
}

WedgeRow Rasterizer::Wedge(int y, int x0) const {
  // Distances to the two edges of the filled wedge are linear along the row.
  const float py = static_cast<float>(y) + 0.5f - radialCy_;
  // Mirroring x about the centre reverses the wedge's direction, so the per-pixel steps carry the
  // same sign.
  const float px = (static_cast<float>(x0) + 0.5f - radialCx_) * radialSign_;
  return {px + 0.5f, radialSign_, px * radialEy_ - py * radialEx_ + 0.5f, radialSign_ * radialEy_,
          radialLarge_};
}

// Blends pixels x0 to x1 - 1 of row y with the source Begin chose. cov[0] belongs to the x0 passed
// in; null means covered in full. Runs outside the clip or empty are accepted and do nothing.
void Rasterizer::Span(int y, int x0, int x1, const uint8_t* cov) {
  if (y < clip_.y0 || y >= clip_.y1) return;
  if (x0 < clip_.x0) {
    // The coverage pointer moves along with the left edge: a run from 5 clipped to 8 starts at
    // cov[3].
    if (cov) cov += clip_.x0 - x0;
    x0 = clip_.x0;
  }
  x1 = std::min(x1, clip_.x1);
  const int n = x1 - x0;
  if (n <= 0) return;
  if (radial_) {
    // The wedge scales the shape's own coverage into a separate buffer; for a solid run it starts
    // from 255.
    kernels_->wedgeCoverage(angleCov_.data(), n, cov, Wedge(y, x0));
    cov = angleCov_.data();
  }
  uint32_t* dst =
      pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0);
  if (source_ == SourceKind::Ramp && rampDx_ == 0.0f) {
    // A ramp running straight down is one colour per row: fill it as a solid run.
    const float t = (static_cast<float>(y) + 0.5f - rampY_) * rampDy_;
    const int idx = static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(kRampSize - 1)));
    BlendRow(dst, n, nullptr, ramp_[static_cast<size_t>(idx)], cov);
    return;
  }
  if (source_ != SourceKind::Solid) SourceRow(y, x0, n);
  BlendRow(dst, n, source_ == SourceKind::Solid ? nullptr : srcRow_.data(), solid_, cov);
}

void Rasterizer::DrawBox(const DrawCommand& c) {
  const RectF& r = c.rect;
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  const float hx = r.w * 0.5f, hy = r.h * 0.5f;
  const BoxGeom outer{r.x + hx, r.y + hy, hx, hy, std::clamp(c.radius, 0.0f, std::min(hx, hy))};
  const float sw = c.strokeWidth;
  // A stroke at least half the shorter side thick leaves no hole, so the box is drawn filled.
  const bool stroke = sw > 0.0f && sw < std::min(hx, hy);
  const BoxGeom inner{outer.cx, outer.cy, hx - sw, hy - sw, std::max(0.0f, outer.r - sw)};
  // One row of margin on each side allows for the anti-aliasing band; rows that turn out empty are
  // skipped through BoxRow::any.
  const int y0 = std::max(clip_.y0, static_cast<int>(std::floor(r.y)) - 1);
  const int y1 = std::min(clip_.y1, static_cast<int>(std::ceil(r.Bottom())) + 1);
  // The bound on the size keeps the later casts to int in range.
  const auto whole = [](float v) { return v == std::floor(v) && std::fabs(v) < 1.0e6f; };
  if (!stroke && outer.r <= 0.0f && whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h)) {
    // A square box on whole pixels (a board's cell) covers each pixel wholly or not at
    // all: its rows are plain runs.
    const int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.Right());
    for (int y = std::max(y0, static_cast<int>(r.y));
         y < std::min(y1, static_cast<int>(r.Bottom())); ++y)
      Span(y, x0, x1, nullptr);
    return;
  }
  const BoxShape outerShape = outer.Shape(), innerShape = inner.Shape();
  for (int y = y0; y < y1; ++y) {
    const BoxRow row = outer.Row(y);
    if (!row.any) continue;
    if (!stroke) {
      auto edge = [&](int a, int b, uint8_t* cov) {
        // Clipped before the kernel runs, so that it computes no hidden pixels and the run fits
        // the buffer.
        a = std::max(a, clip_.x0);
        b = std::min(b, clip_.x1);
        if (b <= a) return;
        kernels_->boxCoverage(cov, b - a, a, y, outerShape);
        Span(y, a, b, cov);
      };
      // A row with a short covered middle (a small circle, a corner's rows) is one run of
      // coverage: the kernels go through its middle as fast as they fill, and each run
      // costs a call.
      constexpr int kSolidRun = 32;
      if (row.full1 - row.full0 < kSolidRun) {
        edge(row.outer0, row.outer1, cov_.data());
        continue;
      }
      edge(row.outer0, row.full0, cov_.data());
      Span(y, row.full0, row.full1, nullptr);
      edge(row.full1, row.outer1, cov2_.data());
      continue;
    }
    // A stroke: the outer shape less the inner one. The row splits at the edges of both
    // shapes' anti-aliasing bands: runs inside the inner shape are skipped, runs between
    // the two shapes are solid, and only the band pixels get a coverage value.
    const BoxRow in = inner.Row(y);
    // For a box 10 wide centred on x = 10 with square corners and a stroke of 2, a middle row
    // gives the cuts 4, 5, 6, 7, 13, 14, 15 and 16: 5 and 14 are solid, 7 to 12 are the hole, and
    // the other four pixels need coverage.
    int cuts[10] = {row.outer0, row.outer1, row.full0, row.full1};
    int n = 4;
    if (in.any) {
      cuts[n++] = std::clamp(in.outer0, row.outer0, row.outer1);
      cuts[n++] = std::clamp(in.outer1, row.outer0, row.outer1);
      cuts[n++] = std::clamp(in.full0, row.outer0, row.outer1);
      cuts[n++] = std::clamp(in.full1, row.outer0, row.outer1);
    }
    std::sort(cuts, cuts + n);
    for (int k = 0; k + 1 < n; ++k) {
      int a = cuts[k], b = cuts[k + 1];
      if (a >= b) continue;
      // Each range boundary is a cut, so no run crosses one and testing its first pixel classifies
      // the whole run.
      const auto inside = [a](int lo, int hi) { return a >= lo && a < hi; };
      const bool innerFull = in.any && in.full1 > in.full0 && inside(in.full0, in.full1);
      if (innerFull) continue;
      const bool innerAny = in.any && inside(in.outer0, in.outer1);
      const bool outerFull = row.full1 > row.full0 && inside(row.full0, row.full1);
      if (outerFull && !innerAny) {
        Span(y, a, b, nullptr);
        continue;
      }
      a = std::max(a, clip_.x0);
      b = std::min(b, clip_.x1);
      if (b <= a) continue;
      uint8_t* cov = cov_.data();
      const int len = b - a;
      if (outerFull)
        std::fill_n(cov, len, uint8_t{255});
      else
        kernels_->boxCoverage(cov, len, a, y, outerShape);
      if (innerAny) {
        uint8_t* hole = cov2_.data();
        kernels_->boxCoverage(hole, len, a, y, innerShape);
        // Stroke coverage is the outer value less the inner one, held at 0 because the subtraction
        // would otherwise wrap in a byte.
        for (int x = 0; x < len; ++x)
          cov[x] = static_cast<uint8_t>(cov[x] > hole[x] ? cov[x] - hole[x] : 0);
      }
      Span(y, a, b, cov);
    }
  }
}

// The command owns `count` entries of the list's shared point array, starting at `first`. An entry
// whose x is the break marker starts a new contour and is not itself a point.
void Rasterizer::DrawPolygon(const DrawCommand& c, const DrawList& list) {
  std::vector<std::vector<Vec2>> contours(1);
  const auto& pts = list.points();
  for (uint32_t i = c.first; i < c.first + c.count && i < pts.size(); ++i) {
    if (pts[i].x == DrawList::kContourBreak) {
      contours.emplace_back();
      continue;
    }
    contours.back().push_back(pts[i]);
  }
  const PolygonMask pm = RasterizePolygon(contours);
  for (int my = 0; my < pm.mask.height; ++my) {
    const uint8_t* row =
        pm.mask.alpha.data() + static_cast<size_t>(my) * static_cast<size_t>(pm.mask.width);
    // Trims the empty ends of the row. A row with no coverage ends with a == b, which Span
    // ignores.
    int a = 0, b = pm.mask.width;
    while (a < b && row[a] == 0) ++a;
    while (b > a && row[b - 1] == 0) --b;
    Span(pm.top + my, pm.left + a, pm.left + b, row + a);
  }
}

void Rasterizer::DrawMask(const DrawCommand& c) {
  DrawSpanMask(*static_cast<const SpanMask*>(c.resource.get()),
               static_cast<int>(std::lround(c.rect.x)), static_cast<int>(std::lround(c.rect.y)));
}

// The runs of row my are those from rowStart[my] up to rowStart[my + 1], in order from left to
// right. Limiting the rows to the clip first keeps these lookups inside the mask.
void Rasterizer::DrawSpanMask(const SpanMask& sm, int left, int top) {
  const int my0 = std::max(0, clip_.y0 - top);
  const int my1 = std::min(sm.mask.height, clip_.y1 - top);
  if (left >= clip_.x1 || left + sm.mask.width <= clip_.x0) return;
  const size_t w = static_cast<size_t>(sm.mask.width);
  // A ramp needs a colour per pixel from SourceRow, so it takes the run-by-run path through Span
  // below.
  if (kernels_->wholeMaskRows && source_ == SourceKind::Solid) {
    // One call a row, through the gaps and the full runs alike (the mask holds 0 and 255
    // there, so the pixels come out the same as run by run).
    for (int my = my0; my < my1; ++my) {
      const uint32_t first = sm.rowStart[static_cast<size_t>(my)];
      const uint32_t last = sm.rowStart[static_cast<size_t>(my) + 1];
      if (first == last) continue;
      const int x0 = std::max(left + sm.runs[first].start, clip_.x0);
      const int x1 = std::min(left + sm.runs[last - 1].end, clip_.x1);
      if (x1 <= x0) continue;
      const int y = top + my;
      // Advanced by the pixels clipped off on the left, so that coverage stays lined up with the
      // frame.
      const uint8_t* cov =
          sm.mask.alpha.data() + static_cast<size_t>(my) * w + static_cast<size_t>(x0 - left);
      if (radial_) {
        kernels_->wedgeCoverage(angleCov_.data(), x1 - x0, cov, Wedge(y, x0));
        cov = angleCov_.data();
      }
      kernels_->blendSolidCoverage(
          pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0),
          x1 - x0, solid_, cov);
    }
    return;
  }
  for (int my = my0; my < my1; ++my) {
    const uint8_t* row = sm.mask.alpha.data() + static_cast<size_t>(my) * w;
    const int y = top + my;
    for (uint32_t i = sm.rowStart[static_cast<size_t>(my)];
         i < sm.rowStart[static_cast<size_t>(my) + 1]; ++i) {
      const SpanMask::Run& r = sm.runs[i];
      // Solid runs pass no coverage, which lets the kernels use their plain fill.
      Span(y, left + r.start, left + r.end, r.solid ? nullptr : row + r.start);
    }
  }
}

void Rasterizer::DrawImage(const DrawCommand& c) {
  const auto* img = static_cast<const ImageRGBA*>(c.resource.get());
  if (img->width <= 0 || img->height <= 0) return;
  const int dx0 = static_cast<int>(std::lround(c.rect.x));
  const int dy0 = static_cast<int>(std::lround(c.rect.y));
  // Both edges are rounded and the size is their difference, so images sharing an edge meet
  // without gap or overlap: from 0.4 to 10.6 becomes 0 to 11.
  const int dw = static_cast<int>(std::lround(c.rect.Right())) - dx0;
  const int dh = static_cast<int>(std::lround(c.rect.Bottom())) - dy0;
  if (dw <= 0 || dh <= 0) return;
  const int xa = std::max(dx0, clip_.x0), xb = std::min(dx0 + dw, clip_.x1);
  const int ya = std::max(dy0, clip_.y0), yb = std::min(dy0 + dh, clip_.y1);
  if (xa >= xb) return;
  const uint32_t tint = solid_;
  const bool plain = tint == 0xFFFFFFFFu;
  // Opaque, untinted pixels with no wedge replace the frame's, so blending can be skipped.
  const bool copy = plain && c.opaque && !radial_;
  // 16.16 fixed-point steps through the source (nearest sample).
  const uint64_t stepX = (static_cast<uint64_t>(img->width) << 16) / static_cast<uint64_t>(dw);
  const uint64_t stepY = (static_cast<uint64_t>(img->height) << 16) / static_cast<uint64_t>(dh);
  const auto* srcPixels = reinterpret_cast<const uint32_t*>(img->rgba.data());
  const int n = xb - xa;
  const bool smooth = c.smooth && (dw != img->width || dh != img->height);
  if (smooth) {
    // Each source row is stretched across once and kept while the image is shown: a
    // popup's backdrop is drawn again, in part, on every frame that changes under it.
    if (stretched_.image != c.resource || stretched_.width != dw) {
      stretched_.image = c.resource;
      stretched_.width = dw;
      // The axis covers the full drawn width, not the clipped part, so cached rows serve any later
      // clip; stretchedRow then offsets to the first visible pixel.
      stretched_.across = BilinearAxis::Of(img->width, dw, 0, dw);
      stretched_.rows.assign(static_cast<size_t>(dw) * static_cast<size_t>(img->height), 0u);
      stretched_.made.assign(static_cast<size_t>(img->height), false);
    }
    stretchedUsed_ = true;
  }
  const auto stretchedRow = [&](int row) {
    uint32_t* out = stretched_.rows.data() + static_cast<size_t>(row) * static_cast<size_t>(dw);
    if (!stretched_.made[static_cast<size_t>(row)]) {
      stretched_.across.Stretch(
          srcPixels + static_cast<size_t>(row) * static_cast<size_t>(img->width), out);
      stretched_.made[static_cast<size_t>(row)] = true;
    }
    return out + (xa - dx0);
  };
  for (int y = ya; y < yb; ++y) {
    uint32_t* dst =
        pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(xa);
    const uint32_t* src;
    if (smooth) {
      // Blends the two source rows around this output row. Measuring from dy0 and not from the
      // clip makes a partial redraw sample the same rows as a full one.
      const BilinearSample down = BilinearSample::At(y - dy0, img->height, dh);
      const uint32_t* rowA = stretchedRow(down.i0);
      const uint32_t* rowB = stretchedRow(down.i1);
      // A plain opaque image is mixed straight into the frame; otherwise the row goes to srcRow_
      // to be tinted or blended.
      uint32_t* out = copy ? dst : srcRow_.data();
      kernels_->lerpPixels(out, n, rowA, rowB, down.weight);
      if (copy) continue;
      if (!plain)
        for (int i = 0; i < n; ++i) out[i] = MultiplyPixels(out[i], tint);
      src = out;
    } else {
      const uint64_t sy =
          std::min<uint64_t>((static_cast<uint64_t>(y - dy0) * stepY + stepY / 2) >> 16,
                             static_cast<uint64_t>(img->height - 1));
      const uint32_t* srow = srcPixels + sy * static_cast<uint64_t>(img->width);
      // At the source's own width and without a tint the row can be read in place.
      if (dw == img->width && plain) {
        src = srow + (xa - dx0);
      } else {
        uint32_t* out = srcRow_.data();
        // Starts half a step in, to sample at pixel centres. A source 4 wide drawn 8 wide steps by
        // 0.5, so outputs 0 and 1 read pixel 0 and output 2 reads pixel 1.
        uint64_t sx = static_cast<uint64_t>(xa - dx0) * stepX + stepX / 2;
        for (int i = 0; i < n; ++i, sx += stepX) {
          const uint32_t p =
              srow[std::min<uint64_t>(sx >> 16, static_cast<uint64_t>(img->width - 1))];
          out[i] = plain ? p : MultiplyPixels(p, tint);
        }
        src = out;
      }
      if (copy) {
        std::memcpy(dst, src, static_cast<size_t>(n) * 4);
        continue;
      }
    }
    const uint8_t* cov = nullptr;
    if (radial_) {
      kernels_->wedgeCoverage(cov2_.data(), n, nullptr, Wedge(y, xa));
      cov = cov2_.data();
    }
    BlendRow(dst, n, src, 0, cov);
  }
}

// Draws the list on transparent pixels and keeps just the resulting alpha, so the colours' hues do
// not matter but their opacity does. Sizes are held to 1 to 4096, so the mask may differ from the
// size asked for.
std::shared_ptr<const SpanMask> RenderCoverage(const DrawList& list, int w, int h) {
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  ImageRGBA img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0)};
  Rasterizer r;
  r.Execute(list, img);
  CoverageMask m{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
  for (size_t i = 0; i < m.alpha.size(); ++i) m.alpha[i] = img.rgba[i * 4 + 3];
  return MakeSpanMask(std::move(m));
}

}  // namespace tavlo::gfx
