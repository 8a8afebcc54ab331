#pragma once
// RatingHistoryController: the chart of the player's recent ratings, oldest first. Its
// vertical axis runs between whole steps of `_graphDivision` around the ratings.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "menus/screen_messages.h"

namespace tavlo {

class Node;
namespace ui {
class LineChart;
class ScrollView;
class Text;
}  // namespace ui

class RatingHistoryController : public Component, public ScreenMessages {
 public:
  Handle<ui::LineChart> _series;
  Handle<Node> _axis;
  Handle<ui::ScrollView> _scrollRect;  // not used
  float _graphDivision = 150.0f;
  // The axis's two ends, written out.
  Handle<ui::Text> _axisLow;
  Handle<ui::Text> _axisHigh;

  void OnEnterMenu() override { Redraw(); }
  void Redraw();
  Routine AddPoint(float rating);
};

}  // namespace tavlo
