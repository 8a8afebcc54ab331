/*
 * Turns the current level record into cards, bars, timer text and outro panel. The longer steps
 * are routines that suspend until a card is dismissed, an animation ends or the outro is answered,
 * so whoever awaits them sets the sequence. They share one blur node, which a card may leave on
 * for a later step to clear. Update runs beside them each frame and takes time and pause state
 * from FlowController, while the level itself is read through GameParameter.
 */
#include "match/flow/in_game_objective_controller.h"

#include <cmath>
#include <cstdio>
#include "match/flow/advert_service.h"

#include "content/game_data_manager.h"
#include "content/localize.h"
#include "content/records.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_round_counter.h"
#include "match/flow/loading_base.h"
#include "match/flow/view_slots.h"
#include "profile/user_data_manager.h"

namespace tavlo {

std::string FormatRoundTime(float seconds) {
  // Written as a negated test so that NaN also becomes zero; a plain less-than test would let it
  // reach the integer casts.
  if (!(seconds > 0.0f)) seconds = 0.0f;
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  // Fractions are dropped, not rounded: 59.9 reads 00:59, and a countdown already reads 00:00
  // during its last second. There is no hours field, so 3600 reads 60:00.
  const int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
  return buf;
}

// Looked up on each call instead of cached, because the level in the parameter can be replaced
// while this controller lives. Callers must handle null.
const LevelData* InGameObjectiveController::Level() const {
  return _parameter ? _parameter->LevelData : nullptr;
}

bool InGameObjectiveController::BlurOn() const {
  return _blur && _blur->activeSelf();
}

void InGameObjectiveController::SetBlur(bool on) {
  if (_blur) _blur->SetActive(on);
}

// The set-up runs on the first enable only; a later enable must not hide an outro or bring back a
// top bar in the middle of a match.
void InGameObjectiveController::Enabled() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  if (_outroRoot) _outroRoot->SetActive(false);
  _parameter = scene().FindObjectOfType<GameParameter>(true);
  const LevelData* level = Level();
  // A scene without a GameParameter counts as offline, the same rule PlayTopBarIn and
  // PlayTopBarOut use to pick their bar.
  const bool offline = !_parameter || _parameter->IsOffline;
  if (level && level->Modifier == LevelModifier::Tutorial) {
    if (_pveTopBar) _pveTopBar->SetActive(false);
    if (_pvpTopBar) _pvpTopBar->SetActive(false);
  } else {
    if (_pveTopBar) _pveTopBar->SetActive(offline);
    if (_pvpTopBar) _pvpTopBar->SetActive(!offline);
  }
  if (_shareBtn) _shareBtn->SetActive(false);
  RefreshGameMode();
}

const std::string& InGameObjectiveController::GetRoundIconTemplate(GameObjective objective) const {
  if (objective == GameObjective::Destruction) return _destructionRoundIcon;
  if (objective == GameObjective::Survival) return _surviveRoundIcon;
  return _captureRoundIcon;
}

// Rebuilds the icons of every round counter in the scene, which discards the wins and colours they
// showed. Call SetWinCount afterwards to put them back.
void InGameObjectiveController::RefreshGameMode() {
  const LevelData* level = Level();
  if (!level) return;
  GameDataManager* gdm = GameDataManager::Instance;
  const std::string name = gdm ? Localize(gdm->GetGameMode(level->objective).Name) : "";
  for (auto& t : _gameGoalText)
    if (t) t->text = name;
  if (_pveTimer) _pveTimer->node().SetActive(level->objective == GameObjective::Survival);
  for (InGameRoundCounter* counter : scene().FindObjectsOfType<InGameRoundCounter>(true))
    counter->SetRoundCount(level->WinCountToFinish, GetRoundIconTemplate(level->objective));
}

