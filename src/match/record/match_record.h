#pragma once
// MatchRecord: what is needed to play a match again: the seed of the game random
// stream, the level, and every move order with the match-clock time it was given at (and
// the player's other acts: the undo, a retry from the outro, a quit during play). Stored
// as plain text, one entry per line, so a record can be read and diffed by a person.
//
//   tavlo-match-record 1
//   seed 42
//   level training_01
//   players two          (only in a match of two players at one screen)
//   black-crown crown_3  (what the second player chose for black, when anything)
//   black-skins skins_2
//   order 3.0333333333333332 Pawn4white 4 3
//   undo 5.5
//   undo 7.25 black      (black's undo, in a match of two players at one screen)
//   retry 40.2
//   abandon 61
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace tavlo {

struct RecordedOrder {
  double logicTime = 0.0;
  std::string pieceId;
  int x = 0;
  int y = 0;
  int line = 0;  // where it stands in the file read (0: not read from one); not compared
  bool operator==(const RecordedOrder& o) const {
    return logicTime == o.logicTime && pieceId == o.pieceId && x == o.x && y == o.y;
  }
};

enum class RecordedActionKind { Undo, Retry, Abandon };

struct RecordedAction {
  double logicTime = 0.0;
  RecordedActionKind kind = RecordedActionKind::Undo;
  int line = 0;  // as for orders
  // An undo of black's (a second player at the same screen has one); written "undo T black".
  bool byBlack = false;
  bool operator==(const RecordedAction& o) const {
    return logicTime == o.logicTime && kind == o.kind && byBlack == o.byBlack;
  }
};

const char* ActionName(RecordedActionKind kind);

struct MatchRecord {
  uint64_t seed = 1;
  std::string level;
  std::vector<RecordedOrder> orders;
  std::vector<RecordedAction> actions;  // in time order
  // Both sides were played at one screen: no computer opponent is seated, and the orders
  // of both sides are in `orders`.
  bool twoPlayers = false;
  // The second player's choices for black (ids; empty: none chosen).
  std::string blackCrown = {};
  std::string blackSkinSet = {};
  bool operator==(const MatchRecord&) const = default;
};

// A record is outside input (a file, a shared link): bounded so that reading and playing
// one back stays quick. A 5-minute match takes some 15 KB and a few hundred entries.
inline constexpr int kMatchRecordVersion = 1;
inline constexpr size_t kMaxMatchRecordBytes = 1 << 20;
inline constexpr size_t kMaxMatchRecordEntries = 20000;
// The replay's own cap on a match's length; a later entry could never be reached.
inline constexpr double kMaxMatchRecordSeconds = 4.0 * 3600.0;

std::string WriteMatchRecord(const MatchRecord& record);
// `source` names the text in error messages (a file path, or "<memory>").
Result<MatchRecord> ParseMatchRecord(std::string_view text, std::string_view source);
Result<MatchRecord> LoadMatchRecord(const std::string& path);
// Writes to a temporary file next to `path` and renames it, so a crash or a full disk
// never leaves half a record where a good one was.
Status SaveMatchRecord(const MatchRecord& record, const std::string& path);

}  // namespace tavlo
