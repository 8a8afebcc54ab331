#include "engine/gfx/blur.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavlo::gfx {
namespace {

uint32_t* Pixels(ImageRGBA& img) {
  return reinterpret_cast<uint32_t*>(img.rgba.data());
}
const uint32_t* Pixels(const ImageRGBA& img) {
  return reinterpret_cast<const uint32_t*>(img.rgba.data());
}

// a + (b - a) * w / 256 on all four channels, two at a time.
inline uint32_t LerpPixel(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t iw = 256u - w;
  const uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

// One box blur of every line of `px` (lines of `length` pixels, `step` pixels apart
// along a line, `lineStep` between lines), with the edges repeated.
void BoxPass(uint32_t* px, int lines, int length, size_t step, size_t lineStep, int radius,
             std::vector<uint32_t>& pad) {
  const int window = radius * 2 + 1;
  const uint32_t recip = (1u << 16) / static_cast<uint32_t>(window);
  pad.resize(static_cast<size_t>(length + 2 * radius));
  for (int l = 0; l < lines; ++l) {
    uint32_t* line = px + static_cast<size_t>(l) * lineStep;
    for (int i = -radius; i < length + radius; ++i)
      pad[static_cast<size_t>(i + radius)] =
          line[static_cast<size_t>(std::clamp(i, 0, length - 1)) * step];
    // Lane sums: at most 255 * window per lane, which fits 16 bits for radius <= 128.
    uint32_t rb = 0, ag = 0;
    for (int i = 0; i < window; ++i) {
      rb += pad[static_cast<size_t>(i)] & 0x00FF00FFu;
      ag += (pad[static_cast<size_t>(i)] >> 8) & 0x00FF00FFu;
    }
    for (int i = 0; i < length; ++i) {
      const uint32_t r = ((rb & 0xFFFFu) * recip + 32768u) >> 16;
      const uint32_t b = ((rb >> 16) * recip + 32768u) >> 16;
      const uint32_t g = ((ag & 0xFFFFu) * recip + 32768u) >> 16;
      const uint32_t a = ((ag >> 16) * recip + 32768u) >> 16;
      line[static_cast<size_t>(i) * step] = std::min(r, 255u) | std::min(g, 255u) << 8 |
                                            std::min(b, 255u) << 16 | std::min(a, 255u) << 24;
      const uint32_t in =
          pad[static_cast<size_t>(i + window) < pad.size() ? static_cast<size_t>(i + window)
                                                           : pad.size() - 1];
      const uint32_t out = pad[static_cast<size_t>(i)];
      rb += (in & 0x00FF00FFu);
      rb -= (out & 0x00FF00FFu);
      ag += ((in >> 8) & 0x00FF00FFu);
      ag -= ((out >> 8) & 0x00FF00FFu);
    }
  }
}

}  // namespace

ImageRGBA BlurDown(const ImageRGBA& frame, int factor, int radius, int passes) {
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
  std::vector<uint32_t> pad;
  const size_t w = static_cast<size_t>(out.width);
  for (int p = 0; p < passes; ++p) {
    BoxPass(dst, out.height, out.width, 1, w, radius, pad);
    BoxPass(dst, out.width, out.height, w, 1, radius, pad);
  }
  return out;
}

ImageRGBA ResizeBilinear(const ImageRGBA& src, int width, int height) {
  ImageRGBA out;
  out.width = std::max(width, 0);
  out.height = std::max(height, 0);
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  if (src.width <= 0 || src.height <= 0 || out.width == 0 || out.height == 0) return out;
  // Where each output column samples, in 24.8 fixed point (pixel centres aligned).
  auto sample = [](int i, int from, int to, int& i0, int& i1, uint32_t& w) {
    const int64_t pos = ((2 * static_cast<int64_t>(i) + 1) * from * 256) / (2 * to) - 128;
    const int64_t clamped = std::max<int64_t>(pos, 0);
    i0 = std::min(static_cast<int>(clamped >> 8), from - 1);
    i1 = std::min(i0 + 1, from - 1);
    w = static_cast<uint32_t>(clamped & 255);
  };
  std::vector<int> x0(static_cast<size_t>(width)), x1(static_cast<size_t>(width));
  std::vector<uint32_t> wx(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    sample(x, src.width, width, x0[static_cast<size_t>(x)], x1[static_cast<size_t>(x)],
           wx[static_cast<size_t>(x)]);
  // Every source row stretched across once, then rows mixed down.
  std::vector<uint32_t> wide(static_cast<size_t>(width) * static_cast<size_t>(src.height));
  const uint32_t* s = Pixels(src);
  for (int y = 0; y < src.height; ++y) {
    const uint32_t* row = s + static_cast<size_t>(y) * static_cast<size_t>(src.width);
    uint32_t* o = wide.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (size_t x = 0; x < static_cast<size_t>(width); ++x)
      o[x] = LerpPixel(row[x0[x]], row[x1[x]], wx[x]);
  }
  uint32_t* d = Pixels(out);
  for (int y = 0; y < height; ++y) {
    int y0 = 0, y1 = 0;
    uint32_t wy = 0;
    sample(y, src.height, height, y0, y1, wy);
    const uint32_t* a = wide.data() + static_cast<size_t>(y0) * static_cast<size_t>(width);
    const uint32_t* b = wide.data() + static_cast<size_t>(y1) * static_cast<size_t>(width);
    uint32_t* o = d + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) o[x] = LerpPixel(a[x], b[x], wy);
  }
  return out;
}

ImageRGBA MakeBackdrop(const ImageRGBA& frame, int factor, int radius) {
  return ResizeBilinear(BlurDown(frame, factor, radius), frame.width, frame.height);
}

}  // namespace tavlo::gfx
