#include "engine/gfx/blur.h"

#include <algorithm>
#include <cstdint>

namespace tavlo::gfx {
namespace {

// One box blur along rows (`stride` 4) or columns (`stride` width * 4) with running sums.
void BoxPass(std::vector<uint8_t>& px, std::vector<uint8_t>& tmp, int lines, int length,
             size_t lineStep, size_t stride, int radius) {
  const int window = radius * 2 + 1;
  for (int l = 0; l < lines; ++l) {
    uint8_t* line = px.data() + static_cast<size_t>(l) * lineStep;
    uint8_t* out = tmp.data();
    for (int ch = 0; ch < 4; ++ch) {
      uint32_t sum = 0;
      auto at = [&](int i) -> uint32_t {
        i = std::clamp(i, 0, length - 1);
        return line[static_cast<size_t>(i) * stride + static_cast<size_t>(ch)];
      };
      for (int i = -radius; i <= radius; ++i) sum += at(i);
      for (int i = 0; i < length; ++i) {
        out[static_cast<size_t>(i) * 4 + static_cast<size_t>(ch)] = static_cast<uint8_t>(
            (sum + static_cast<uint32_t>(window / 2)) / static_cast<uint32_t>(window));
        sum += at(i + radius + 1);
        sum -= at(i - radius);
      }
    }
    for (int i = 0; i < length; ++i)
      for (int ch = 0; ch < 4; ++ch)
        line[static_cast<size_t>(i) * stride + static_cast<size_t>(ch)] =
            out[static_cast<size_t>(i) * 4 + static_cast<size_t>(ch)];
  }
}

}  // namespace

ImageRGBA BlurDown(const ImageRGBA& frame, int factor, int radius, int passes) {
  factor = std::max(factor, 1);
  ImageRGBA out;
  out.width = std::max(1, frame.width / factor);
  out.height = std::max(1, frame.height / factor);
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  if (frame.width <= 0 || frame.height <= 0) return out;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      uint32_t sum[4] = {0, 0, 0, 0};
      uint32_t count = 0;
      for (int sy = y * factor; sy < std::min(frame.height, (y + 1) * factor); ++sy)
        for (int sx = x * factor; sx < std::min(frame.width, (x + 1) * factor); ++sx) {
          const uint8_t* p =
              frame.rgba.data() + (static_cast<size_t>(sy) * static_cast<size_t>(frame.width) +
                                   static_cast<size_t>(sx)) *
                                      4;
          for (int ch = 0; ch < 4; ++ch) sum[ch] += p[ch];
          ++count;
        }
      uint8_t* d =
          out.rgba.data() +
          (static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4;
      for (int ch = 0; ch < 4; ++ch)
        d[ch] = static_cast<uint8_t>((sum[ch] + count / 2) / std::max(count, 1u));
    }
  if (radius <= 0) return out;
  std::vector<uint8_t> tmp(static_cast<size_t>(std::max(out.width, out.height)) * 4);
  const size_t rowBytes = static_cast<size_t>(out.width) * 4;
  for (int p = 0; p < passes; ++p) {
    BoxPass(out.rgba, tmp, out.height, out.width, rowBytes, 4, radius);
    BoxPass(out.rgba, tmp, out.width, out.height, 4, rowBytes, radius);
  }
  return out;
}

ImageRGBA ResizeBilinear(const ImageRGBA& src, int width, int height) {
  ImageRGBA out;
  out.width = std::max(width, 0);
  out.height = std::max(height, 0);
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  if (src.width <= 0 || src.height <= 0) return out;
  const float sxScale = static_cast<float>(src.width) / static_cast<float>(std::max(width, 1));
  const float syScale = static_cast<float>(src.height) / static_cast<float>(std::max(height, 1));
  for (int y = 0; y < out.height; ++y) {
    const float fy = std::max(0.0f, (static_cast<float>(y) + 0.5f) * syScale - 0.5f);
    const int y0 = std::min(static_cast<int>(fy), src.height - 1);
    const int y1 = std::min(y0 + 1, src.height - 1);
    const uint32_t wy = static_cast<uint32_t>((fy - static_cast<float>(y0)) * 256.0f);
    for (int x = 0; x < out.width; ++x) {
      const float fx = std::max(0.0f, (static_cast<float>(x) + 0.5f) * sxScale - 0.5f);
      const int x0 = std::min(static_cast<int>(fx), src.width - 1);
      const int x1 = std::min(x0 + 1, src.width - 1);
      const uint32_t wx = static_cast<uint32_t>((fx - static_cast<float>(x0)) * 256.0f);
      auto px = [&](int xx, int yy) {
        return src.rgba.data() + (static_cast<size_t>(yy) * static_cast<size_t>(src.width) +
                                  static_cast<size_t>(xx)) *
                                     4;
      };
      const uint8_t *a = px(x0, y0), *b = px(x1, y0), *c = px(x0, y1), *d = px(x1, y1);
      uint8_t* o =
          out.rgba.data() +
          (static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4;
      for (int ch = 0; ch < 4; ++ch) {
        const uint32_t top = a[ch] * (256 - wx) + b[ch] * wx;
        const uint32_t bottom = c[ch] * (256 - wx) + d[ch] * wx;
        o[ch] = static_cast<uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
      }
    }
  }
  return out;
}

ImageRGBA MakeBackdrop(const ImageRGBA& frame, int factor, int radius) {
  return ResizeBilinear(BlurDown(frame, factor, radius), frame.width, frame.height);
}

}  // namespace tavlo::gfx
