#pragma once
// AIBehaviour: the computer opponent. Every one to three seconds of match time it lists
// the moves of its ready pieces, scores them (material, safety, the king's caution, pawn
// pushes, traps, one step of look-ahead) and usually plays the best. It can pause after a
// few moves until the human has moved, and can give its pieces upgraded speed and
// cooldown. It plays the black side; the balance simulator also seats one on the white
// side as a stand-in for the player.
#include <vector>

#include "content/records.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "match/sides/computer_opponent.h"
#include "opponent/move.h"

namespace tavlo {

class Board;
class FlowController;
class Player;

class AIBehaviour : public ComputerOpponent {
 public:
  static constexpr int kUpgradeSlots = 6;

  // Set in the editor (from the level's opponent tuning); these are the defaults.
  float _decisionTickMin = 1.0f;
  float _decisionTickMax = 3.0f;
  int _probabilityOfChoosingBest = 90;
  bool _waitForPlayer = false;
  bool _detectTraps = false;
  bool _enableUpgrades = false;
  std::vector<PieceUpgrade> upgrades = std::vector<PieceUpgrade>(kUpgradeSlots);
  int _waitForPlayerAfterMaxMoves = 3;
  float _objectivePull = 0.0f;
  // The side this mind plays; only the balance simulator's stand-in plays white.
  bool playsWhite = false;

  // Takes every tuning value of a content record.
  void Configure(const AITemplateData& tuning);

  float GetNextTick();
  std::vector<Move> GetAllPossibleMove(Player* player, bool protection, bool checkTraps);
  float GetMoveWeight(const Move& move, const std::vector<Move>& humanPossibleMoves,
                      const std::vector<Move>& aiPossibleMoves, int deepness);
  void MakeDecision();
  void ExecuteMove(const Move& choseMove);
  bool IsWatingForPlayer();
  // The upgrade levels of the first `upgrades` entry for the kind; 0 without one.
  int SpeedLevel(PieceType piece) const override;
  int CooldownLevel(PieceType piece) const override;
  bool UpgradesEnabled() const override { return _enableUpgrades; }
  bool PlaysWhite() const override { return playsWhite; }
  bool IsGivingOrder() const override { return _givingOrder; }

  float NextDecisionTimer() const { return _nextDecisionTimer; }
  int MoveCount() const { return _moveCount; }
  double LastWaitForPlayer() const { return _lastWaitForPlayer; }
  Player* AIPlayer() const { return _AIPlayer.Get(); }
  Player* HumanPlayer() const { return _humanPlayer.Get(); }

 protected:
  void Created() override;
  void Update() override;

 private:
  void FindSides();
  GameObjective Objective();
  // While waiting for the player the opponent still takes what ends the round for it: a
  // player who stops moving must not win by being waited for.
  void TakeFinishingMove();
  Board* GetBoard();
  FlowController* Flow();

  float _nextDecisionTimer = 0.0f;
  Handle<Player> _AIPlayer;
  Handle<Player> _humanPlayer;
  Handle<Board> _board;
  Handle<FlowController> _flowController;
  double _lastWaitForPlayer = -1.0;  // engine time
  int _moveCount = 0;
  bool _givingOrder = false;
  // The pull of the objective grows while nothing is taken, so neither a wall that is
  // never attacked nor two sides circling each other lasts for ever.
  static constexpr double kStallSeconds = 10.0;
  size_t _piecesOnBoard = 0;
  double _lastCaptureTime = 0.0;  // match time
  float StalledPull();
  // A player who has not moved for a while is not feared: its threats are left out of the
  // scoring, so the opponent goes through the guards it would otherwise circle round.
  static constexpr double kQuietSeconds = 5.0;
  double _enemyQuietSince = 0.0;  // engine time
  bool EnemyIsQuiet();
  // Rebuilt for every decision; kept to spare the allocations.
  std::vector<Move> _aiMoves;
  std::vector<Move> _humanMoves;
};

}  // namespace tavlo
