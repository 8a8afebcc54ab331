#pragma once
// InGameObjectiveController: what the player sees of the level's objective: intro cards,
// the objective and modifier cards and the bottom bar, the top bar, the round timer with
// its alarm, the round-win rows and the outro. The match controller drives it.
#include <string>
#include <vector>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Animation;
class Animator;
class GameParameter;
class InGameIntro;
class InGameRoundCounter;
class ImageSlot;
class LoadingBase;
class Node;
class TextSlot;
struct LevelData;
struct IntroCardData;

// 75.4 s reads 01:15; negative times read 00:00.
std::string FormatRoundTime(float seconds);

class InGameObjectiveController : public Component {
 public:
  // Set in the editor.
  Handle<LoadingBase> _loading;
  Handle<Node> _pvpTopBar, _pveTopBar;
  Handle<Node> _shareBtn;
  Handle<Animator> _pveTimerAnimator;
  Handle<TextSlot> _pveTimer, _pvpTimer;
  std::vector<Handle<TextSlot>> _gameGoalText;
  Handle<Node> _introRoot;
  std::string _introCardTemplate = "IntroCard";  // a card, filled from the card data
  Handle<Node> _staticObjectRoot;
  Handle<Animation> _objectivesIntro;
  std::vector<std::string> _introAnimList;
  std::vector<Handle<ImageSlot>> _introAnimImages;
  std::vector<Handle<ImageSlot>> _bottomModifiers;
  std::vector<Handle<TextSlot>> _bottomModifiersText;
  std::string _captureRoundIcon, _destructionRoundIcon, _surviveRoundIcon;
  Handle<InGameRoundCounter> _pveLocal, _pveRemote, _pvpLocal, _pvpRemote;
  Handle<Node> _outroRoot;
  Handle<Node> _blur;  // shown while the background is blurred
  Handle<Node> _tutoButton;
  Handle<Node> _outroRetry;  // the outro's retry control; a tutorial's outro has none

  void RefreshGameMode();
  const std::string& GetRoundIconTemplate(GameObjective objective) const;
  void InitBottomObjectivesView();
  void OnTutoButtonClick();
  // The card lists are the content's, which outlives the match; they are passed by
  // address since a routine's by-value list argument is not safe with every compiler.
  // None plays no card.
  Routine ShowIntros(const std::vector<const IntroCardData*>* intros);
  Routine PlayIntro(const std::vector<const IntroCardData*>* intros);
  Routine PlayModifiers();
  void SetWinCount(int blackWinCount, int whiteWinCount);
  void OnQuitOutro() { _outroQuitFlag = true; }
  void ShowDoubleXPAd();
  void PlayTopBarIn();
  void PlayTopBarOut();
  Routine PlayOutro(bool lose);
  void EndGame();
  Node* TutoButton() const { return _tutoButton.Get(); }
  // The outro panel is up and waiting for the player's continue or retry.
  bool IsOutroWaiting() const { return _outroWaiting; }
  bool BlurOn() const;
  // The intro or outro card on screen, if any.
  InGameIntro* CurrentCard() const { return _currentCard.Get(); }

 protected:
  void Enabled() override;
  void Update() override;

 private:
  const LevelData* Level() const;
  void SetBlur(bool on);
  Routine PlayCard(const IntroCardData* data);

  Handle<GameParameter> _parameter;
  Handle<InGameIntro> _currentCard;
  bool _outroQuitFlag = false;
  bool _outroWaiting = false;
  bool _enabledOnce = false;
};

}  // namespace tavlo
