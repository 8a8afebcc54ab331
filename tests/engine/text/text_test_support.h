/*
 * Lets a suite of text tests share one real engine and paint its layouts into an image. A suite
 * derives from TextTest, asks engine() for a layout, makes a canvas with Blank and passes both to
 * Composite, which blends each glyph's coverage mask in place.
 */
#pragma once
// Shared by the text tests: one engine on the installed fonts, and a way to see a layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/gfx/image.h"
#include "engine/text/native_text_engine.h"

namespace tavlo::text {

class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Runs once per suite, so the engine's state carries over from one test to the next.
    auto created = NativeTextEngine::Create();
    ASSERT_TRUE(created.ok()) << created.error();
    engine_ = std::move(created.value());
  }
  static void TearDownTestSuite() { engine_.reset(); }
  NativeTextEngine& engine() { return *engine_; }

 private:
  static inline std::unique_ptr<NativeTextEngine> engine_;
};

// Draws the layout's masks in an opaque colour over `image`, offset by (ox, oy).
inline void Composite(gfx::ImageRGBA& image, const TextLayout& layout, int ox, int oy, uint8_t r,
                      uint8_t g, uint8_t b) {
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const gfx::CoverageMask& m = *glyph.mask;
    const int gx = ox + static_cast<int>(glyph.x);
    const int gy = oy + static_cast<int>(glyph.y);
    for (int y = 0; y < m.height; ++y) {
      for (int x = 0; x < m.width; ++x) {
        const int px = gx + x;
        const int py = gy + y;
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
        const unsigned a = m.alpha[static_cast<size_t>(y * m.width + x)];
        uint8_t* d = &image.rgba[(static_cast<size_t>(py) * static_cast<size_t>(image.width) +
                                  static_cast<size_t>(px)) *
                                 4];
        const uint8_t src[4] = {r, g, b, 255};
        // Rounded blend by coverage: 0 keeps the pixel, 255 replaces it, and 128 of white over
        // black gives (255 * 128 + 127) / 255 = 128. An alpha of 255 stays 255.
        for (int c = 0; c < 4; ++c)
          d[c] = static_cast<uint8_t>((src[c] * a + d[c] * (255 - a) + 127) / 255);
      }
    }
  }
}

inline gfx::ImageRGBA Blank(int width, int height, uint8_t shade) {
  gfx::ImageRGBA image;
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, shade);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace tavlo::text
