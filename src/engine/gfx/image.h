#pragma once
// Pixel buffers shared by the renderer and the text engine.
#include <cstdint>
#include <vector>

namespace tavlo::gfx {

// 8-bit coverage (0 = none, 255 = full), row-major, `width` bytes per row.
struct CoverageMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
};

// Premultiplied RGBA, 8 bits per channel, bytes R, G, B, A in memory, row-major.
struct ImageRGBA {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
};

}  // namespace tavlo::gfx
