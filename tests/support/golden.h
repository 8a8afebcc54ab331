#pragma once
// Golden-image comparison for the rendering tests. A stored PNG under tests/ is the
// expected picture; each channel may differ by `tolerance`, and a few pixels (anti-aliased
// edges moved by rounding) may differ more. On a mismatch the actual image and a
// difference image go to TAVLO_TEST_OUTPUT_DIR. With TAVLO_UPDATE_GOLDEN=1 in the
// environment the stored image is rewritten instead (check it by eye before committing).
// With TAVLO_KERNEL_SHOTS=DIR every actual image is also kept, as DIR/KERNELS/NAME.png
// after the raster kernel set that drew it, for the comparison of the sets
// (tests/engine/gfx/kernel_shots_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gfx/image.h"
#include "engine/gfx/png.h"
#include "engine/gfx/raster_kernels.h"

namespace tavlo::testing {

// Whether the tests are asked to write their golden files again: TAVLO_UPDATE_GOLDEN=1
// exactly, for pictures and event logs alike, so "0" or an empty value compares.
inline bool UpdatingGoldens() {
  const char* update = std::getenv("TAVLO_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

inline ::testing::AssertionResult MatchesGolden(const gfx::ImageRGBA& actual,
                                                const std::string& relPath, int tolerance = 6,
                                                double maxBadFraction = 0.001) {
  namespace fs = std::filesystem;
  const fs::path golden = fs::path(TAVLO_SOURCE_DIR) / "tests" / relPath;
  const fs::path outDir = fs::path(TAVLO_TEST_OUTPUT_DIR);
  const std::string stem = golden.stem().string();
  if (const char* shots = std::getenv("TAVLO_KERNEL_SHOTS"); shots && *shots) {
    std::string flat = relPath;
    std::replace(flat.begin(), flat.end(), '/', '_');
    const fs::path dir = fs::path(shots) / gfx::DefaultKernels().name;
    fs::create_directories(dir);
    if (auto st = gfx::WritePng((dir / flat).string(), actual); !st.ok())
      return ::testing::AssertionFailure() << st.message();
  }
  if (UpdatingGoldens()) {
    fs::create_directories(golden.parent_path());
    if (auto st = gfx::WritePng(golden.string(), actual); !st.ok())
      return ::testing::AssertionFailure() << st.message();
    return ::testing::AssertionSuccess();
  }
  fs::create_directories(outDir);
  const std::string actualPath = (outDir / (stem + ".actual.png")).string();
  auto expected = gfx::ReadPng(golden.string());
  if (!expected.ok()) {
    (void)gfx::WritePng(actualPath, actual);
    return ::testing::AssertionFailure()
           << "no golden image " << golden << " (" << expected.error() << "); the actual image is "
           << actualPath << "; run with TAVLO_UPDATE_GOLDEN=1 to store it";
  }
  const gfx::ImageRGBA& exp = expected.value();
  if (exp.width != actual.width || exp.height != actual.height) {
    (void)gfx::WritePng(actualPath, actual);
    return ::testing::AssertionFailure()
           << "size " << actual.width << "x" << actual.height << " differs from the golden "
           << exp.width << "x" << exp.height << "; actual image: " << actualPath;
  }
  gfx::ImageRGBA diff{actual.width, actual.height, std::vector<uint8_t>(actual.rgba.size(), 0)};
  size_t bad = 0;
  int worst = 0;
  for (size_t i = 0; i < actual.rgba.size(); i += 4) {
    int d = 0;
    for (size_t c = 0; c < 4; ++c) d = std::max(d, std::abs(actual.rgba[i + c] - exp.rgba[i + c]));
    worst = std::max(worst, d);
    if (d > tolerance) ++bad;
    const uint8_t v = static_cast<uint8_t>(std::min(255, d * 4));
    diff.rgba[i] = v;
    diff.rgba[i + 1] = d > tolerance ? 0 : v;
    diff.rgba[i + 2] = d > tolerance ? 0 : v;
    diff.rgba[i + 3] = 255;
  }
  const size_t pixels = actual.rgba.size() / 4;
  if (static_cast<double>(bad) <= maxBadFraction * static_cast<double>(pixels))
    return ::testing::AssertionSuccess();
  const std::string diffPath = (outDir / (stem + ".diff.png")).string();
  (void)gfx::WritePng(actualPath, actual);
  (void)gfx::WritePng(diffPath, diff);
  return ::testing::AssertionFailure()
         << bad << " of " << pixels << " pixels differ from " << golden << " by more than "
         << tolerance << " (worst " << worst << "); actual: " << actualPath
         << ", difference: " << diffPath;
}

inline gfx::ImageRGBA BlankImage(int w, int h, uint32_t rgba = 0xFF000000u) {
  gfx::ImageRGBA img{w, h,
                     std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4)};
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    for (size_t c = 0; c < 4; ++c) img.rgba[i + c] = static_cast<uint8_t>(rgba >> (8 * c));
  return img;
}

// Bytes R, G, B, A of one pixel as 0xAABBGGRR.
inline uint32_t PixelAt(const gfx::ImageRGBA& img, int x, int y) {
  const uint8_t* p =
      img.rgba.data() +
      (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace tavlo::testing
