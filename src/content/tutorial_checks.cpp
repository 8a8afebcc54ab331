// A tutorial is a script over one level's pieces: it is checked against that level, step
// by step, for everything that would leave a step waiting for ever at run time.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/content_checks.h"

namespace tavlo {

using content_json::LoadContext;
using content_json::Loc;

namespace {

std::string CellText(int x, int y) {
  return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

// Replays a tutorial's steps against one level, tracking which pieces are on the board. Check must
// be called once per step, in play order, because spawned and captured pieces carry over to later
// steps; another level needs a new checker. It keeps references to its three arguments, which must
// outlive it.
class StepChecker {
 public:
  StepChecker(const TutorialData& tutorial, const LevelData& level, LoadContext& ctx)
      : tutorial_(tutorial), level_(level), ctx_(ctx) {
    const std::vector<std::string> ids = LevelPieceIds(level);
    for (size_t i = 0; i < ids.size(); ++i) {
      known_.insert(ids[i]);
      used_.insert(ids[i]);
      // LevelPieceIds returns the ids in the order of Parameters, so index i means the same piece
      // in both.
      if (level.Parameters[i].IsWhite) white_.insert(ids[i]);
    }
    for (const PieceParameterData& p : level.Parameters) startCells_.emplace(p.X, p.Y);
  }

  // Spawns are applied before the names in the same step are looked up, so a step may refer to a
  // piece it creates. The capture is applied last, so Hint may still name the piece captured in
  // this step.
  void Check(const TutorialStepData& step, const Loc& at) {
    CheckClip(step._animInName, at.Key("_animInName"));
    CheckClip(step._animOutName, at.Key("_animOutName"));
    switch (step.Kind) {
      case TutorialStepKind::DialogWithDelay:
        // Accepts exactly -1, or a finite value from 0 up; -0.5, infinity and NaN are errors. The
        // negated comparison is what catches NaN.
        if (step._delay != -1.0f && !(step._delay >= 0.0f && std::isfinite(step._delay)))
          Error(at.Key("_delay"), "must be -1 (no time limit) or a number of seconds, 0 or above");
        if (step._delay == -1.0f && step.ContinueText.empty())
          Error(at.Key("ContinueText"),
                "a dialog without a time limit needs its continue control: nothing else ends it");
        break;
      case TutorialStepKind::SpawnAndMove:
        Spawn(step._x, step._y, step._pieceId, at, "_x", "_pieceId", stepCells_);
        // The spawned piece counts as the player's, so a later WaitForPieceToMove may name it.
        white_.insert(step._pieceId);
        break;
      case TutorialStepKind::SpawnAndWaitForCapture:
        Spawn(step._x, step._y, step._pieceId, at, "_x", "_pieceId", stepCells_);
        captured_ = step._pieceId;
        break;
      case TutorialStepKind::WaitForPieceToMove:
        // Nothing moves the black side in a tutorial: only the player's piece can move.
        if (Known(step._pieceId, at.Key("_pieceId")) && !white_.count(step._pieceId))
          Error(at.Key("_pieceId"),
                "'" + step._pieceId + "' is a black piece: nothing moves the black side here");
        break;
      case TutorialStepKind::WaitForCapture:
        Known(step._pieceId, at.Key("_pieceId"));
        captured_ = step._pieceId;
        break;
      case TutorialStepKind::SpawnEnemyAndWaitSelection:
        for (size_t i = 0; i < step._pieces.size(); ++i) {
          const TutorialSpawnParameters& p = step._pieces[i];
          Spawn(p._x, p._y, p._pieceId, at.Key("_pieces").Index(i), "X", "PieceId", stepCells_);
        }
        // Looked up after the loop, so the piece to select can be one of those just spawned.
        Known(step._pieceToSelect, at.Key("_pieceToSelect"));
        break;
    }
    if (!step.Hint.empty()) Known(step.Hint, at.Key("Hint"));
    // A captured piece is gone for the steps after this one.
    if (!captured_.empty()) known_.erase(captured_);
    captured_.clear();
    stepCells_.clear();
  }

 private:
  void Error(const Loc& at, const std::string& message) { ctx_.Error(at, message); }

  void CheckClip(const std::string& name, const Loc& at) {
    // An empty name means the step has no clip here, which is allowed.
    if (name.empty()) return;
    const TutorialClipData* clip = tutorial_.FindClip(name);
    if (!clip) {
      Error(at, "no clip named '" + name + "' in the tutorial's clips");
    } else if (clip->Loop) {
      Error(at, "clip '" + name + "' loops: the step would wait for its end for ever");
    }
  }

  // Reports at most one error and returns false for an empty or absent id, which lets the caller
  // skip checks that would only repeat the complaint.
  bool Known(const std::string& id, const Loc& at) {
    if (id.empty()) {
      Error(at, "must name a piece");
      return false;
    }
    if (!known_.count(id)) {
      Error(at, "no piece '" + id + "' is on the board at this step (level '" + level_.Name +
                    "' has " + Describe() + ")");
      return false;
    }
    return true;
  }

  // Reports at most one cell problem and one id problem. The id is registered even when the cell
  // is wrong, so later steps that name the piece do not add follow-up errors.
  void Spawn(int x, int y, const std::string& id, const Loc& at, const char* cellKey,
             const char* idKey, std::set<std::pair<int, int>>& cells) {
    if (x < 0 || x >= kContentBoardColumns || y < 0 || y >= kContentBoardRows) {
      Error(at.Key(cellKey), "cell " + CellText(x, y) + " is off the " +
                                 std::to_string(kContentBoardColumns) + " x " +
                                 std::to_string(kContentBoardRows) + " board");
    } else if (startCells_.count({x, y})) {
      // Start cells are never released, so a cell stays refused after its piece has moved or been
      // captured.
      Error(at.Key(cellKey),
            "cell " + CellText(x, y) + " is where a piece of level '" + level_.Name + "' starts");
    } else if (!cells.emplace(x, y).second) {
      // The set is cleared after each step, so two pieces clash only within one step; different
      // steps may use the same cell.
      Error(at.Key(cellKey), "cell " + CellText(x, y) + " takes a piece of this step already");
    }
    if (id.empty()) {
      Error(at.Key(idKey), "must give the created piece an id");
    } else if (!used_.insert(id).second) {
      Error(at.Key(idKey), "id '" + id + "' is taken already (by the level or an earlier step)");
    } else {
      known_.insert(id);
    }
  }

  std::string Describe() const {
    std::string s;
    for (const std::string& id : known_) s += (s.empty() ? "" : ", ") + id;
    return s.empty() ? "no piece" : s;
  }

  const TutorialData& tutorial_;
  const LevelData& level_;
  LoadContext& ctx_;
  std::set<std::string> known_;  // on the board at the step being checked
  std::set<std::string> used_;   // every id ever given
  std::set<std::string> white_;  // the player's pieces
  std::set<std::pair<int, int>> startCells_;
  std::set<std::pair<int, int>> stepCells_;
  // Set while a step is being checked and applied at its end; empty when the step captures
  // nothing.
  std::string captured_;
};

const Loc& Place(const auto& map, const auto* record) {
  // Static, so the returned reference stays valid for a record that has no recorded place.
  static const Loc kNowhere;
  auto it = map.find(record);
  return it == map.end() ? kNowhere : it->second;
}

}  // namespace

// Checks the tutorials on their own first, for names and clip lengths, and then through the levels
// that play them. Steps are checked only in the second pass, since they need a level's pieces; a
// tutorial played by two levels is checked against each.
void CheckTutorials(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  std::set<std::string> names;
  for (const auto& tutorial : c.tutorials) {
    const Loc& at = Place(p.tutorials, tutorial.get());
    if (!names.insert(tutorial->Name).second)
      ctx.Error(at.Key("Name"), "duplicate tutorial '" + tutorial->Name + "'");
    for (size_t i = 0; i < tutorial->clips.size(); ++i)
      if (!(tutorial->clips[i].Length > 0.0f) || !std::isfinite(tutorial->clips[i].Length))
        ctx.Error(at.Key("clips").Index(i).Key("Length"), "must be a number of seconds above 0");
  }
  for (const auto& level : c.levels) {
    const Loc& at = Place(p.levels, level.get());
    std::vector<const TutorialData*> played;
    // The list may also name templates that are not tutorials; FindTutorial finds none for those
    // and they are passed over.
    for (const std::string& t : level->InGameStaticTemplate)
      if (const TutorialData* tutorial = c.FindTutorial(t)) played.push_back(tutorial);
    if (level->objective != GameObjective::Tutorial) {
      if (!played.empty())
        ctx.Error(at.Key("InGameStaticTemplate"),
                  "tutorial '" + played.front()->Name +
                      "' needs a level whose objective is Tutorial: its end is the round's end");
      continue;
    }
    if (played.size() != 1) {
      ctx.Error(at.Key("InGameStaticTemplate"),
                "a Tutorial level needs exactly one tutorial here (it has " +
                    std::to_string(played.size()) + "): only a tutorial ends its round");
    }
    if (level->Modifier != LevelModifier::Tutorial)
      ctx.Error(at.Key("Modifier"), "a Tutorial level has the Tutorial modifier");
    if (level->WinCountToFinish != 1)
      ctx.Error(at.Key("WinCountToFinish"),
                "must be 1: the tutorial completes once, so a second round would never end");
    if (level->NextRound)
      ctx.Error(at.Key("NextRound"), "a Tutorial level has no next stage: it would never end");
    // Held back until here so that the modifier, win count and next stage are reported in the same
    // run as a wrong number of tutorials.
    if (played.size() != 1) continue;
    const TutorialData& tutorial = *played.front();
    // Step errors point at the tutorial's own record, while the errors above point at the level's.
    const Loc& tat = Place(p.tutorials, &tutorial);
    StepChecker checker(tutorial, *level, ctx);
    for (size_t i = 0; i < tutorial._dialogs.size(); ++i)
      checker.Check(tutorial._dialogs[i], tat.Key("_dialogs").Index(i));
  }
}

}  // namespace tavlo
