// Every golden picture drawn with each raster kernel set this processor runs must equal
// the one the scalar set drew, within the golden tolerance. The pictures come from the
// golden test programs run once per set with TAVLO_KERNEL_SHOTS (see TavloTargets.cmake),
// so a golden picture added anywhere is compared here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/gfx/png.h"
#include "engine/gfx/raster_kernels.h"

namespace tavlo::gfx {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Pictures(const fs::path& dir) {
  std::set<std::string> out;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".png") out.insert(e.path().filename().string());
  return out;
}

TEST(KernelShots, EverySetDrawsEveryGoldenPictureAsTheScalarSetDoes) {
  const char* env = std::getenv("TAVLO_KERNEL_SHOTS");
  ASSERT_TRUE(env && *env) << "run through ctest: TAVLO_KERNEL_SHOTS names the pictures' folder";
  const fs::path root(env);
  const std::set<std::string> reference = Pictures(root / "scalar");
  ASSERT_FALSE(reference.empty()) << "the scalar set drew no golden picture in " << root;
  constexpr int kTolerance = 6;  // as MatchesGolden's
  constexpr double kMaxBadFraction = 0.001;
  for (const RasterKernels* k : SupportedKernels()) {
    if (k->set == InstructionSet::Scalar) continue;
    SCOPED_TRACE(k->name);
    const fs::path dir = root / k->name;
    EXPECT_EQ(Pictures(dir), reference) << "the " << k->name << " set drew other pictures";
    for (const std::string& name : reference) {
      auto a = ReadPng((root / "scalar" / name).string());
      auto b = ReadPng((dir / name).string());
      ASSERT_TRUE(a.ok() && b.ok()) << name;
      ASSERT_EQ(a.value().width, b.value().width) << name;
      ASSERT_EQ(a.value().height, b.value().height) << name;
      const auto& pa = a.value().rgba;
      const auto& pb = b.value().rgba;
      size_t bad = 0;
      int worst = 0;
      for (size_t i = 0; i < pa.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 4; ++c) d = std::max(d, std::abs(pa[i + c] - pb[i + c]));
        worst = std::max(worst, d);
        if (d > kTolerance) ++bad;
      }
      EXPECT_LE(static_cast<double>(bad), kMaxBadFraction * static_cast<double>(pa.size() / 4))
          << name << ": " << bad << " pixels differ by more than " << kTolerance;
      std::printf("%s %s: worst difference %d\n", k->name, name.c_str(), worst);
    }
  }
}

}  // namespace
}  // namespace tavlo::gfx
