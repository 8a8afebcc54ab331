// The board for every kind of colour vision: each skin set's two side colours, the
// pieces' own colours, the sides' rings, traces and pulses and the ready mark, through
// simulations of deuteranopia, protanopia and tritanopia (full strength), must still be
// told apart by a colour difference (CIE 1976) of at least kMinDelta.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/art/piece_art.h"
#include "content/content_loader.h"
#include "match/view/side_looks.h"

namespace tavlo::testing {
namespace {

// Differences below about 10 are hard to see at a glance on a small screen.
constexpr float kMinDelta = 20.0f;

struct Simulation {
  const char* name;
  float m[3][3];  // on linear RGB
};
// The full-strength matrices of Machado, Oliveira and Fernandes (2009).
constexpr Simulation kSimulations[] = {
    {"deuteranopia",
     {{0.367322f, 0.860646f, -0.227968f},
      {0.280085f, 0.672501f, 0.047413f},
      {-0.011820f, 0.042940f, 0.968881f}}},
    {"protanopia",
     {{0.152286f, 1.052583f, -0.204868f},
      {0.114503f, 0.786281f, 0.099216f},
      {-0.003882f, -0.048116f, 1.051998f}}},
    {"tritanopia",
     {{1.255528f, -0.076749f, -0.178779f},
      {-0.078411f, 0.930809f, 0.147602f},
      {0.004733f, 0.691367f, 0.303900f}}},
};

float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
  c = std::fmin(std::fmax(c, 0.0f), 1.0f);
  return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

Color Simulate(Color c, const Simulation& s) {
  const float l[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  float o[3];
  for (int i = 0; i < 3; ++i) o[i] = s.m[i][0] * l[0] + s.m[i][1] * l[1] + s.m[i][2] * l[2];
  return {ToSrgb(o[0]), ToSrgb(o[1]), ToSrgb(o[2]), c.a};
}

struct Lab {
  float l, a, b;
};
Lab ToLab(Color c) {
  const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}
float Delta(Color a, Color b) {
  const Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

struct Pair {
  std::string what;
  Color a, b;
};

TEST(ColourVision, SidesAndTheReadyStateStayApartForEveryKindOfColourVision) {
  const auto loaded = LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content");
  ASSERT_TRUE(loaded.content);
  std::vector<Pair> pairs;
  for (const auto& set : loaded.content->skinSets) {
    ASSERT_TRUE(set->SkinHome && set->SkinAway) << set->Id;
    pairs.push_back({set->Id + ": the sides' main colours", set->SkinHome->MainColor,
                     set->SkinAway->MainColor});
    pairs.push_back({set->Id + ": the sides' army colours", set->SkinHome->ArmyColor,
                     set->SkinAway->ArmyColor});
  }
  ASSERT_GE(pairs.size(), 6u);  // every shipped set
  pairs.push_back({"the pieces", art::WhiteSkin().fill, art::BlackSkin().fill});
  // Rings, traces and pulses of the two sides.
  pairs.push_back({"the sides' rings", side_looks::kWhite, side_looks::kBlack});
  pairs.push_back({"ready mark and white's ring", side_looks::kReadyDisc, side_looks::kWhite});
  pairs.push_back({"ready mark and black's ring", side_looks::kReadyDisc, side_looks::kBlack});
  pairs.push_back({"the ready mark's check", side_looks::kReadyDisc, side_looks::kReadyInk});
  for (const Simulation& s : kSimulations)
    for (const Pair& p : pairs) {
      SCOPED_TRACE(std::string(s.name) + ", " + p.what);
      EXPECT_GE(Delta(Simulate(p.a, s), Simulate(p.b, s)), kMinDelta);
    }
}

}  // namespace
}  // namespace tavlo::testing
