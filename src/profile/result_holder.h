/*
 * Keeps a match outcome as a status beside the gains that go with it. In the shown flow
 * UserDataManager::WinGame stores the differences and new items, and LoseGame stores only the
 * losing status. The setters overwrite and do not add up, so values from an earlier match stay
 * until they are set again or Reset clears them. The status can also be taken once, which leaves
 * the gains in place.
 */
#pragma once
// ResultHolder: the outcome of the last match and what it gained, for the result screen.
// It sits on a scene object that survives the change from the match to the menu.
#include <string>
#include <vector>

#include "content/types.h"
#include "engine/core/component.h"

namespace tavlo {

class ResultHolder : public Component {
 public:
  void SaveResult(bool winLastGame) {
    _status = winLastGame ? GameResultStatus::Win : GameResultStatus::Lose;
  }
  GameResultStatus GetLastResult() const { return _status; }
  // Hands the status over and clears it in the same step, so a second call gives none and the same
  // match is not acted on twice. GetLastResult reads it without clearing.
  GameResultStatus GetAndConsumeLastResult() {
    GameResultStatus s = _status;
    _status = GameResultStatus::none;
    return s;
  }
  void Reset() {
    _status = GameResultStatus::none;
    _xpDifference = _ratingDifference = _levelDifference = _pawnDifference = 0;
    _opponentName.clear();
    _opponentFBPic.clear();
    _newItems.clear();
    IsStoryMode = false;
  }
  void SetStatus(GameResultStatus s) { _status = s; }

  int XpDifference() const { return _xpDifference; }
  void SetXpDifference(int v) { _xpDifference = v; }
  int RatingDifference() const { return _ratingDifference; }
  void SetRatingDifference(int v) { _ratingDifference = v; }
  int LevelDifference() const { return _levelDifference; }
  void SetLevelDifference(int v) { _levelDifference = v; }
  int PawnDifference() const { return _pawnDifference; }
  void SetPawnDifference(int v) { _pawnDifference = v; }
  const std::string& OpponentName() const { return _opponentName; }
  void SetOpponentName(std::string v) { _opponentName = std::move(v); }
  const std::string& OpponentFBPic() const { return _opponentFBPic; }
  void SetOpponentFBPic(std::string v) { _opponentFBPic = std::move(v); }
  const std::vector<std::string>& NewItems() const { return _newItems; }
  void SetNewItems(std::vector<std::string> v) { _newItems = std::move(v); }
  bool BeginnerTutoAnim() const { return _beginnerTutoAnim; }
  void SetBeginnerTutoAnim(bool v) { _beginnerTutoAnim = v; }
  // True when the result screen has something to show.
  bool HasGains() const {
    // Tests for a difference from zero, not for a rise, so a rating change of -12 also counts. The
    // status, the opponent and the story flag play no part.
    return _xpDifference != 0 || _ratingDifference != 0 || _levelDifference != 0 ||
           _pawnDifference != 0 || !_newItems.empty();
  }

  bool IsStoryMode = false;

 private:
  GameResultStatus _status = GameResultStatus::none;
  int _xpDifference = 0;
  int _ratingDifference = 0;
  int _levelDifference = 0;
  int _pawnDifference = 0;
  std::string _opponentName;
  std::string _opponentFBPic;
  std::vector<std::string> _newItems;
  bool _beginnerTutoAnim = false;
};

}  // namespace tavlo
