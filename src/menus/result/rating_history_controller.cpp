/*
 * Turns the profile's stored ratings into chart points, one per entry with its index as x, under a
 * vertical axis that ends on whole steps. Redraw rebuilds the points and the axis together, while
 * AddPoint appends one point to what the chart already holds and leaves the axis range and its
 * labels as they were.
 */
#include "menus/result/rating_history_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/line_chart.h"
#include "engine/ui/text.h"
#include "profile/user_data_manager.h"

namespace tavlo {

void RatingHistoryController::Redraw() {
  ui::LineChart* chart = _series.Get();
  UserDataManager* data = UserDataManager::Instance();
  const UserProfile* profile = data ? data->Profile() : nullptr;
  if (!chart || !profile) return;
  std::vector<Vec2> points;
  for (size_t j = 0; j < profile->ratingHistory.size(); ++j)
    points.push_back({static_cast<float>(j), static_cast<float>(profile->ratingHistory[j])});
  // An empty history stands at the player's rating; a flat one (the rating never changes
  // offline) still gets one step of axis above its line.
  float lo = static_cast<float>(profile->rating), hi = lo;
  if (!points.empty()) {
    const auto [a, b] =
        std::minmax_element(points.begin(), points.end(), [](Vec2 p, Vec2 q) { return p.y < q.y; });
    lo = a->y;
    hi = b->y;
  }
  const float step = _graphDivision > 0.0f ? _graphDivision : 150.0f;
  // Rounding outwards keeps the ratings inside the axis: with a step of 150, ratings from 1010 to
  // 1240 give an axis from 900 to 1350.
  const float low = std::floor(lo / step) * step;
  float high = std::ceil(hi / step) * step;
  if (high <= low) high = low + step;
  chart->SetPoints(std::move(points));
  chart->SetVerticalRange(low, high);
  chart->DataChanged();
  if (ui::Text* t = _axisLow.Get()) t->text = std::to_string(static_cast<int>(low));
  if (ui::Text* t = _axisHigh.Get()) t->text = std::to_string(static_cast<int>(high));
}

Routine RatingHistoryController::AddPoint(float rating) {
  ui::LineChart* chart = _series.Get();
  if (!chart) co_return;
  std::vector<Vec2> points = chart->Points();
  // The x value is the count before the push, so the new point carries on the index sequence.
  points.push_back({static_cast<float>(points.size()), rating});
  const float seconds = chart->animationSeconds;
  chart->SetPoints(std::move(points));
  chart->DataChanged();
  co_await WaitRealSeconds{seconds};
}

}  // namespace tavlo
