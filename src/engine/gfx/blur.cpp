#include "engine/gfx/blur.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/gfx/bilinear.h"

namespace tavlo::gfx {
namespace {

uint32_t* Pixels(ImageRGBA& img) {
  return reinterpret_cast<uint32_t*>(img.rgba.data());
}
const uint32_t* Pixels(const ImageRGBA& img) {
  return reinterpret_cast<const uint32_t*>(img.rgba.data());
}

// dst (h x w) = src (w x h) turned over its diagonal, in tiles that stay in the cache.
void Transpose(const uint32_t* src, uint32_t* dst, int w, int h) {
  constexpr int kTile = 16;
  const size_t sw = static_cast<size_t>(w), sh = static_cast<size_t>(h);
  for (int y0 = 0; y0 < h; y0 += kTile)
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int y1 = std::min(h, y0 + kTile), x1 = std::min(w, x0 + kTile);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          dst[static_cast<size_t>(x) * sh + static_cast<size_t>(y)] =
              src[static_cast<size_t>(y) * sw + static_cast<size_t>(x)];
    }
}

}  // namespace

ImageRGBA BlurDown(const ImageRGBA& frame, int factor, int radius, int passes,
                   const RasterKernels& kernels) {
  factor = std::clamp(factor, 1, 16);  // block sums must fit 16-bit lanes
  radius = std::clamp(radius, 0, 128);
  ImageRGBA out;
  out.width = std::max(1, frame.width / factor);
  out.height = std::max(1, frame.height / factor);
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  if (frame.width < factor || frame.height < factor) return out;
  // Block averages, summed a source row at a time, two channels per 32-bit lane pair
  // (at most factor^2 * 255 per lane, which fits 16 bits up to a factor of 16).
  std::vector<uint32_t> rb(static_cast<size_t>(out.width)), ag(static_cast<size_t>(out.width));
  const uint32_t count = static_cast<uint32_t>(factor * factor);
  uint32_t* dst = Pixels(out);
  const uint32_t* src = Pixels(frame);
  for (int y = 0; y < out.height; ++y) {
    std::fill(rb.begin(), rb.end(), 0u);
    std::fill(ag.begin(), ag.end(), 0u);
    for (int sy = y * factor; sy < (y + 1) * factor; ++sy) {
      const uint32_t* row = src + static_cast<size_t>(sy) * static_cast<size_t>(frame.width);
      for (size_t x = 0; x < rb.size(); ++x) {
        const uint32_t* p = row + x * static_cast<size_t>(factor);
        uint32_t sumRb = 0, sumAg = 0;
        for (int k = 0; k < factor; ++k) {
          sumRb += p[k] & 0x00FF00FFu;
          sumAg += (p[k] >> 8) & 0x00FF00FFu;
        }
        rb[x] += sumRb;
        ag[x] += sumAg;
      }
    }
    uint32_t* o = dst + static_cast<size_t>(y) * static_cast<size_t>(out.width);
    for (size_t x = 0; x < rb.size(); ++x) {
      const uint32_t r = ((rb[x] & 0xFFFFu) + count / 2) / count,
                     b = ((rb[x] >> 16) + count / 2) / count;
      const uint32_t g = ((ag[x] & 0xFFFFu) + count / 2) / count,
                     al = ((ag[x] >> 16) + count / 2) / count;
      o[x] = r | g << 8 | b << 16 | al << 24;
    }
  }
  if (radius == 0) return out;
  // Each pass blurs along the rows, then down the columns. The kernels blur columns, where
  // neighbouring pixels sit side by side in memory; rows are blurred as the columns of the
  // image turned over its diagonal.
  const int w = out.width, h = out.height;
  std::vector<uint32_t> turned(dst, dst + static_cast<size_t>(w) * static_cast<size_t>(h));
  std::vector<uint32_t> blurred(turned.size());
  for (int p = 0; p < passes; ++p) {
    Transpose(dst, turned.data(), w, h);
    kernels.blurColumns(turned.data(), blurred.data(), h, w, h, radius);
    Transpose(blurred.data(), turned.data(), h, w);
    kernels.blurColumns(turned.data(), dst, w, h, w, radius);
  }
  return out;
}

ImageRGBA ResizeBilinear(const ImageRGBA& src, int width, int height,
                         const RasterKernels& kernels) {
  ImageRGBA out;
  out.width = std::max(width, 0);
  out.height = std::max(height, 0);
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  if (src.width <= 0 || src.height <= 0 || out.width == 0 || out.height == 0) return out;
  const BilinearAxis across = BilinearAxis::Of(src.width, width, 0, width);
  std::vector<uint32_t> rowA(static_cast<size_t>(width)), rowB(static_cast<size_t>(width));
  int haveA = -1, haveB = -1;
  const uint32_t* s = Pixels(src);
  uint32_t* d = Pixels(out);
  for (int y = 0; y < height; ++y) {
    const BilinearSample down = BilinearSample::At(y, src.height, height);
    // Each source row is stretched across once, when the first output row needs it.
    if (haveA != down.i0) {
      if (haveB == down.i0) {
        std::swap(rowA, rowB);
        std::swap(haveA, haveB);
      } else {
        across.Stretch(s + static_cast<size_t>(down.i0) * static_cast<size_t>(src.width),
                       rowA.data());
        haveA = down.i0;
      }
    }
    if (haveB != down.i1) {
      across.Stretch(s + static_cast<size_t>(down.i1) * static_cast<size_t>(src.width),
                     rowB.data());
      haveB = down.i1;
    }
    kernels.lerpPixels(d + static_cast<size_t>(y) * static_cast<size_t>(width), width, rowA.data(),
                       rowB.data(), down.weight);
  }
  return out;
}

ImageRGBA MakeBackdrop(const ImageRGBA& frame, int factor, int radius,
                       const RasterKernels& kernels) {
  return ResizeBilinear(BlurDown(frame, factor, radius, 3, kernels), frame.width, frame.height,
                        kernels);
}

}  // namespace tavlo::gfx
