#pragma once
// Checks that a raster kernel set paints what the scalar set paints, on random inputs
// (runs of every length around the vector widths, coverage with many empty and full
// bytes, pixels that are not even premultiplied) and on a drawn scene. Each answers ""
// when they agree to the byte, else what differs first. Shared by the native tests and
// the WebAssembly check that runs under Node, so both builds are held to the same cases.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/gfx/blur.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/raster_kernels.h"
#include "engine/gfx/rasterizer.h"

namespace tavlo::gfx::agreement {

inline constexpr int kLengths[] = {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 100};

struct Inputs {
  std::mt19937 rng{1234};
  uint32_t Pixel() {
    const uint32_t p = static_cast<uint32_t>(rng());
    switch (rng() % 4) {
      case 0:
        return p | 0xFF000000u;  // opaque
      case 1:
        return 0;
      case 2:
        return p & 0x00FFFFFFu;  // no alpha but colour: not premultiplied
      default:
        return p;
    }
  }
  uint8_t Coverage() {
    const uint32_t r = rng() % 4;
    return r == 0 ? 0 : (r == 1 ? 255 : static_cast<uint8_t>(rng()));
  }
  std::vector<uint32_t> Pixels(int n) {
    std::vector<uint32_t> v(static_cast<size_t>(n));
    for (auto& p : v) p = Pixel();
    return v;
  }
  std::vector<uint8_t> Coverages(int n) {
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (auto& c : v) {
      c = Coverage();
      if (rng() % 3 == 0) c = 0;  // long empty stretches, as in masks
    }
    return v;
  }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
};

inline std::string Where(const char* kernel, int n, int round) {
  return std::string(kernel) + " differs (n=" + std::to_string(n) +
         ", round=" + std::to_string(round) + ")";
}

inline std::string Blending(const RasterKernels& k) {
  const RasterKernels& ref = ScalarKernels();
  Inputs in;
  for (int round = 0; round < 20; ++round)
    for (int n : kLengths) {
      const std::vector<uint32_t> dst = in.Pixels(n), src = in.Pixels(n);
      const std::vector<uint8_t> cov = in.Coverages(n);
      const uint32_t colour = round % 3 == 0 ? (in.Pixel() | 0xFF000000u) : in.Pixel();
      auto a = dst, b = dst;
      ref.blendSolid(a.data(), n, colour);
      k.blendSolid(b.data(), n, colour);
      if (a != b) return Where("blendSolid", n, round);
      a = b = dst;
      ref.blendSolidCoverage(a.data(), n, colour, cov.data());
      k.blendSolidCoverage(b.data(), n, colour, cov.data());
      if (a != b) return Where("blendSolidCoverage", n, round);
      a = b = dst;
      ref.blendPixels(a.data(), n, src.data());
      k.blendPixels(b.data(), n, src.data());
      if (a != b) return Where("blendPixels", n, round);
      a = b = dst;
      ref.blendPixelsCoverage(a.data(), n, src.data(), cov.data());
      k.blendPixelsCoverage(b.data(), n, src.data(), cov.data());
      if (a != b) return Where("blendPixelsCoverage", n, round);
      const uint32_t weight = static_cast<uint32_t>(in.rng() % 257);
      ref.lerpPixels(a.data(), n, dst.data(), src.data(), weight);
      k.lerpPixels(b.data(), n, dst.data(), src.data(), weight);
      if (a != b) return Where("lerpPixels", n, round);
    }
  return "";
}

inline std::string Coverage(const RasterKernels& k) {
  const RasterKernels& ref = ScalarKernels();
  Inputs in;
  for (int round = 0; round < 40; ++round)
    for (int n : kLengths) {
      const float r = in.Real(0.0f, 30.0f);
      const BoxShape box{in.Real(-20, 120), in.Real(-20, 120), in.Real(0, 40), in.Real(0, 40), r};
      const int x0 = static_cast<int>(in.rng() % 160) - 40;
      const int y = static_cast<int>(in.rng() % 160) - 40;
      std::vector<uint8_t> a(static_cast<size_t>(n)), b(static_cast<size_t>(n));
      ref.boxCoverage(a.data(), n, x0, y, box);
      k.boxCoverage(b.data(), n, x0, y, box);
      if (a != b) return Where("boxCoverage", n, round);
      const float angle = in.Real(0.0f, 6.2831853f), sign = round % 2 ? -1.0f : 1.0f;
      const WedgeRow wedge{in.Real(-50, 50), sign, in.Real(-50, 50), sign * -std::cos(angle),
                           round % 4 < 2};
      const std::vector<uint8_t> base = in.Coverages(n);
      for (const uint8_t* basePtr : {static_cast<const uint8_t*>(nullptr), base.data()}) {
        ref.wedgeCoverage(a.data(), n, basePtr, wedge);
        k.wedgeCoverage(b.data(), n, basePtr, wedge);
        if (a != b)
          return Where(basePtr ? "wedgeCoverage over coverage" : "wedgeCoverage", n, round);
      }
    }
  return "";
}

inline std::string Blur(const RasterKernels& k) {
  const RasterKernels& ref = ScalarKernels();
  Inputs in;
  struct Case {
    int width, height, stride, radius;
  };
  for (const Case c : {Case{37, 23, 37, 1}, Case{16, 9, 20, 4}, Case{3, 40, 5, 2},
                       Case{64, 2, 64, 6}, Case{9, 1, 9, 3}}) {
    const std::vector<uint32_t> src = in.Pixels(c.stride * c.height);
    std::vector<uint32_t> a(src.size(), 7u), b(src.size(), 7u);
    ref.blurColumns(src.data(), a.data(), c.width, c.height, c.stride, c.radius);
    k.blurColumns(src.data(), b.data(), c.width, c.height, c.stride, c.radius);
    if (a != b) return Where("blurColumns", c.width, c.radius);
  }
  return "";
}

// A mask with what piece and glyph masks hold: rows with empty gaps short and long,
// full stretches short and long, soft edges, empty rows.
inline std::shared_ptr<const SpanMask> Stencil() {
  CoverageMask m;
  m.width = 90;
  m.height = 40;
  m.alpha.resize(90 * 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 90; ++x) {
      const int band = (x + 3 * y) % 45;
      uint8_t v = band < 20 ? 255 : band < 26 ? static_cast<uint8_t>(40 * (26 - band)) : 0;
      if (y % 9 == 4 || (x > 60 && y % 3 == 0)) v = static_cast<uint8_t>((x * 37 + y * 11) % 256);
      if (y % 13 == 0) v = 0;
      m.alpha[static_cast<size_t>(y * 90 + x)] = v;
    }
  return MakeSpanMask(std::move(m));
}

// A screen of every kind of command: rounded and square boxes, strokes, gradients,
// partial and radial fills, a polygon, masks (whole, cut by a clip, translucent, in a
// radial fill, in a gradient), then a popup over its blurred backdrop drawn small and
// scaled.
inline std::string Scene(const RasterKernels& k) {
  auto draw = [](const RasterKernels& kernels) {
    DrawList list;
    const auto stencil = Stencil();
    list.Mask(stencil, {200, 20}, Paint::Solid({0.2f, 0.3f, 0.9f, 1}));
    list.Mask(stencil, {-40, -15}, Paint::Solid({0.5f, 0.9f, 0.9f, 1}));
    list.Mask(stencil, {215, 30}, Paint::Solid({0.9f, 0.9f, 0.2f, 0.6f}));
    list.PushClip({230, 70, 47, 33});
    list.Mask(stencil, {205, 60}, Paint::Solid({0.8f, 0.2f, 0.6f, 1}));
    list.PopClip();
    list.Mask(stencil, {220, 110}, Paint::Solid({0.1f, 0.9f, 0.5f, 0.9f}), 1.0f,
              {FillMethod::Radial360, 0.63f, false});
    list.Mask(stencil, {280, 150},
              Paint::Linear({280, 150}, {1, 0, 0, 1}, {330, 170}, {0, 0, 1, 0.5f}));
    for (int i = 0; i < 12; ++i) {
      const float f = static_cast<float>(i);
      list.Box({10 + 27.5f * f, 12 + 9.25f * f, 60, 40}, f * 3,
               Paint::Solid({0.9f, 0.4f, 0.2f, 0.8f}));
      list.Ring({60 + 20 * f, 200 - 7 * f}, 14 + f, 5, Paint::Solid({1, 0.8f, 0.2f, 1}), 1.0f,
                {FillMethod::Radial360, f / 11.0f, i % 2 == 0});
      list.StrokeBox({30 + 11 * f, 100 + 3 * f, 90, 50}, 12, 3.5f,
                     Paint::Linear({0, 100}, {0.2f, 0.3f, 1, 1}, {0, 150}, {1, 1, 1, 0.5f}));
    }
    list.Box({0, 0, 64, 64}, 0, Paint::Solid({0.1f, 0.7f, 0.3f, 1}), 0.6f,
             {FillMethod::Horizontal, 0.4f, false});
    list.Circle({200, 160}, 60,
                Paint::Radial({200, 160}, 60, {1, 0.2f, 0.2f, 1}, {0.3f, 0, 0.5f, 0.7f}));
    list.Polygon({{{10, 230}, {150, 250}, {40, 300}}, {{30, 240}, {60, 270}, {70, 245}}},
                 Paint::Solid({0.3f, 0.9f, 0.9f, 0.9f}));
    ImageRGBA frame{320, 320, std::vector<uint8_t>(320 * 320 * 4)};
    const uint32_t clear = 0xFF302018u;
    Rasterizer(kernels).Execute(list, frame, &clear);
    auto backdrop = std::make_shared<ImageRGBA>(BlurDown(frame, 4, 3, 3, kernels));
    DrawList popup;
    popup.Image(backdrop, {0, 0, 320, 320}, Color::White(), 1.0f, true, true);
    popup.Image(backdrop, {40, 40, 150, 97}, {1, 0.8f, 0.8f, 0.9f}, 0.8f, false, true);
    popup.Box({20, 100, 140, 120}, 16, Paint::Solid({0.98f, 0.96f, 0.9f, 0.9f}));
    Rasterizer(kernels).Execute(popup, frame, &clear);
    return frame;
  };
  const ImageRGBA a = draw(ScalarKernels()), b = draw(k);
  for (size_t i = 0; i < a.rgba.size(); ++i)
    if (a.rgba[i] != b.rgba[i])
      return "the scene differs at pixel (" + std::to_string(i / 4 % 320) + ", " +
             std::to_string(i / 4 / 320) + ")";
  return "";
}

}  // namespace tavlo::gfx::agreement
