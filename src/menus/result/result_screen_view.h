#pragma once
// ResultScreenView: what the last match gained, played step by step: the experience
// filling the level ring (with the level-up), the rating counted on the rank bar, then the
// pawns and items won as reward tiles; then back to the story map or the main menu. A tap
// skips the step that plays. Leaving the screen any other way (the back key) ends the
// steps there: the record is reset and nothing navigates later.
#include <string>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "menus/screen_messages.h"

namespace tavlo {

class Animation;
class Node;
class RankBarController;
class ResultHolder;
namespace ui {
class Picture;
class Text;
}  // namespace ui

class ResultScreenView : public Component, public ScreenMessages {
 public:
  Handle<Node> root;
  Handle<ui::Text> _xpGain;
  Handle<ui::Picture> _xpRadial;
  Handle<ui::Text> _levelText;
  Handle<Animation> _xpAnimation;
  Handle<Animation> _rankAnimation;
  Handle<Animation> _rewardAnimation;
  float _delayBetweenAnim = 1.0f;
  float _delayAfterRankAndReward = 3.0f;
  Handle<Node> _rewardRoot;
  std::string _rewardTemplate;      // object template of a pawn tile
  std::string _rewardTemplateItem;  // object template of an item tile
  float _xpSpeed = 1.0f;
  Handle<RankBarController> _rankBarController;
  bool IsShown = false;

  void OnEnterMenu() override;
  void OnQuitMenu() override;
  void Skip();
  void Close();
  static void SampleFirstFrame(Animation* animation, const std::string& clipName);
  static void SampleLastFrame(Animation* animation, const std::string& clipName);

  // The outcome the record held when the screen was entered.
  GameResultStatus ShownStatus() const { return _status; }
  bool Running() const;

 protected:
  void Enabled() override;

 private:
  ResultHolder* Record() const;
  Routine ShowAndReturn();
  Routine ShowResultSteps();
  Routine PlayXpIncrease(int xpDifference);
  Routine PlayLevelUp();
  Routine PlayRatingIncrease(int ratingDifference);
  Routine SkipOrWait(float seconds);
  Routine WaitFor(Animation* animation, std::string clip, bool skippable);
  void AddRewardTiles(int pawns);
  void SetRing(float fill);

  bool _skip = false;
  bool _navigated = false;
  GameResultStatus _status = GameResultStatus::none;
  float _fill = 0.0f;
  RoutineId _run = 0;
};

}  // namespace tavlo
