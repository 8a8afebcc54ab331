#pragma once
// HeadlessMatch: one match in the real game scene with no window: a memory settings store
// (a fresh profile), the persistent objects, the game scene opened on a level, a fixed
// frame time. The replay tool, the golden tests and the benchmark all run matches
// through it, so they run the same game.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "match/record/match_record.h"
#include "scenes/persistent_objects.h"

namespace tavlo {

struct Content;
struct LevelData;
class FlowController;
class InGameObjectiveController;
class PieceBase;

// One scripted move order: wait `wait` seconds of play (a round that ends meanwhile is
// waited out until play runs again), then order the piece to the cell.
struct ScriptedOrder {
  double wait = 0.0;
  std::string id;
  int x = 0;
  int y = 0;
};

// A second player at the same screen plays black, with these choices (ids; empty: no
// crown, the level's skin).
struct SecondPlayer {
  std::string crown;
  std::string skinSet;
};

class HeadlessMatch {
 public:
  // Fails when the content has no level of that name.
  // Without `computerOpponent` the black side has no mind and moves only when told to
  // (scripted matches that order both sides). `storedProfile`, when not empty, is the
  // profile text the store holds before the match opens (a player further on).
  static Result<std::unique_ptr<HeadlessMatch>> Open(std::shared_ptr<const Content> content,
                                                     const std::string& level, uint64_t seed,
                                                     double frameSeconds = 1.0 / 30.0,
                                                     bool computerOpponent = true,
                                                     std::optional<SecondPlayer> second = {},
                                                     const std::string& storedProfile = {});
  // The same on a level the content does not list by name (a ranked set-up's rewritten
  // template, which `level` must point at and which must outlive the match).
  static Result<std::unique_ptr<HeadlessMatch>> OpenLevel(std::shared_ptr<const Content> content,
                                                          const LevelData* level, uint64_t seed,
                                                          double frameSeconds = 1.0 / 30.0,
                                                          bool computerOpponent = true,
                                                          std::optional<SecondPlayer> second = {},
                                                          const std::string& storedProfile = {});
  ~HeadlessMatch();

  Scene& scene() { return *scene_; }
  Runner& runner() { return *runner_; }
  FlowController* Flow() const;
  PieceBase* Piece(const std::string& id) const;
  bool Playing() const;
  bool InMenu() const;
  // Cards and the outro wait for a tap a headless match never gets: answer them.
  void AnswerPrompts();

  // Plays `record` back from now on; the record's level and seed must be this match's.
  void Replay(MatchRecord record);
  // Steps until the match has left for the menu, or until the replay's record is used
  // up and `grace` more seconds have passed, or `maxSeconds` (both engine time), or the
  // replay stops at a bad entry. Answers whether the match ended.
  bool RunToEnd(double maxSeconds, double grace = 30.0);
  // Why the replay stopped at an entry of its record ("line N: ..."), or empty.
  std::string ReplayError() const;

  // Steps `seconds` of engine time, answering the prompts.
  void StepSeconds(double seconds);
  // Steps until play runs (at most `maxSeconds`); false if it never does.
  bool WaitForPlay(double maxSeconds = 120.0);
  // Plays the orders in turn; false at the first order whose piece does not exist.
  bool PlayScript(const std::vector<ScriptedOrder>& script);

  // A move order of the piece's side, as a tap would give it; false for an unknown id.
  bool Order(const std::string& id, int x, int y);

  // The undo button's tap; false when the match has no undo service.
  bool UseUndo();

  MatchRecord Record() const;
  std::vector<std::string> EventLog() const;

 private:
  HeadlessMatch() = default;
  std::unique_ptr<MemoryStore> store_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Runner> runner_;
  PersistentObjects objects_;
  std::string level_;
  uint64_t seed_ = 1;
  bool replaying_ = false;
  MatchRecord finalRecord_;
  Handle<InGameObjectiveController> objectives_;
};

// Plays a record in a fresh match and answers its event log; fails at the first entry
// the game could not have played ("line N: ...").
// A record of a match played without the computer opponent replays without it too; a
// record of two players at one screen replays as one (its own line says so).
Result<std::vector<std::string>> ReplayRecord(std::shared_ptr<const Content> content,
                                              const MatchRecord& record,
                                              bool computerOpponent = true);

}  // namespace tavlo
