#pragma once
// A small headless match for board and piece tests: a stand-in match clock and two
// stand-in sides, a board of cells built from a cell template, and pieces placed by kind
// and side through the real placement path (move orders while the match is paused).
#include <string>
#include <utility>
#include <vector>

#include <memory>

#include "content/content.h"
#include "content/game_data_manager.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "match/rules/board.h"
#include "match/flow/match_clock.h"
#include "match/flow/match_hooks.h"
#include "match/pieces/piece_base.h"
#include "match/sides/piece_owner.h"
#include "match/pieces/trap.h"

namespace tavlo::testing {

class TestClock : public MatchClock {
 public:
  double logicTime = 0.0;
  float timeScale = 1.0f;
  bool paused = false;
  float replacementSpeed = 100000.0f;
  GameObjective objective = GameObjective::TakeKing;

  double LogicScaledTime() const override { return logicTime; }
  float LogicTimeScale() const override { return timeScale; }
  bool GamePaused() const override { return paused; }
  float ReplacementSpeed() const override { return replacementSpeed; }
  GameObjective Objective() const override { return objective; }
  const Skin* localSkin = nullptr;
  const Skin* remoteSkin = nullptr;
  const Skin* LocalPlayerSkin() const override { return localSkin; }
  const Skin* RemotePlayerSkin() const override { return remoteSkin; }

 protected:
  void Update() override { logicTime += static_cast<double>(time().deltaTime * timeScale); }
};

class TestSide : public PieceOwner {
 public:
  bool white = true;
  Skill skill = Skill::None;
  std::vector<std::string> removed;  // LogicIds, in order

  const Item* crown = nullptr;  // when set, its skill is the side's
  bool selectionMode = false;

  bool IsWhite() const override { return white; }
  Skill CrownSkill() const override { return crown ? crown->Skill : skill; }
  const Item* CurrentItem() const override { return crown; }
  void StartSelectionMode() override { selectionMode = true; }
  void StopSelectionMode() override { selectionMode = false; }
  void RemovePiece(PieceBase* taken, PieceBase* taking) override;
  PieceBase* King() override;
};

class TestUndo : public UndoHooks {
 public:
  bool done = false;
  int enableCalls = 0;
  void EnableUndoBtn() override { ++enableCalls; }
  void OnPieceArrival(PieceBase&) override {}
  bool IsUndoDone() const override { return done; }
};

class TestAnimator : public PieceAnimator {
 public:
  std::vector<std::string> events;
  void SetBool(std::string_view name, bool value) override {
    events.push_back(std::string(name) + (value ? "=true" : "=false"));
  }
  void SetTrigger(std::string_view name) override { events.emplace_back(name); }
};

using Coords = std::vector<std::pair<int, int>>;

class MatchFixture {
 public:
  MatchFixture();

  Scene scene;
  Runner runner{scene};
  TestClock* clock = nullptr;
  TestSide* white = nullptr;
  TestSide* black = nullptr;
  Board* board = nullptr;

  // Creates a piece at the spawn point; Settle sends it to its cell.
  PieceBase* Add(PieceType type, bool isWhite, int x, int y, bool hasMoved = false);
  // Places every added piece as a round's set-up does, then lets the match run.
  void Settle();
  PieceBase* Place(PieceType type, bool isWhite, int x, int y, bool hasMoved = false) {
    PieceBase* p = Add(type, isWhite, x, y, hasMoved);
    Settle();
    return p;
  }
  // The content catalogue with a queen table (speed 450, cooldown 1.5 at every level) and
  // the skin "home".
  GameDataManager* AddCatalogue();

  // A hover (and/or landing) trap on a cell, built from the trap template.
  Trap* AddTrap(int x, int y, bool onHover, bool onLand,
                std::vector<TrapActivation> activations = {});

  BoardCell* Cell(int x, int y) const { return board->Cell(x, y); }
  PieceBase* At(int x, int y) const { return Cell(x, y)->OccupyingPiece(); }
  void Order(PieceBase* p, int x, int y, double lateBy = 0.0) {
    board->RpcMovePieceToCell(x, y, p->LogicId(), clock->logicTime - lateBy);
  }
  static Coords ToCoords(const std::vector<BoardCell*>& cells);
  // Steps until the piece stands still, at most `maxFrames`.
  bool StepUntilStill(PieceBase* p, int maxFrames = 300);

 private:
  struct Pending {
    Handle<PieceBase> piece;
    int x, y;
    bool hasMoved;
  };
  std::vector<Pending> pending_;
  int counts_[2][kPieceTypeCount] = {};
};

}  // namespace tavlo::testing