// Black's count comes first in the arguments. White's wins go to the local row and black's to the
// remote row, each in that side's skin colour, or a default colour when the skin is not known.
void InGameObjectiveController::SetWinCount(int blackWinCount, int whiteWinCount) {
  // The alarm has to be stopped here because Update returns early while the game is paused and
  // would leave it running between rounds.
  if (_pveTimerAnimator) _pveTimerAnimator->SetBool("CountdownSurvival", false);
  FlowController* flow = FlowController::Instance();
  const Skin* local = flow ? flow->LocalPlayerSkin() : nullptr;
  const Skin* remote = flow ? flow->RemotePlayerSkin() : nullptr;
  if (_pveLocal) _pveLocal->SetWin(whiteWinCount, local ? local->MainColor : Color{});
  if (_pveRemote) _pveRemote->SetWin(blackWinCount, remote ? remote->MainColor : Color{});
}

void InGameObjectiveController::EndGame() {
  if (_pveTimerAnimator) _pveTimerAnimator->SetBool("CountdownSurvival", false);
}

// The two timers differ: the PvP text follows the game timer even during a pause, while the PvE
// text and its alarm freeze.
void InGameObjectiveController::Update() {
  FlowController* flow = FlowController::Instance();
  if (_pvpTimer && _pvpTimer->node().activeInHierarchy() && flow)
    _pvpTimer->text = FormatRoundTime(flow->GameTimer());
  if (!_pveTimer || !_pveTimer->node().activeInHierarchy() || !flow || flow->GamePaused()) return;
  float t = flow->GameTimer();
  const LevelData* level = Level();
  if (level && level->objective == GameObjective::Survival) {
    // Survival counts down. With an objective value of 60 and a game timer of 52.5, 7.5 seconds
    // remain, so the alarm is on and the text reads 00:07. At 60.2 the result is -0.2, which stops
    // the alarm and is clamped to zero.
    t = level->objectiveValue - flow->GameTimer();
    if (t < 0.0f) {
      if (_pveTimerAnimator) _pveTimerAnimator->SetBool("CountdownSurvival", false);
      t = 0.0f;
    } else if (t > 0.0f && t <= 10.0f) {
      if (_pveTimerAnimator) _pveTimerAnimator->SetBool("CountdownSurvival", true);
    }
  }
  _pveTimer->text = FormatRoundTime(t);
}

// Shows one card and finishes when its out clip is done. The blur is set to what this card asks
// for and is not restored at the end, so the next card or the caller has to settle it.
Routine InGameObjectiveController::PlayCard(const IntroCardData* data) {
  if (!data) co_return;
  Node* card = scene().Instantiate(_introCardTemplate, _introRoot ? _introRoot.Get() : &node());
  InGameIntro* intro = card ? card->GetComponentInChildren<InGameIntro>(true) : nullptr;
  if (!intro) {
    // A card that cannot play would wait for ever; skip it and say why.
    log().Error("intro card \"" + data->Name + "\": the card template \"" + _introCardTemplate +
                "\" is missing or has no InGameIntro");
    if (card) scene().Destroy(card);
    co_return;
  }
  intro->Configure(*data);
  SetBlur(intro->UseBlur());
  // The card may be destroyed by something else during the wait, so it is held by handle and
  // checked again before it is destroyed here.
  Handle<Node> cardHandle(card);
  _currentCard = intro;
  // The card's routine is a child of this one, so it ends with the controller.
  co_await intro->Play();
  _currentCard.Reset();
  if (cardHandle) scene().Destroy(cardHandle.Get());
}

// The level's own intro list acts as a switch: if it is empty, nothing plays, even when the caller
// passes a filled list. The list is read again after each card, so it must stay alive until the
// routine ends.
Routine InGameObjectiveController::ShowIntros(const std::vector<const IntroCardData*>* intros) {
  const LevelData* level = Level();
  if (!level || level->Intros.empty() || !intros) co_return;
  for (size_t i = 0; i < intros->size(); ++i) co_await PlayCard((*intros)[i]);
}

