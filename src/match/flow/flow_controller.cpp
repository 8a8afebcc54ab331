#include "match/flow/flow_controller.h"

#include "content/game_data_manager.h"
#include "content/localize.h"
#include "content/records.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "match/flow/advert_service.h"
#include "match/flow/countdown.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/loading_base.h"
#include "match/flow/match_hooks.h"
#include "match/flow/next_round_animation.h"
#include "match/flow/tavlo_photon_manager.h"
#include "match/flow/undo_script.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/sides/move_input.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"
#include "match/view/view_settings.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"

namespace tavlo {
namespace {

const char* TrueFalse(bool v) {
  return v ? "True" : "False";
}

bool IsRateAppLevel(int index) {
  return index == 7 || index == 15 || index == 31 || index == 47;
}

}  // namespace

void FlowController::Created() {
  _logicTimeScale = 1.0f;
  _logicScaledTime = 0.0;
  if (!instance_) instance_ = this;
  _gamePaused = true;
  ShowInputBlocker(true);
  _gameObjectiveController = node().GetComponent<InGameObjectiveController>();
}

void FlowController::Destroyed() {
  if (ui::EventSystem* events = _events.Get()) events->dragThreshold = _treshold;
  // The rest of the game takes one finger at a time.
  if (_multiTouch)
    if (auto* device = scene().Service<DeviceServices>()) device->SetMultiTouch(false);
  if (instance_ == this) instance_ = nullptr;
}

GameObjective FlowController::Objective() const {
  const LevelData* level = Level();
  return level ? level->objective : GameObjective::TakeKing;
}

bool FlowController::TutorialModifier() const {
  const LevelData* level = Level();
  return level && level->Modifier == LevelModifier::Tutorial;
}

const LevelData* FlowController::Level() const {
  return _parameter ? _parameter->LevelData : nullptr;
}

bool FlowController::TwoPlayers() const {
  return _parameter && _parameter->TwoPlayers;
}

bool FlowController::Online() const {
  return _parameter && _parameter->Online;
}

SideControl FlowController::ControlOf(bool white) const {
  if (Online())
    return white == _parameter->OnlineWhite ? SideControl::LocalInput : SideControl::Network;
  return white || TwoPlayers() ? SideControl::LocalInput : SideControl::Computer;
}

Player* FlowController::LocalPlayer() {
  if (!_localPlayer)
    for (auto& p : _players)
      if (p && p->IsWhite()) {
        _localPlayer = p;
        break;
      }
  return _localPlayer.Get();
}

Player* FlowController::RemotePlayer() {
  if (!_remotePlayer)
    for (auto& p : _players)
      if (p && !p->IsWhite()) {
        _remotePlayer = p;
        break;
      }
  return _remotePlayer.Get();
}

void FlowController::ShowInputBlocker(bool show) {
  if (_inputBlocker) _inputBlocker->SetActive(show);
}

void FlowController::ShowInPlayObjects(bool show) {
  for (auto& n : _activateOnlyInPlay)
    if (n) n->SetActive(show);
}

void FlowController::SetTutoButton(bool show) {
  if (_gameObjectiveController && _gameObjectiveController->TutoButton())
    _gameObjectiveController->TutoButton()->SetActive(show);
}

void FlowController::Enabled() {
  // The match starts on the first enabling only; a later re-enable is not a new match.
  if (_started) return;
  _started = true;

  // During a match the drag threshold follows the board's cells (see Update); the
  // toolkit's own threshold comes back when the match ends.
  if (auto* events = scene().FindObjectOfType<ui::EventSystem>(true)) {
    _treshold = events->dragThreshold;
    _events = events;
    UpdateDragThreshold();
  }
  _board = scene().FindObjectOfType<Board>(true);
  _parameter = scene().FindObjectOfType<GameParameter>(true);
  // Two players need a finger each, and more: the screen follows every finger.
  if (TwoPlayers())
    if (auto* device = scene().Service<DeviceServices>()) {
      device->SetMultiTouch(true);
      _multiTouch = true;
    }
  if (!_parameter)
    log().Error("FlowController: no GameParameter in the scene; playing without a level");
  if (_loading) _loading->StartLoading(Localize("txt_waitingforopponent"), false);

  // A fresh result record for this match, on the node that survives the scene change.
  if (ResultHolder* old = scene().FindObjectOfType<ResultHolder>(true)) {
    Node& holderNode = old->node();
    scene().Destroy(old);
    ResultHolder& fresh = holderNode.AddComponent<ResultHolder>();
    fresh.IsStoryMode = _parameter && _parameter->IsStoryMode;
  }

  const LevelData* level = Level();
  if (level) {
    _winCountToFinish = level->WinCountToFinish;
    if (!level->Background.empty())
      scene().Instantiate(level->Background, _backgroundRoot ? _backgroundRoot.Get() : nullptr);
    if (!level->ModifierTemplate.empty()) scene().Instantiate(level->ModifierTemplate, nullptr);
  }

  _players.clear();
  for (int i = 0; i < 2; ++i) {
    Node* sideNode = nullptr;
    {
      Scene::BuildBatch batch(scene());
      sideNode = scene().Instantiate(_playerTemplate, nullptr);
      if (Player* p = sideNode ? sideNode->GetComponent<Player>() : nullptr) {
        p->SetWhite(i == 0);
        p->SetControl(ControlOf(i == 0));
        _players.push_back(p);
      }
    }
    if (!sideNode)
      log().Error("FlowController: no side template named \"" + _playerTemplate + "\"");
  }

  if (ResultHolder* holder = scene().FindObjectOfType<ResultHolder>(true)) {
    holder->SetOpponentFBPic("");
    holder->SetOpponentName("Bob the bot");
  }
  // The tutorial's black side is scripted: no opponent moves it.
  if (level && level->AITemplate && level->objective != GameObjective::Tutorial && !TwoPlayers() &&
      !Online() && !_opponentTemplate.empty() && scene().templates().Has(_opponentTemplate))
    scene().Instantiate(_opponentTemplate, nullptr);
  if (_parameter && _parameter->IsFake)
    if (UserDataManager* udm = UserDataManager::Instance()) udm->StartGame();

  StartRoutine(WaitForPlayers());
}

Routine FlowController::WaitForPlayers() {
  // Sides set themselves up in their first frame; one that has not after this long never
  // will (a broken scene or template), and the player is taken back instead of waiting.
  constexpr double kSetUpLimitSeconds = 10.0;
  const double giveUpAt = time().unscaledTime + kSetUpLimitSeconds;
  auto bothReady = [this] {
    if (_players.size() != 2) return false;
    for (auto& p : _players)
      if (!p || !p->IsInit) return false;
    return true;
  };
  while (!bothReady()) {
    auto found = scene().FindObjectsOfType<Player>(true);
    if (found.size() == 2 && _players.size() != 2) {
      _players.clear();
      for (Player* p : found) _players.push_back(p);
      _localPlayer.Reset();
      _remotePlayer.Reset();
    }
    if (time().unscaledTime > giveUpAt) {
      log().Error("FlowController: the two sides were not set up after " +
                  std::to_string(static_cast<int>(kSetUpLimitSeconds)) + " s; leaving the match");
      if (TavloPhotonManager* launcher = TavloPhotonManager::Instance())
        launcher->QuitGame();
      else
        scene().LoadScene(kMenuSceneName);
      co_return;
    }
    co_await NextFrame{};
  }
  for (auto& p : _players)
    if (p) p->UpdateKingView();

  const LevelData* level = Level();
  if (GameDataManager* gdm = GameDataManager::Instance)
    if (const SkinSet* set = gdm->GetCurrentSkinSet()) _localPlayerSkin = set->SkinHome;
  _remotePlayerSkin = level ? level->AISkin : nullptr;
  if (Player* black = RemotePlayer(); black && TwoPlayers() && black->CurrentSkin())
    _remotePlayerSkin = black->CurrentSkin();

  for (auto& p : _players)
    if (p) p->PlacePieces();
  co_await WaitSeconds{2.0};

  if (_gameObjectiveController) {
    co_await _gameObjectiveController->PlayIntro(level ? &level->Intros : nullptr);
    co_await _gameObjectiveController->PlayModifiers();
  } else if (_loading) {
    _loading->StopLoading();
  }
  StartCountdown();
}

void FlowController::StartCountdown() {
  _isInit = true;
  _gameTimer = 0.0f;
  _gamePaused = true;
  ShowInPlayObjects(false);
  SetTutoButton(false);
  ShowInputBlocker(true);
  if (_countdown) {
    _countdown->StartCountdown(_countdownStart, [this] { CountDownEnd(); });
  } else {
    CountDownEnd();
  }
  _whiteWinCount = 0;
  _blackWinCount = 0;
}

void FlowController::CountDownEnd() {
  const LevelData* level = Level();
  const bool tutorial = level && level->Modifier == LevelModifier::Tutorial;
  if (!tutorial) ShowInPlayObjects(true);
  SetTutoButton(level && level->ShowTutoButton);
  _gameTimer = 0.0f;
  _gamePaused = false;
  _logicTimeScale = PlayTimeScale();
  _isRetrying = false;
  ShowInputBlocker(false);
  if (_parameter) _parameter->StartTime = time().unscaledTime;
  Invoke("Wait", 2.0, [this] { Wait(); });
}

void FlowController::Wait() {
  for (UndoScript* undo : UndoScript::All(scene())) undo->initilaized = true;
}

void FlowController::ShowInterstitial() {
  if (AdvertService* adverts = AdvertService::In(scene()))
    adverts->ShowInterstitial(AdvertReason::AfterMatch);
  else
    log().Info("interstitial advert requested; this scene has no adverts");
}

float FlowController::PlayTimeScale() const {
  // Slow practice: training matches (never the story) run at half speed, pieces, cooldowns
  // and the opponent alike.
  const SettingsStore* store = scene().Service<SettingsStore>();
  const bool story = _parameter && _parameter->IsStoryMode;
  if (!story && store && store->GetInt(view_settings::kSlowPractice, 0) != 0) return 0.5f;
  return 1.0f;
}

void FlowController::UpdateDragThreshold() {
  // A fixed number of pixels is a different share of a cell on every screen: too large
  // and a one-cell drag never starts, too small and a shaky tap becomes a drag. A third
  // of a cell holds taps apart from drags at any size and density.
  ui::EventSystem* events = _events.Get();
  const ui::Canvas* canvas = events ? events->node().GetComponent<ui::Canvas>() : nullptr;
  if (canvas) events->dragThreshold = DragThresholdPixels(*canvas);
}

void FlowController::Update() {
  UpdateDragThreshold();  // the window may have been resized or the phone turned
  _logicScaledTime += static_cast<double>(time().deltaTime) * _logicTimeScale;
  if (_gamePaused) return;
  _gameTimer += time().deltaTime;
  const LevelData* level = Level();
  if (level && level->objective == GameObjective::Survival && _gameTimer > level->objectiveValue)
    LocalEndGame(false, false);
}

void FlowController::Pause(bool pause) {
  ShowInputBlocker(pause);
  _gamePaused = pause;
  _logicTimeScale = pause ? 0.0f : PlayTimeScale();
  const LevelData* level = Level();
  if (pause) {
    ShowInPlayObjects(false);
    SetTutoButton(false);
  } else {
    ShowInPlayObjects(true);
    SetTutoButton(level && level->ShowTutoButton);
  }
}

void FlowController::AbandonGame() {
  if (_gamePaused) return;  // nothing to quit: the round is over or has not begun
  const double at = _logicScaledTime;
  LocalEndGame(true, true);
  OnAbandon.Invoke(at);
}

void FlowController::LocalEndGame(bool lose, bool abandon) {
  // A round ends once: a second end while the first is being handled (a quit after the
  // last capture, two losses in one frame) would count twice and start a second exit.
  if (_gamePaused) return;

  for (UndoScript* undo : UndoScript::All(scene())) undo->HideButton();
  if (_gameObjectiveController) _gameObjectiveController->EndGame();
  ShowInPlayObjects(false);
  SetTutoButton(false);
  ShowInputBlocker(true);
  _gamePaused = true;
  _roundCount += 1;
  _logicTimeScale = 0.0f;
  if (lose)
    _blackWinCount += 1;
  else
    _whiteWinCount += 1;

  const LevelData* level = Level();
  if (!abandon) {
    if (_whiteWinCount < _winCountToFinish && _blackWinCount < _winCountToFinish) {
      StartRoutine(WatchLastMove(false, lose));
      return;
    }
    if (level && level->NextRound && _blackWinCount < _winCountToFinish) {
      StartRoutine(PlayNextBossRound(lose));
      return;
    }
  }

  _leaving = true;
  const std::string opponentId =
      (_parameter && _parameter->IsFake && level) ? level->AIBackEndId : std::string();
  Invoke("ShowInterstitial", 2.0, [this] { ShowInterstitial(); });
  ResultHolder* holder = scene().FindObjectOfType<ResultHolder>(true);
  UserDataManager* udm = UserDataManager::Instance();
  if (Online()) {
    // The other player is a person elsewhere: the result is the match's, and, as between
    // two guests at one screen, the profile is left alone.
    if (holder) holder->SaveResult(lose != _parameter->OnlineWhite);
    log().Info(std::string("online match won by ") + (lose ? "black" : "white"));
  } else if (TwoPlayers()) {
    // Two people at one screen: the outro names the winner, and the profile (story
    // progress, xp, pawns) is not the business of a match between two of its guests.
    if (holder) holder->SaveResult(!lose);
    log().Info(std::string("two-player match won by ") + (lose ? "black" : "white"));
  } else if (lose) {
    if (holder) holder->SaveResult(false);
    if (udm) udm->LoseGame(opponentId);
  } else {
    if (holder) holder->SaveResult(true);
    if (_parameter && _parameter->IsStoryMode && IsRateAppLevel(_parameter->LevelIndex))
      if (auto* store = scene().Service<SettingsStore>()) {
        Status s = store->SetInt("RATE_APP_TRIGGERED", 1);
        if (!s) log().Warning("could not store RATE_APP_TRIGGERED: " + s.message());
      }
    if (udm) udm->WinGame(opponentId, _parameter ? _parameter->LevelIndex : 0);
  }
  if (abandon)
    StartRoutine(WaitForRequestAndLeave(true, true));
  else
    StartRoutine(WatchLastMove(true, lose));
}

Routine FlowController::WatchLastMove(bool isLastRound, bool lose) {
  const LevelData* level = Level();
  if (_nextRoundAnimator)
    _nextRoundAnimator->Play(lose, lose ? _remotePlayerSkin : _localPlayerSkin,
                             level ? level->objective : GameObjective::TakeKing);
  co_await WaitSeconds{0.8};
  if (_gameObjectiveController)
    _gameObjectiveController->SetWinCount(_blackWinCount, _whiteWinCount);
  if (isLastRound)
    co_await WaitForRequestAndLeave(lose, false);
  else
    StartRoutine(StartNextRound(false, false));
}

Routine FlowController::WaitForRequestAndLeave(bool lose, bool skipAnim) {
  if (!skipAnim) {
    co_await WaitSeconds{1.0};
    if (_gameObjectiveController) co_await _gameObjectiveController->PlayOutro(lose);
  }
  if (_isRetrying) {
    _isRetrying = false;
    co_return;
  }
  if (_loading) _loading->StartLoading(Localize("txt_leavinggame"), false);
  co_await WaitUntil{[] {
    UserDataManager* udm = UserDataManager::Instance();
    return !udm || udm->RequestDone();
  }};
  // The friend-challenge registry is an empty shell; there is nothing to cancel.
  if (TavloPhotonManager* launcher = TavloPhotonManager::Instance())
    launcher->QuitGame();
  else
    scene().LoadScene(kMenuSceneName);
}

void FlowController::RetryGame() {
  // Only the outro's retry counts, and only once: a second tap while the first retry
  // closes the outro must not start another set-up or let the scene be left.
  if (!_leaving || _isRetrying || !_gameObjectiveController ||
      !_gameObjectiveController->IsOutroWaiting())
    return;
  // A tutorial completes once: a retried one would play a round nothing ends.
  if (const LevelData* level = Level(); level && level->objective == GameObjective::Tutorial)
    return;
  OnRetry.Invoke(_logicScaledTime);
  if (ResultHolder* holder = scene().FindObjectOfType<ResultHolder>(true)) {
    holder->GetAndConsumeLastResult();
    // The finished match's gains must not be shown for the retried one.
    const bool story = holder->IsStoryMode;
    holder->Reset();
    holder->IsStoryMode = story;
    holder->SetOpponentName("Bob the bot");
  }
  _gameTimer = 0.0f;
  _roundCount = 0;
  if (_parameter && _parameter->LevelData && _parameter->LevelData->FirstRound) {
    _parameter->LevelData = _parameter->LevelData->FirstRound;
    log().Info("use first level data : " + _parameter->LevelData->Name);
  }
  if (const LevelData* level = Level()) _winCountToFinish = level->WinCountToFinish;
  _isRetrying = true;
  _leaving = false;
  _whiteWinCount = 0;
  _blackWinCount = 0;
  if (_gameObjectiveController) {
    _gameObjectiveController->RefreshGameMode();
    _gameObjectiveController->SetWinCount(0, 0);
    _gameObjectiveController->OnQuitOutro();
    _gameObjectiveController->PlayTopBarIn();
  }
  log().Info("start : ");
  StartRoutine(StartNextRound(false, true));
}

void FlowController::DestroyHiddenWhitePieces() {
  // Black keeps hidden pieces too when a second player has an undo for it.
  for (Player* side : {LocalPlayer(), RemotePlayer()}) {
    PieceSet* set = side ? side->ActiveSet() : nullptr;
    if (!set || !UndoFor(scene(), side->IsWhite())) continue;
    bool any = false;
    for (PieceBase* piece : scene().FindObjectsOfType<PieceBase>(true)) {
      if (piece->IsWhite() != side->IsWhite() || piece->node().activeSelf()) continue;
      scene().Destroy(&piece->node());
      any = true;
    }
    if (any) set->Reset();
  }
}

void FlowController::DoReset() {
  DestroyHiddenWhitePieces();
  for (UndoScript* undo : UndoScript::All(scene())) undo->DropRecord();
  if (_board) _board->Reset();
  for (auto& p : _players)
    if (p) p->Reset();
}

Routine FlowController::ReplacePiece() {
  _logicTimeScale = 1.0f;
  for (auto& p : _players)
    if (p) p->PlacePieces();
  co_return;
}

Routine FlowController::StartNextRound(bool skipInit, bool cleanUpPieces) {
  if (skipInit) {
    co_await WaitSeconds{1.0};
  } else {
    log().Info(std::string("clean up : ") + TrueFalse(cleanUpPieces));
    if (cleanUpPieces) {
      for (auto& p : _players) {
        if (!p || !p->ActiveSet()) continue;
        for (PieceBase* piece : p->ActiveSet()->AllPieces()) piece->Die();
        p->ActiveSet()->Reset();
      }
      co_await WaitSeconds{1.0};
    }
    DoReset();
    co_await ReplacePiece();
  }
  if (_countdown)
    _countdown->StartCountdown(_countdownStart + 2, [this] { CountDownEnd(); });
  else
    CountDownEnd();
}

Routine FlowController::PlayNextBossRound(bool lose) {
  const LevelData* level = Level();
  if (_nextRoundAnimator)
    _nextRoundAnimator->Play(lose, lose ? _remotePlayerSkin : _localPlayerSkin,
                             level ? level->objective : GameObjective::TakeKing);
  co_await WaitSeconds{1.0};
  if (_gameObjectiveController)
    _gameObjectiveController->SetWinCount(_blackWinCount, _whiteWinCount);
  co_await WaitSeconds{1.0};
  if (_gameObjectiveController) _gameObjectiveController->PlayTopBarOut();
  if (Player* black = RemotePlayer())
    if (PieceSet* set = black->ActiveSet()) {
      for (PieceBase* piece : set->AllPieces()) scene().Destroy(&piece->node());
      set->Reset();
    }
  _whiteWinCount = 0;
  _blackWinCount = 0;
  if (_parameter && level && level->NextRound) {
    _parameter->LevelData = level->NextRound;
    _winCountToFinish = level->NextRound->WinCountToFinish;
  }
  const LevelData* stage = Level();
  if (_gameObjectiveController)
    co_await _gameObjectiveController->PlayIntro(stage ? &stage->Intros : nullptr);
  DoReset();
  co_await ReplacePiece();
  co_await WaitSeconds{2.0};
  if (_gameObjectiveController) co_await _gameObjectiveController->PlayModifiers();
  co_await StartNextRound(true, false);
}

}  // namespace tavlo
