#pragma once
// FlowController: one visit of the game scene. It creates the two sides, waits for their
// set-up, plays the intro and modifier cards, runs the countdowns, keeps the match clock
// and the round timer, ends rounds, chains rounds and boss stages, hands the result to
// the profile service, plays the outro and takes the player back to the menu.
#include <string>
#include <vector>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "match/flow/match_clock.h"
#include "match/sides/side_control.h"

namespace tavlo {

namespace ui {
class EventSystem;
}

class Board;
class Countdown;
class GameParameter;
class InGameObjectiveController;
class LoadingBase;
class NextRoundAnimation;
class Node;
class Player;
struct Skin;
struct LevelData;

class FlowController : public MatchClock {
 public:
  static FlowController* Instance() { return instance_; }

  // Set in the editor.
  std::string _playerTemplate = "Player";
  float _replacementSpeed = 1200.0f;
  std::string _ghostTemplateRed;
  Handle<LoadingBase> _loading;
  Handle<Countdown> _countdown;
  Color _commanderNormalColor{1, 1, 1, 1};
  Color _commanderOrderGivenColor{1, 0.8f, 0.2f, 1};
  Handle<Node> _backgroundRoot;
  Handle<NextRoundAnimation> _nextRoundAnimator;
  Handle<Node> _inputBlocker;
  std::vector<Handle<Node>> _activateOnlyInPlay;
  // The object template that carries the computer opponent; made when the level names
  // an opponent tuning and the template exists.
  std::string _opponentTemplate;
  int _countdownStart = 3;

  // The match clock (MatchClock).
  double LogicScaledTime() const override { return _logicScaledTime; }
  float LogicTimeScale() const override { return _logicTimeScale; }
  bool GamePaused() const override { return _gamePaused; }
  float ReplacementSpeed() const override { return _replacementSpeed; }
  GameObjective Objective() const override;
  bool TutorialModifier() const override;
  void SetReplacementSpeed(float speed) { _replacementSpeed = speed; }

  Player* LocalPlayer();
  Player* RemotePlayer();
  const std::vector<Handle<Player>>& Players() const { return _players; }
  bool IsInit() const { return _isInit; }
  float GameTimer() const { return _gameTimer; }
  int RoundCount() const { return _roundCount; }
  int WhiteWinCount() const { return _whiteWinCount; }
  int BlackWinCount() const { return _blackWinCount; }
  int WinCountToFinish() const { return _winCountToFinish; }
  bool IsRetrying() const { return _isRetrying; }
  const std::string& GhostTemplateRed() const override { return _ghostTemplateRed; }
  Color CommanderNormalColor() const override { return _commanderNormalColor; }
  Color CommanderOrderGivenColor() const override { return _commanderOrderGivenColor; }
  const Skin* LocalPlayerSkin() const override { return _localPlayerSkin; }
  const Skin* RemotePlayerSkin() const override { return _remotePlayerSkin; }
  bool IsOffline() const { return true; }
  // Both sides played by fingers at this screen, white from the bottom edge.
  bool TwoPlayers() const;
  // A match against a player elsewhere, through the game server.
  bool Online() const;
  // Who moves the white (or black) side in this match.
  SideControl ControlOf(bool white) const;
  bool IsFakeRanked() const { return true; }
  const LevelData* Level() const;

  void Pause(bool pause);
  void AbandonGame();
  void RetryGame();
  void LocalEndGame(bool lose, bool abandon);
  // Raised with the match time when a quit during play or a retry from the outro is taken
  // (the match record keeps them).
  Event<double> OnAbandon;
  Event<double> OnRetry;

 protected:
  void Created() override;
  void Enabled() override;
  void Update() override;
  void Destroyed() override;

 private:
  Routine WaitForPlayers();
  Routine WatchLastMove(bool isLastRound, bool lose);
  Routine WaitForRequestAndLeave(bool lose, bool skipAnim);
  Routine StartNextRound(bool skipInit, bool cleanUpPieces);
  Routine PlayNextBossRound(bool lose);
  Routine ReplacePiece();
  void DoReset();
  void UpdateDragThreshold();
  float PlayTimeScale() const;
  void StartCountdown();
  void CountDownEnd();
  void Wait();
  void ShowInterstitial();
  void ShowInPlayObjects(bool show);
  void ShowInputBlocker(bool show);
  void SetTutoButton(bool show);
  // Hidden pieces (kept only for an undo) never outlive a round.
  void DestroyHiddenWhitePieces();

  static inline thread_local FlowController* instance_ = nullptr;

  bool _started = false;
  Handle<Board> _board;
  std::vector<Handle<Player>> _players;
  Handle<Player> _localPlayer;
  Handle<Player> _remotePlayer;
  int _whiteWinCount = 0;
  int _blackWinCount = 0;
  int _winCountToFinish = 2;
  bool _gamePaused = true;
  Handle<InGameObjectiveController> _gameObjectiveController;
  Handle<GameParameter> _parameter;
  float _gameTimer = 0.0f;
  int _roundCount = 0;
  float _logicTimeScale = 1.0f;
  double _logicScaledTime = 0.0;
  const Skin* _localPlayerSkin = nullptr;
  const Skin* _remotePlayerSkin = nullptr;
  bool _isInit = false;
  bool _isRetrying = false;
  // Set once the match is decided and the way out has begun; a retry clears it.
  bool _leaving = false;
  float _treshold = 0.0f;    // the pointer system's drag threshold before the match
  bool _multiTouch = false;  // turned on for two players, off again when the match ends
  Handle<ui::EventSystem> _events;
};

}  // namespace tavlo