// The level's static objects are in place before the loading screen is stopped, so the player does
// not see them being swapped. The cards come next, and the top bar enters last.
Routine InGameObjectiveController::PlayIntro(const std::vector<const IntroCardData*>* intros) {
  const LevelData* level = Level();
  if (_staticObjectRoot) {
    // The children are copied to a separate list first, since destroying nodes while walking the
    // parent's own list could invalidate the iteration.
    std::vector<Node*> old;
    for (auto& c : _staticObjectRoot->children()) old.push_back(c.get());
    for (Node* n : old) scene().Destroy(n);
    if (level)
      for (const std::string& t : level->InGameStaticTemplate)
        scene().Instantiate(t, _staticObjectRoot.Get());
  }
  for (auto& img : _introAnimImages)
    if (img) img->node().SetActive(true);
  if (_loading) _loading->StopLoading();

  bool showCards = level != nullptr;
  if (level) {
    UserDataManager* udm = UserDataManager::Instance();
    UserProfile* profile = udm ? udm->Profile() : nullptr;
    if (profile) {
      int& attempts = profile->LevelAttempt[level->Name];
      const int levelIndex = _parameter ? _parameter->LevelIndex : 0;
      // A level below the profile's current one shows no cards. Otherwise they show while the
      // stored count is at most 2: starting from 0, three visits show them and raise the count to
      // 3, and the fourth skips them. The count rises before the cards play, so leaving halfway
      // still uses up a visit. Without a profile they show each time.
      if (levelIndex < profile->CurrentLevel || attempts > 2) {
        showCards = false;
      } else {
        attempts += 1;
      }
    }
  }
  if (showCards) co_await ShowIntros(intros);
  RefreshGameMode();
  // Must follow RefreshGameMode, whose new icons have no win state or colour yet.
  SetWinCount(0, 0);
  PlayTopBarIn();
}

// Shows the objective and modifier cards together, waits for their shared animation, then hides
// them and fills the bottom bar with the same pictures and texts.
Routine InGameObjectiveController::PlayModifiers() {
  SetBlur(true);
  const LevelData* level = Level();
  const size_t k = level ? level->ObjectiveAndModifiers.size() : 0;
  // Only the cards the level fills are shown; a spare card would be an empty panel.
  for (size_t i = k; i < _introAnimImages.size(); ++i)
    if (ImageSlot* img = _introAnimImages[i].Get()) img->node().SetActive(false);
  for (size_t i = 0; i < k && i < _introAnimImages.size(); ++i) {
    // An unassigned slot is skipped without shifting the rest, so picture i always belongs to slot
    // i.
    ImageSlot* img = _introAnimImages[i].Get();
    if (!img) continue;
    img->node().SetActive(true);
    img->sprite = level->ObjectiveAndModifiers[i];
    if (TextSlot* text = img->node().GetComponentInChildren<TextSlot>(true))
      text->text = i < level->ObjectiveAndModifiersText.size()
                       ? Localize(level->ObjectiveAndModifiersText[i])
                       : std::string();
  }
  // A missing clip name or clip skips the card animation instead of reading past the list.
  if (k > 0 && k <= _introAnimList.size() && _objectivesIntro) {
    // The clip is chosen by the number of cards, not by the level: two cards play entry 1. The
    // list therefore has to be ordered by card count, starting with the clip for one card.
    const std::string clip = _introAnimList[k - 1];
    if (_objectivesIntro->GetClip(clip) && _objectivesIntro->Play(clip))
      while (_objectivesIntro->IsPlaying(clip)) co_await NextFrame{};
  }
  SetBlur(false);
  for (auto& img : _introAnimImages)
    if (img) img->node().SetActive(false);
  InitBottomObjectivesView();
}

// Stops at the shorter of the level's list and the bar's slots, so three modifiers on a two-slot
// bar show the first two. A picture without a matching text gets an empty label.
void InGameObjectiveController::InitBottomObjectivesView() {
  const LevelData* level = Level();
  if (!level) return;
  const size_t k = level->ObjectiveAndModifiers.size();
  for (size_t i = 0; i < k && i < _bottomModifiers.size(); ++i) {
    if (ImageSlot* img = _bottomModifiers[i].Get()) {
      img->node().SetActive(true);
      img->sprite = level->ObjectiveAndModifiers[i];
    }
    if (i < _bottomModifiersText.size() && _bottomModifiersText[i])
      _bottomModifiersText[i]->text = i < level->ObjectiveAndModifiersText.size()
                                          ? Localize(level->ObjectiveAndModifiersText[i])
                                          : std::string();
  }
}

