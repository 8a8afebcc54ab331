#pragma once
// Premultiplied 8-bit pixel arithmetic on whole 32-bit pixels (bytes R, G, B, A in memory,
// so A is the top byte on a little-endian machine). Two channels are scaled per multiply,
// which keeps the span loops short and lets the compiler vectorise them.
#include <cstdint>

#include "engine/core/math.h"

namespace tavlo::gfx {

// Scales all four channels by a / 255 (rounded).
inline uint32_t ScalePixel(uint32_t p, uint32_t a) {
  uint32_t rb = (p & 0x00FF00FFu) * a;
  uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

// Source over destination, both premultiplied.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  return src + ScalePixel(dst, 255u - (src >> 24));
}

inline uint8_t ToByte(float v) {
  return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// A straight-alpha colour times `alpha`, premultiplied and packed.
inline uint32_t PackPremultiplied(Color c, float alpha = 1.0f) {
  const float a = Clamp01(c.a * alpha);
  return static_cast<uint32_t>(ToByte(c.r * a)) | (static_cast<uint32_t>(ToByte(c.g * a)) << 8) |
         (static_cast<uint32_t>(ToByte(c.b * a)) << 16) | (static_cast<uint32_t>(ToByte(a)) << 24);
}

// Channel-wise product of two premultiplied pixels (a tint applied to an image pixel).
inline uint32_t MultiplyPixels(uint32_t p, uint32_t t) {
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) {
    const uint32_t v = ((p >> s) & 0xFFu) * ((t >> s) & 0xFFu) + 128u;
    out |= (((v + (v >> 8)) >> 8) & 0xFFu) << s;
  }
  return out;
}

}  // namespace tavlo::gfx
