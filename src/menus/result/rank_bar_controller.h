#pragma once
// RankBarController: the rating bar between the player's band and the next one, and the
// count of the rating up or down after a match, with the rank ladder popup at each change
// of band.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "menus/screen_messages.h"

namespace tavlo {

class AudioSource;
class Node;
class PopupRankController;
struct Rank;
namespace ui {
class Picture;
class Text;
}  // namespace ui

class RankBarController : public Component, public ScreenMessages {
 public:
  Handle<ui::Picture> _currentRankIcon;
  Handle<ui::Text> _currentRankName;
  Handle<ui::Text> _currentRankRating;
  Handle<ui::Picture> _nextRankIcon;
  Handle<ui::Text> _nextRankName;
  Handle<ui::Text> _nextRankRating;
  Handle<ui::Text> _currentRating;
  Handle<ui::Picture> _slider;     // its fill amount is the bar, 0 to 1
  Handle<ui::Picture> _sliderBar;  // takes the band's colour
  Handle<Node> _ratingUpAnimation;
  Handle<ui::Text> _animRatingDiff;
  Handle<Node> _ratingDownAnimation;
  Handle<ui::Text> _animRatingDownDiff;
  Handle<PopupRankController> _rankController;
  Handle<AudioSource> _rankChange;
  bool _skip = false;

  void OnEnterMenu() override;
  void Skip() { _skip = true; }
  void Refresh(int rating);
  Routine PlayRatingUp(int oldRating);

  int ShownRating() const { return _shownRating; }
  float SliderValue() const;

 private:
  int _shownRating = 0;
};

// The rating a band starts at as the bar shows it: one above the band below's top, and
// for the lowest band its own lower bound, kept at 0 or above when the band reaches that.
int BandStart(int rankIndex);

}  // namespace tavlo
