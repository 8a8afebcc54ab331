// The line chart's axes and draw-in, and the scroll view's normalised position.
#include <gtest/gtest.h>

#include "engine/ui/line_chart.h"
#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

namespace tavlo::ui {
namespace {

TEST(LineChart, MapsPointsOntoItsAxesAndDrawsInOverItsTime) {
  UiFixture f;
  Node* n = f.root->AddChild("chart");
  n->rect.size = {400, 200};
  auto& chart = n->AddComponent<LineChart>();
  chart.SetPoints({{0, 1000}, {1, 1100}, {4, 1300}});
  chart.SetVerticalRange(1050, 1350);
  const gfx::RectF r{-200, -100, 400, 200};
  // The x axis spans the points, 0 to 4, and the y axis the range set above, so their low ends
  // meet at the rectangle's bottom left corner.
  EXPECT_EQ(chart.ToLocal({0, 1050}, r), (Vec2{-200, -100}));
  EXPECT_EQ(chart.ToLocal({4, 1350}, r), (Vec2{200, 100}));
  EXPECT_EQ(chart.ToLocal({2, 1000}, r), (Vec2{0, -100})) << "below the axis: on it";

  // A flat or turned range, and a single point, still give a finite chart.
  chart.SetVerticalRange(1200, 1200);
  // An upper bound equal to the lower one is moved up by 1, which keeps the division by the
  // range's height finite.
  EXPECT_EQ(chart.YMax(), 1201.0f);
  chart.SetPoints({{0, 1200}});
  EXPECT_EQ(chart.ToLocal({0, 1200}, r).x, -200.0f);

  chart.animationSeconds = 0.5f;
  chart.DataChanged();
  EXPECT_EQ(chart.Progress(), 0.0f);
  f.runner.StepSeconds(0.25);
  // At 30 frames per second a quarter second is seven or eight steps, a progress of 0.47 or 0.53,
  // hence the tolerance.
  EXPECT_NEAR(chart.Progress(), 0.5f, 0.07f);
  f.runner.StepSeconds(0.5);
  EXPECT_EQ(chart.Progress(), 1.0f);
}

TEST(ScrollView, TheVerticalNormalisedPositionRunsFromTheBottomEdgeToTheTopEdge) {
  UiFixture f;
  Node* view = f.Box(f.root, "view", {0, 0}, {560, 500});
  auto& sv = view->AddComponent<ScrollView>();
  Node* content = view->AddChild("content");
  // With anchor and pivot both at the bottom, localPosition.y is the height of the content's
  // bottom edge above the view's.
  content->rect.anchorMin = content->rect.anchorMax = {0.5f, 0.0f};
  content->rect.pivot = {0.5f, 0.0f};
  content->rect.size = {560, 1500};
  sv.content = content;
  f.runner.Step();
  sv.SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(content->localPosition.y, 0.0f) << "the content's bottom on the view's";
  sv.SetVerticalNormalizedPosition(1.0f);
  // The content is 1500 tall in a view of 500, so the whole travel is 1000.
  EXPECT_FLOAT_EQ(content->localPosition.y, -1000.0f) << "its top on the view's";
  sv.SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(sv.VerticalNormalizedPosition(), 0.25f);
  sv.SetVerticalNormalizedPosition(7.0f);
  EXPECT_FLOAT_EQ(sv.VerticalNormalizedPosition(), 1.0f) << "kept in the content";

  content->rect.size.y = 300;  // shorter than the view: rests at the top
  sv.SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(sv.VerticalNormalizedPosition(), 1.0f);
  // Aligning the tops lifts the short content by 500 - 300 = 200.
  EXPECT_FLOAT_EQ(content->localPosition.y, 200.0f);
}

}  // namespace
}  // namespace tavlo::ui
