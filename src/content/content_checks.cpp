/*
 * Checks loaded content for values the game could not use and reports each problem at the place it
 * was written. CheckContent runs the checks one after another over the same const Content, while
 * ContentPlaces leads from a record back to its Loc, from which Key and Index build the path to
 * the field at fault. The checks mostly carry on after a problem, so one run can list many.
 * Conditions written as !(x > 0) also refuse NaN, which x <= 0 would let through.
 */
#include "content/content_checks.h"

#include <algorithm>
#include <set>
#include <string>

namespace tavlo {

using content_json::LoadContext;
using content_json::Loc;

namespace {

std::string Num(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Looks up where a record was written. A record without an entry gets an empty Loc; it is static
// so that the returned reference stays valid after the call.
const Loc& At(const auto& map, const auto* record) {
  static const Loc kNowhere;
  auto it = map.find(record);
  return it == map.end() ? kNowhere : it->second;
}

// Reports every record after the first that repeats a key.
template <class T, class KeyFn>
void CheckUnique(const std::vector<std::unique_ptr<T>>& records,
                 const std::map<const T*, Loc>& places, LoadContext& ctx, const char* what,
                 const char* field, KeyFn key) {
  // emplace leaves an existing entry alone, so a third record with the same key is also reported
  // against the first, not the second. Empty keys count like any other: two unnamed records are
  // duplicates.
  std::map<std::string, const T*> seen;
  for (const auto& record : records) {
    const std::string k = key(*record);
    auto [it, inserted] = seen.emplace(k, record.get());
    if (!inserted) {
      const Loc& first = At(places, it->second);
      ctx.Error(At(places, record.get()).Key(field),
                std::string("duplicate ") + what + " '" + k + "' (first at " +
                    (first.file ? *first.file : std::string()) + ": " + first.pointer + ")");
    }
  }
}

void CheckPieces(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  CheckUnique(c.pieces, p.pieces, ctx, "piece table for", "Type",
              [](const PieceData& d) { return std::string(PieceTypeName(d.Type)); });
  // Walks the kinds by number, which relies on PieceType running from 0 to kPieceTypeCount - 1
  // without gaps.
  for (int k = 0; k < kPieceTypeCount; ++k) {
    const auto type = static_cast<PieceType>(k);
    if (c.FindPiece(type) == nullptr) {
      ctx.Error(p.folder.Key("pieces"), std::string("no piece table for ") + PieceTypeName(type) +
                                            ": every piece kind needs one");
    }
  }
  for (const auto& piece : c.pieces) {
    // The Loc is bound once and captured by the lambda below, so both step tables report under the
    // same piece.
    const Loc& at = At(p.pieces, piece.get());
    // Levels run from 0 to the number of steps (the army screen's range).
    const auto checkSteps = [&](const std::vector<Stat>& steps, const char* field, StatType wanted,
                                const char* wantedName) {
      for (size_t i = 0; i < steps.size(); ++i) {
        const Loc step = at.Key(field).Index(i);
        if (steps[i].Type != wanted) {
          ctx.Error(step.Key("Type"), std::string("must be ") + wantedName +
                                          " in this table; another type is never counted");
        }
        // With three steps the levels are 0, 1, 2 and 3, so an UnlockLevel of 3 is allowed and 4
        // could never be reached.
        if (steps[i].UnlockLevel < 0 || steps[i].UnlockLevel > static_cast<int>(steps.size())) {
          ctx.Error(step.Key("UnlockLevel"),
                    "unlocks at level " + std::to_string(steps[i].UnlockLevel) +
                        ", but upgrade levels run from 0 to " + std::to_string(steps.size()));
        }
      }
    };
    checkSteps(piece->_speed, "_speed", StatType::SpeedIncrease, "SpeedIncrease");
    checkSteps(piece->_cooldown, "_cooldown", StatType::CooldownReduction, "CooldownReduction");
    // The upper bound is inclusive because level 0 is the bare base value and each step adds one
    // level above it.
    for (int level = 0; level <= piece->GetSpeedCount(); ++level) {
      const float speed = piece->GetSpeedForLevel(level);
      if (!(speed > 0.0f)) {
        // A bad value at level 0 comes from the base field; if level 0 passed, the steps must have
        // caused it, so the error points at the table instead. The break keeps one bad step from
        // being repeated for the levels above it.
        ctx.Error(at.Key(level == 0 ? "_baseSpeed" : "_speed"),
                  "speed at upgrade level " + std::to_string(level) + " is " + Num(speed) +
                      ": a piece needs a speed above 0 to reach its cell");
        break;
      }
    }
    // Same walk as for speed, but 0 is allowed here: a piece may have no cooldown, while a speed
    // of 0 would never get it to its cell.
    for (int level = 0; level <= piece->GetCooldownCount(); ++level) {
      const float cooldown = piece->GetCooldownForLevel(level);
      if (cooldown < 0.0f) {
        ctx.Error(at.Key(level == 0 ? "_baseCooldown" : "_cooldown"),
                  "cooldown at upgrade level " + std::to_string(level) + " is " + Num(cooldown) +
                      ": it must not be below 0");
        break;
      }
    }
    if (piece->Type != PieceType::King && !piece->_availableItems.empty()) {
      ctx.Error(at.Key("_availableItems"),
                "only the king wears crowns; this list would never be read");
    }
  }
}

void CheckCrowns(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  CheckUnique(c.crowns, p.crowns, ctx, "crown id", "Id", [](const Item& i) { return i.Id; });
  // Null when there is no king table. CheckPieces reports that, so the tests against the king's
  // list are skipped here rather than adding an error for each crown.
  const PieceData* king = c.FindPiece(PieceType::King);
  for (const auto& item : c.crowns) {
    const Loc& at = At(p.crowns, item.get());
    if (item->Id.empty()) ctx.Error(at.Key("Id"), "must not be empty");
    if (item->Cooldown < 0.0f) ctx.Error(at.Key("Cooldown"), "must not be below 0");
    if (item->Price < 0) ctx.Error(at.Key("Price"), "must not be below 0");
    // Value is tested as a fraction only for Commander; for other skills this check leaves it
    // alone.
    if (item->Skill == Skill::Commander && !(item->Value > 0.0f && item->Value <= 1.0f)) {
      ctx.Error(at.Key("Value"), "the Commander fraction must be above 0 and at most 1");
    }
    const bool active = item->Skill == Skill::CancelCooldown || item->Skill == Skill::ForceCooldown;
    if (active && item->TargetSelection == TargetSelection::Passive) {
      ctx.Error(at.Key("TargetSelection"), "a skill fired from the button needs targets");
    }
    // The list holds pointers, so this compares identity, not ids: the king must list this very
    // record.
    if (king != nullptr && std::find(king->_availableItems.begin(), king->_availableItems.end(),
                                     item.get()) == king->_availableItems.end()) {
      ctx.Error(at, "crown '" + item->Id +
                        "' is not in the king's _availableItems, so no lookup can find it");
    }
  }
  // A null defaultCrown is passed over here; only a crown that is set but missing from the king's
  // list is an error.
  if (king != nullptr && c.defaultCrown != nullptr &&
      std::find(king->_availableItems.begin(), king->_availableItems.end(), c.defaultCrown) ==
          king->_availableItems.end()) {
    ctx.Error(p.catalogue.Key("defaultCrown"), "the default crown must be one the king can wear");
  }
}

void CheckSkins(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  CheckUnique(c.skins, p.skins, ctx, "skin id", "Id", [](const Skin& s) { return s.Id; });
  CheckUnique(c.skinSets, p.skinSets, ctx, "skin set id", "Id",
              [](const SkinSet& s) { return s.Id; });
  // Crowns and skin sets share the inventory, so an id may name only one article.
  std::set<std::string> crownIds;
  for (const auto& item : c.crowns) crownIds.insert(item->Id);
  for (const auto& set : c.skinSets) {
    const Loc& at = At(p.skinSets, set.get());
    if (set->Id.empty()) ctx.Error(at.Key("Id"), "must not be empty");
    // Only the skin sets are compared with the crowns. Ids of single skins are checked among
    // themselves and may match either.
    if (crownIds.count(set->Id)) {
      ctx.Error(at.Key("Id"), "'" + set->Id + "' is also a crown id; inventory ids must be unique");
    }
    if (set->Price < 0) ctx.Error(at.Key("Price"), "must not be below 0");
  }
}

void CheckRanks(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  // The return matters: the loop below has nothing to compare in an empty list, and the one error
  // says it all.
  if (c.ranks.empty()) {
    ctx.Error(p.folder.Key("ranks"), "no ranks: at least one rating band is needed");
    return;
  }
  for (size_t i = 1; i < c.ranks.size(); ++i) {
    // Each rank is compared with its direct neighbour, and equal limits are refused too. For 100,
    // 300, 200, 250 only the 200 is reported, since 250 does rise above it. p.ranks must run
    // parallel to c.ranks, because the same index is used in both.
    if (c.ranks[i].MaxRank <= c.ranks[i - 1].MaxRank) {
      ctx.Error(p.ranks[i].Key("MaxRank"), "ranks must be in ascending order of MaxRank (" +
                                               std::to_string(c.ranks[i].MaxRank) + " follows " +
                                               std::to_string(c.ranks[i - 1].MaxRank) + ")");
    }
  }
}

void CheckOpponents(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  CheckUnique(c.opponents, p.opponents, ctx, "opponent tuning", "Name",
              [](const AITemplateData& a) { return a.Name; });
  for (const auto& ai : c.opponents) {
    const Loc& at = At(p.opponents, ai.get());
    if (!(ai->_decisionTickMin > 0.0f)) {
      ctx.Error(at.Key("_decisionTickMin"), "must be above 0");
    }
    // Equal limits are allowed and give a fixed tick.
    if (ai->_decisionTickMax < ai->_decisionTickMin) {
      ctx.Error(at.Key("_decisionTickMax"), "must not be below _decisionTickMin");
    }
    if (ai->_probabilityOfChoosingBest < 0 || ai->_probabilityOfChoosingBest > 100) {
      ctx.Error(at.Key("_probabilityOfChoosingBest"), "must be from 0 to 100");
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(ai->_objectivePull >= 0.0f && ai->_objectivePull <= 100.0f)) {
      ctx.Error(at.Key("_objectivePull"), "must be from 0 to 100");
    }
    if (ai->_waitForPlayerAfterMaxMoves < 1) {
      ctx.Error(at.Key("_waitForPlayerAfterMaxMoves"), "must be at least 1");
    }
    for (size_t i = 0; i < ai->upgrades.size(); ++i) {
      const PieceUpgrade& up = ai->upgrades[i];
      const Loc u = at.Key("upgrades").Index(i);
      const PieceData* table = c.FindPiece(up.pieceType);
      if (table == nullptr) continue;  // reported with the piece tables
      // Points may go up to the number of steps in the piece's own table, so the limit differs by
      // kind: with four speed steps, 0 to 4 are valid. Shortening a piece table can therefore make
      // an opponent's upgrades fail here.
      if (up.speedPoints < 0 || up.speedPoints > table->GetSpeedCount()) {
        ctx.Error(u.Key("speedPoints"), "must be from 0 to " +
                                            std::to_string(table->GetSpeedCount()) + " for " +
                                            PieceTypeName(up.pieceType));
      }
      if (up.cooldownPoints < 0 || up.cooldownPoints > table->GetCooldownCount()) {
        ctx.Error(u.Key("cooldownPoints"), "must be from 0 to " +
                                               std::to_string(table->GetCooldownCount()) + " for " +
                                               PieceTypeName(up.pieceType));
      }
    }
  }
}

void CheckTraps(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  CheckUnique(c.traps, p.traps, ctx, "trap template", "Name",
              [](const TrapTemplate& t) { return t.Name; });
  for (const auto& trap : c.traps) {
    const Loc& at = At(p.traps, trap.get());
    // One of the two flags is enough, and a trap may have both.
    if (!trap->_activateOnLand && !trap->_activateOnHover) {
      ctx.Error(at, "a trap that acts neither on landing nor on passing never acts");
    }
    if (trap->_activations.empty()) ctx.Error(at.Key("_activations"), "must not be empty");
    for (size_t i = 0; i < trap->_activations.size(); ++i) {
      const TrapActivation& a = trap->_activations[i];
      const Loc e = at.Key("_activations").Index(i);
      // A factor of 0 or below would leave a piece unable to finish a move.
      if (a.Type == TrapActivationType::ModifySpeed && !(a.Value > 0.0f)) {
        ctx.Error(e.Key("Value"), "a speed factor must be above 0");
      }
      // A hover trap acts in every frame a piece spends over it: without a limit the
      // factor compounds until the piece can hardly move.
      if (a.Type == TrapActivationType::ModifySpeed && trap->_activateOnHover &&
          trap->_maxActivation <= 0) {
        ctx.Error(e, "a speed effect on a hover trap needs a _maxActivation above 0");
      }
      // A factor of 0 passes here, unlike for speed: it removes the cooldown, which leaves the
      // piece able to move.
      if (a.Type == TrapActivationType::ModifyCooldown && a.Value < 0.0f) {
        ctx.Error(e.Key("Value"), "a cooldown factor must not be below 0");
      }
      if (a.Type == TrapActivationType::PlayAnimation && a.ValueName.empty()) {
        ctx.Error(e.Key("ValueName"), "PlayAnimation needs the trigger name");
      }
    }
  }
}

void CheckCards(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  CheckUnique(c.cards, p.cards, ctx, "card", "Name", [](const IntroCardData& d) { return d.Name; });
}

// Checks one level on its own, without looking at other records; names shared between levels and
// the NextRound chain are left to CheckLevels.
void CheckLevel(const LevelData& level, const Loc& at, LoadContext& ctx) {
  if (level.Name.empty()) ctx.Error(at.Key("Name"), "must not be empty");
  if (level.objective == GameObjective::Survival && !(level.objectiveValue > 0.0f)) {
    ctx.Error(at.Key("objectiveValue"), "a survival level needs the seconds to survive, above 0");
  }
  if (level.WinCountToFinish < 1) ctx.Error(at.Key("WinCountToFinish"), "must be at least 1");
  // Maps a cell to the index of the first piece placed on it, so that a clash can name that piece.
  std::map<std::pair<int, int>, size_t> cells;
  // Pieces are counted before the board test, so one that lies off the board still counts for its
  // side. That gives one error for the bad cell and not a second one about a missing side or king.
  int white = 0, black = 0, whiteKings = 0, blackKings = 0;
  for (size_t i = 0; i < level.Parameters.size(); ++i) {
    const PieceParameterData& piece = level.Parameters[i];
    const Loc e = at.Key("Parameters").Index(i);
    (piece.IsWhite ? white : black)++;
    if (piece.Type == PieceType::King) (piece.IsWhite ? whiteKings : blackKings)++;
    if (!(piece.Speed > 0.0f)) {
      ctx.Error(e.Key("Speed"), "must be above 0: a piece needs a speed to reach its cell");
    }
    if (piece.Cooldown < 0.0f) ctx.Error(e.Key("Cooldown"), "must not be below 0");
    const bool onBoard = piece.X >= 0 && piece.X < kContentBoardColumns && piece.Y >= 0 &&
                         piece.Y < kContentBoardRows;
    if (!onBoard) {
      ctx.Error(e, "cell [" + std::to_string(piece.X) + ", " + std::to_string(piece.Y) +
                       "] is off the " + std::to_string(kContentBoardColumns) + " x " +
                       std::to_string(kContentBoardRows) + " board");
      // Keeps cells that are off the board out of the map, so two pieces with the same bad cell
      // are each reported as off the board, not as a clash.
      continue;
    }
    // For pieces 0 and 3 both on [4, 1], the second emplace fails, and the error sits on piece 3
    // and says the cell already holds piece 0.
    auto [it, inserted] = cells.emplace(std::make_pair(piece.X, piece.Y), i);
    if (!inserted) {
      ctx.Error(e, "cell [" + std::to_string(piece.X) + ", " + std::to_string(piece.Y) +
                       "] already holds piece " + std::to_string(it->second));
    }
  }
  if (level.Parameters.empty() || white == 0 || black == 0) {
    ctx.Error(at.Key("Parameters"), "each side needs at least one piece");
  }
  // Other objectives may do without kings, so the king counts matter only here.
  if (level.objective == GameObjective::TakeKing && (whiteKings == 0 || blackKings == 0)) {
    ctx.Error(at.Key("Parameters"), "a take-the-king level needs a king on each side");
  }
  // Kept apart from the piece cells: a trap may lie under a piece, and only two traps on one cell
  // clash.
  std::set<std::pair<int, int>> trapCells;
  for (size_t i = 0; i < level.Traps.size(); ++i) {
    const TrapPlacement& trap = level.Traps[i];
    const Loc e = at.Key("Traps").Index(i);
    if (trap.x < 0 || trap.x >= kContentBoardColumns || trap.y < 0 || trap.y >= kContentBoardRows) {
      ctx.Error(e, "trap cell [" + std::to_string(trap.x) + ", " + std::to_string(trap.y) +
                       "] is off the board");
    } else if (!trapCells.emplace(trap.x, trap.y).second) {
      ctx.Error(e, "cell [" + std::to_string(trap.x) + ", " + std::to_string(trap.y) +
                       "] already holds a trap");
    }
  }
  // The two lists are matched by position, so a difference in length would leave a picture without
  // its text or a text without its picture.
  if (level.ObjectiveAndModifiersText.size() != level.ObjectiveAndModifiers.size()) {
    ctx.Error(at.Key("ObjectiveAndModifiersText"),
              "needs one text per picture of ObjectiveAndModifiers (" +
                  std::to_string(level.ObjectiveAndModifiers.size()) + ")");
  }
}

void CheckLevels(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  CheckUnique(c.levels, p.levels, ctx, "level name", "Name",
              [](const LevelData& l) { return l.Name; });
  for (const auto& level : c.levels) {
    const Loc& at = At(p.levels, level.get());
    CheckLevel(*level, at, ctx);
    // A boss chain must end, or the match would never be over.
    std::set<const LevelData*> chain{level.get()};
    // The chain starts with the level itself, so a level that names itself is caught at the first
    // step. A level that merely leads into a loop is reported too: with A to B, B to C and C back
    // to B, each of the three gets an error. The break is needed because the walk would otherwise
    // never reach null.
    for (const LevelData* next = level->NextRound; next != nullptr; next = next->NextRound) {
      if (!chain.insert(next).second) {
        ctx.Error(at.Key("NextRound"), "the chain of NextRound stages loops back on itself");
        break;
      }
    }
  }
}

void CheckStoryAndCatalogue(const Content& c, const ContentPlaces& p, LoadContext& ctx) {
  CheckUnique(c.chapters, p.chapters, ctx, "chapter", "Name",
              [](const ChapterData& d) { return d.Name; });
  CheckUnique(c.stories, p.stories, ctx, "story", "Name",
              [](const StoryData& d) { return d.Name; });
  for (const auto& chapter : c.chapters) {
    if (chapter->Levels.empty()) {
      ctx.Error(At(p.chapters, chapter.get()).Key("Levels"), "must not be empty");
    }
  }
  for (const auto& story : c.stories) {
    if (story->Chapters.empty()) {
      ctx.Error(At(p.stories, story.get()).Key("Chapters"), "must not be empty");
    }
  }
  // The ids a reward may hand out: crowns and whole skin sets. A single skin's id is not among
  // them, so a reward naming one is refused below.
  std::set<std::string> inventory;
  for (const auto& item : c.crowns) inventory.insert(item->Id);
  for (const auto& set : c.skinSets) inventory.insert(set->Id);
  std::set<int> rewarded;
  // p.rewards is read with the same index as c.rewards, so both lists must keep the same order and
  // length.
  for (size_t i = 0; i < c.rewards.size(); ++i) {
    const StoryModeReward& r = c.rewards[i];
    if (r.LevelIndex < 0) ctx.Error(p.rewards[i].Key("LevelIndex"), "must not be below 0");
    // Only the first reward of a level index is ever given.
    if (!rewarded.insert(r.LevelIndex).second)
      ctx.Error(p.rewards[i].Key("LevelIndex"), "another reward already has level index " +
                                                    std::to_string(r.LevelIndex) +
                                                    "; only the first would be given");
    if (r.Pawns < 0) ctx.Error(p.rewards[i].Key("Pawns"), "must not be below 0");
    // Item and Pawns may be given together; only a reward with neither is refused. With no Item
    // and Pawns at -5, both this error and the one above are reported.
    if (r.Item.empty() && r.Pawns <= 0) {
      ctx.Error(p.rewards[i], "a reward needs an Item, Pawns or both");
    } else if (!r.Item.empty() && !inventory.count(r.Item)) {
      ctx.Error(p.rewards[i].Key("Item"), "no crown or skin set has the id '" + r.Item + "'");
    }
  }
  if (!(c.match.ReplacementSpeed > 0.0f)) {
    ctx.Error(p.catalogue.Key("ReplacementSpeed"),
              "must be above 0: pieces moved back between rounds need a speed");
  }
}

}  // namespace

// Each check reads the finished Content, so the cross-references between records must be set
// before this is called. The order here sets the order of the reports: piece tables come first,
// because the crown and opponent checks stay silent about a table that is missing.
void CheckContent(const Content& content, const ContentPlaces& places, LoadContext& ctx) {
  CheckPieces(content, places, ctx);
  CheckCrowns(content, places, ctx);
  CheckSkins(content, places, ctx);
  CheckRanks(content, places, ctx);
  CheckOpponents(content, places, ctx);
  CheckTraps(content, places, ctx);
  CheckCards(content, places, ctx);
  CheckLevels(content, places, ctx);
  CheckStoryAndCatalogue(content, places, ctx);
  CheckRankedSetups(content, places, ctx);
  CheckTutorials(content, places, ctx);
}

}  // namespace tavlo