void InGameObjectiveController::OnTutoButtonClick() {
  // Only during play: a tap while the cards already show, or once the round is over,
  // must not pause, nor later resume, a match that something else stopped.
  if (const FlowController* flow = FlowController::Instance(); flow && flow->GamePaused()) return;
  // The controller is passed as an argument because a coroutine keeps its parameters in its own
  // frame, whereas captures would die with the temporary lambda at the end of this statement.
  StartRoutine([](InGameObjectiveController* self) -> Routine {
    FlowController* flow = FlowController::Instance();
    // The round number is remembered so that the match is resumed only if the same round is still
    // on when the cards close.
    const int round = flow ? flow->RoundCount() : 0;
    if (flow) flow->Pause(true);
    const LevelData* level = self->Level();
    co_await self->ShowIntros(level ? &level->Intros : nullptr);
    self->SetBlur(false);
    if (FlowController* f = FlowController::Instance(); f && f->RoundCount() == round)
      f->Pause(false);
  }(this));
}

void InGameObjectiveController::ShowDoubleXPAd() {
  AdvertService* adverts = AdvertService::In(scene());
  if (!adverts) {
    log().Info("double xp advert requested; this scene has no adverts");
    return;
  }
  // Doubling the experience is not built: a granted reward is only noted.
  adverts->ShowRewardedVideo(AdvertReason::DoubleXp,
                             [self = Handle<InGameObjectiveController>(this)] {
                               // The reward may arrive after this controller is gone, hence the
                               // handle and the check instead of a raw pointer.
                               if (self)
                                 self->log().Info("double xp reward granted; nothing doubled");
                             });
}

void InGameObjectiveController::PlayTopBarIn() {
  const bool offline = !_parameter || _parameter->IsOffline;
  Node* bar = offline ? _pveTopBar.Get() : _pvpTopBar.Get();
  if (bar)
    if (Animator* anim = bar->GetComponent<Animator>()) anim->SetTrigger("In");
}

void InGameObjectiveController::PlayTopBarOut() {
  const bool offline = !_parameter || _parameter->IsOffline;
  Node* bar = offline ? _pveTopBar.Get() : _pvpTopBar.Get();
  if (bar)
    if (Animator* anim = bar->GetComponent<Animator>()) anim->SetTrigger("Out");
}

// A win first plays the level's outro cards; a loss goes straight to the panel. The routine then
// waits for OnQuitOutro with no time limit, even if no outro panel is assigned.
Routine InGameObjectiveController::PlayOutro(bool lose) {
  PlayTopBarOut();
  const LevelData* level = Level();
  if (!lose && level && !level->Outros.empty()) {
    for (size_t i = 0; i < level->Outros.size(); ++i) co_await PlayCard(level->Outros[i]);
  }
  SetBlur(true);
  // Cleared only after the cards, so a quit signalled during them, or left from an earlier outro,
  // does not close the panel at once.
  _outroQuitFlag = false;
  if (_outroRetry) _outroRetry->SetActive(!(level && level->objective == GameObjective::Tutorial));
  if (_outroRoot) {
    _outroRoot->SetActive(true);
    if (Animator* anim = _outroRoot->GetComponent<Animator>())
      anim->SetTrigger(lose ? "Lose" : "Win");
  }
  _outroWaiting = true;
  while (!_outroQuitFlag) co_await NextFrame{};
  _outroWaiting = false;
  if (_outroRoot)
    if (Animator* anim = _outroRoot->GetComponent<Animator>()) anim->SetTrigger("Out");
  // Leaves time for the out animation, as deactivating the panel straight away would cut it off.
  co_await WaitSeconds{0.75};
  SetBlur(false);
  if (_outroRoot) _outroRoot->SetActive(false);
}

}  // namespace tavlo
