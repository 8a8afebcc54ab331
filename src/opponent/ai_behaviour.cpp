/*
 * Runs the opponent's decision clock and turns its choice into an order on the board. Update
 * counts a random delay down in match time; when it runs out, the opponent either makes a full
 * decision or, while waiting for the human, looks only for a move that ends the round. A full
 * decision lists both sides' moves, allows for a stalled match or an idle human, lets DecideMove
 * choose and hands the result to ExecuteMove. Both paths raise _moveCount, which the waiting rule
 * reads.
 */
#include "opponent/ai_behaviour.h"

#include <algorithm>
#include <optional>

#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/rules/board.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"
#include "opponent/decision.h"
#include "opponent/move_list.h"
#include "opponent/move_scorer.h"
#include "opponent/objective_pull.h"

namespace tavlo {

// A countdown already running keeps its length; new tick bounds apply from the next draw.
// playsWhite is no part of the tuning and stays as it was.
void AIBehaviour::Configure(const AITemplateData& tuning) {
  _decisionTickMin = tuning._decisionTickMin;
  _decisionTickMax = tuning._decisionTickMax;
  _probabilityOfChoosingBest = tuning._probabilityOfChoosingBest;
  _waitForPlayer = tuning._waitForPlayer;
  _waitForPlayerAfterMaxMoves = tuning._waitForPlayerAfterMaxMoves;
  _detectTraps = tuning._detectTraps;
  _enableUpgrades = tuning._enableUpgrades;
  upgrades = tuning.upgrades;
  _objectivePull = tuning._objectivePull;
}

void AIBehaviour::Created() {
  _nextDecisionTimer = GetNextTick();
  _flowController = scene().FindObjectOfType<FlowController>(true);
  _board = scene().FindObjectOfType<Board>(true);
}

// Searches again while the handle is empty, so the controller may appear after this component was
// created.
FlowController* AIBehaviour::Flow() {
  if (!_flowController) _flowController = scene().FindObjectOfType<FlowController>(true);
  return _flowController.Get();
}

Board* AIBehaviour::GetBoard() {
  if (!_board) _board = scene().FindObjectOfType<Board>(true);
  return _board.Get();
}

float AIBehaviour::GetNextTick() {
  return random().game.Range(_decisionTickMin, _decisionTickMax);
}

// Fills only the empty handles, so the first player found of each colour is kept on later calls.
void AIBehaviour::FindSides() {
  FlowController* flow = Flow();
  if (!flow) return;
  for (const Handle<Player>& h : flow->Players()) {
    Player* p = h.Get();
    if (!p) continue;
    const bool mine = p->IsWhite() == playsWhite;
    if (mine && !_AIPlayer) _AIPlayer = p;
    if (!mine && !_humanPlayer) _humanPlayer = p;
  }
}

void AIBehaviour::Update() {
  FlowController* flow = Flow();
  if (!flow) return;
  if (flow->GamePaused()) {
    // So the first decision of every round falls on its first frame of play.
    _nextDecisionTimer = 0.0f;
    // A pause does not count as idleness: the human's quiet time starts again when play resumes.
    _enemyQuietSince = time().time;
    return;
  }
  if (!_AIPlayer || !_humanPlayer) FindSides();
  // At a logic time scale of 0.5, a delay of 2 seconds takes 4 seconds of deltaTime.
  _nextDecisionTimer -= time().deltaTime * flow->LogicTimeScale();
  if (_nextDecisionTimer < 0.0f) {
    _nextDecisionTimer = GetNextTick();
    if (!IsWatingForPlayer())
      MakeDecision();
    else
      TakeFinishingMove();
  }
}

std::vector<Move> AIBehaviour::GetAllPossibleMove(Player* player, bool protection,
                                                  bool checkTraps) {
  std::vector<Move> moves;
  Board* board = GetBoard();
  PieceSet* set = player ? player->ActiveSet() : nullptr;
  if (board && set)
    ListMoves(*board, set->AllPieces(), player->IsWhite(), protection, checkTraps, moves);
  return moves;
}

// The look-ahead leaves the scored move out of the opponent's list only if `move` is an element of
// aiPossibleMoves itself; the scorer compares addresses, so a copy is not recognised.
float AIBehaviour::GetMoveWeight(const Move& move, const std::vector<Move>& humanPossibleMoves,
                                 const std::vector<Move>& aiPossibleMoves, int deepness) {
  Board* board = GetBoard();
  if (!board) return 0.0f;
  MoveScorer scorer(*board, _detectTraps);
  scorer.SetLists(humanPossibleMoves, aiPossibleMoves);
  return scorer.Weight(move, deepness);
}

void AIBehaviour::MakeDecision() {
  Board* board = GetBoard();
  Player* me = _AIPlayer.Get();
  Player* them = _humanPlayer.Get();
  if (!board || !me || !them) return;
  PieceSet* mine = me->ActiveSet();
  PieceSet* theirs = them->ActiveSet();
  if (!mine || !theirs) return;
  ListMoves(*board, mine->AllPieces(), me->IsWhite(), false, _detectTraps, _aiMoves);
  // Protection is on for the human's list, so a human piece guarded by another counts as a
  // threatened destination and taking it is scored as an exchange.
  ListMoves(*board, theirs->AllPieces(), them->IsWhite(), true, _detectTraps, _humanMoves);
  ObjectivePull pull(*board, Objective(), me->IsWhite(), StalledPull());
  if (EnemyIsQuiet()) {
    // With this list empty the scorer finds no threatened cells, so landing on a guarded cell no
    // longer costs ten times the moving piece's value.
    _humanMoves.clear();
    pull.LetKingHunt();
  }
  const std::optional<Move> move =
      DecideMove(*board, _aiMoves, _humanMoves, _probabilityOfChoosingBest, _detectTraps,
                 random().game, _objectivePull > 0.0f ? &pull : nullptr);
  // No move (every piece busy, or nothing worth playing): wait for the next decision.
  if (!move) return;
  ExecuteMove(*move);
  ++_moveCount;
}

// Scales the configured pull by 1 plus one for each ten seconds without a change in the number of
// pieces: a pull of 2 stays 2 at first, is 4 after 10 seconds and 8 after 30.
float AIBehaviour::StalledPull() {
  if (_objectivePull <= 0.0f) return 0.0f;
  FlowController* flow = Flow();
  const double now = flow ? flow->LogicScaledTime() : 0.0;
  size_t pieces = 0;
  for (Player* side : {_AIPlayer.Get(), _humanPlayer.Get()})
    if (PieceSet* set = side ? side->ActiveSet() : nullptr) pieces += set->AllPieces().size();
  // The stored count starts at 0, so the first call that finds pieces also starts the stall clock.
  if (pieces != _piecesOnBoard) {
    _piecesOnBoard = pieces;
    _lastCaptureTime = now;
  }
  // Without a flow controller `now` is 0 and may lie before the last capture; the clamp keeps the
  // pull from falling below its configured value.
  const double stalled = std::max(0.0, now - _lastCaptureTime);
  return _objectivePull * static_cast<float>(1.0 + stalled / kStallSeconds);
}

bool AIBehaviour::EnemyIsQuiet() {
  // Only the player's orders are timed; the simulator's white stand-in faces a computer
  // that never stops.
  const Player* them = _humanPlayer.Get();
  if (playsWhite || !them) return false;
  // Quiet time runs from the later of the last pause and the human's last move: after a move at
  // second 20, the human counts as quiet once second 25 has passed.
  _enemyQuietSince = std::max(_enemyQuietSince, them->LastMoveTime());
  return time().time - _enemyQuietSince > kQuietSeconds;
}

GameObjective AIBehaviour::Objective() {
  FlowController* flow = Flow();
  const LevelData* level = flow ? flow->Level() : nullptr;
  // A match without a level is played to the king.
  return level ? level->objective : GameObjective::TakeKing;
}

void AIBehaviour::TakeFinishingMove() {
  Board* board = GetBoard();
  Player* me = _AIPlayer.Get();
  PieceSet* mine = me ? me->ActiveSet() : nullptr;
  if (!board || !mine) return;
  ListMoves(*board, mine->AllPieces(), me->IsWhite(), false, _detectTraps, _aiMoves);
  const ObjectivePull pull(*board, Objective(), me->IsWhite(), 0.0f);
  // Plays the first finishing move in list order, without scoring or a random choice.
  for (const Move& m : _aiMoves) {
    // DecideMove drops busy pieces itself; this path does not go through it, so it has to skip
    // them here.
    if (!m.PieceToMove || m.PieceToMove->IsCoolingDown() || m.PieceToMove->IsMoving()) continue;
    if (!pull.Finishes(m)) continue;
    ExecuteMove(m);
    ++_moveCount;
    return;
  }
}

void AIBehaviour::ExecuteMove(const Move& choseMove) {
  Board* board = GetBoard();
  FlowController* flow = Flow();
  if (!board || !choseMove.PieceToMove || !choseMove.Destination) return;
  const BoardCell* d = choseMove.Destination;
  if (playsWhite) {
    // A stand-in for the player orders through its side, as the player's taps do, so the
    // black opponent sees its moves.
    if (Player* me = _AIPlayer.Get()) me->CmdMovePieceToCell(d->x, d->y, choseMove.PieceToMove);
    return;
  }
  // Raised only around the board call, so that IsGivingOrder tells whatever runs inside it that
  // the order is the opponent's.
  _givingOrder = true;
  board->RpcMovePieceToCell(d->x, d->y, choseMove.PieceToMove->LogicId(),
                            flow ? flow->LogicScaledTime() : 0.0);
  _givingOrder = false;
}

// More than a query: it may move _lastWaitForPlayer, reset _moveCount and draw a random number, so
// ask it once per decision.
bool AIBehaviour::IsWatingForPlayer() {
  if (!_waitForPlayer) return false;
  const double now = time().time;
  // With the default of 3, three moves pass freely and each of these decisions renews the mark;
  // from then on the opponent waits.
  if (_moveCount < _waitForPlayerAfterMaxMoves) {
    _lastWaitForPlayer = now;
    return false;
  }
  // Drawn anew at each waiting decision: with ticks of 1 to 3 seconds the limit lies 8 to 24
  // seconds after the mark.
  const double limit = _lastWaitForPlayer + 8.0 * static_cast<double>(random().game.Range(
                                                      _decisionTickMin, _decisionTickMax));
  if (now >= limit) {
    // One move is let through; the count stays, so the next decision waits again.
    _lastWaitForPlayer = now;
    return false;
  }
  const Player* human = _humanPlayer.Get();
  // Only a human move later than the mark opens a new series of free moves; an earlier one does
  // not count.
  if (human && human->LastMoveTime() > _lastWaitForPlayer) {
    _lastWaitForPlayer = now;
    _moveCount = 0;
    return false;
  }
  return true;
}

// Reads the table whether or not upgrades are enabled; UpgradesEnabled answers that separately.
int AIBehaviour::SpeedLevel(PieceType piece) const {
  for (const PieceUpgrade& u : upgrades)
    if (u.pieceType == piece) return u.speedPoints;
  return 0;
}

int AIBehaviour::CooldownLevel(PieceType piece) const {
  for (const PieceUpgrade& u : upgrades)
    if (u.pieceType == piece) return u.cooldownPoints;
  return 0;
}

}  // namespace tavlo
