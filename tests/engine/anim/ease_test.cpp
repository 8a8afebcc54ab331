/*
 * Checks the easing curves as plain functions from time to progress. One test applies the same
 * end-point, clamping and name rules to the whole list of curves, one compares single points with
 * values worked out by hand, and one samples curves finely to find how far they overshoot.
 */
#include "engine/anim/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavlo {
namespace {

// The list is kept by hand, so a new curve must be added here to be covered by the common rules.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,     Ease::OutQuad,      Ease::InOutQuad,
                         Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuint,
                         Ease::OutQuint,  Ease::InOutQuint, Ease::InCirc,       Ease::OutCirc,
                         Ease::InOutCirc, Ease::InBack,     Ease::OutBack,      Ease::InOutBack,
                         Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
                         Ease::OutBounce, Ease::InOutBounce};

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5f);
    // Outside the range the result must be exact, not just near. NaN needs its own care, as it
    // fails both t < 0 and t > 1.
    EXPECT_EQ(Evaluate(e, -3.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 7.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Close to the ends the curve is close to them too: nothing jumps at the start or end.
    EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
    // The tolerance fits the steepest circular ends: OutCirc at 0.0001 is already about
    // sqrt(0.0002) = 0.014.
    EXPECT_NEAR(Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_EQ(EaseFromName("outback"), std::nullopt);
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked by hand: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, OutQuint at 0.5 is 1 - 0.5^5 =
  // 0.96875. OutBounce first touches the end at 1 / 2.75, and OutBack mirrors InBack, hence 1 +
  // 0.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
  }
}

TEST(Ease, ShapesOfTheOvershootingAndBouncingCurves) {
  // Starting from 0 hides nothing, because these curves pass through 0 at t = 0.
  float backMax = 0, elasticMax = 0, inBackMin = 0, bounceMax = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    backMax = std::max(backMax, Evaluate(Ease::OutBack, t));
    elasticMax = std::max(elasticMax, Evaluate(Ease::OutElastic, t));
    inBackMin = std::min(inBackMin, Evaluate(Ease::InBack, t));
    bounceMax = std::max(bounceMax, Evaluate(Ease::OutBounce, t));
    // In-out curves are symmetric about the middle.
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuint, Ease::InOutCirc,
                   Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
      EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-4f) << EaseName(e) << " " << t;
  }
  EXPECT_NEAR(backMax, 1.1f, 0.01f);  // a slight overshoot
  EXPECT_GT(elasticMax, 1.2f);
  EXPECT_LT(inBackMin, -0.09f);
  EXPECT_LE(bounceMax, 1.0f + 1e-6f);  // bounces never pass the end
}

}  // namespace
}  // namespace tavlo
