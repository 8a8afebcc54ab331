#pragma once
// Board set-up strings: one authored line of text that lays the pieces and traps of a
// ranked match. Fields are separated by commas, with no quoting:
//
//   LABEL,N,piece 1,...,piece N,T,trap 1,...,trap T[,ignored...]
//
// A piece field is read by its first four characters, each a digit: column, row, kind
// (0 Pawn .. 5 Queen) and side (0 black, any other digit white). A trap field by its first
// three: column, row and the index of its trap template. Example: demo,2,0041,7750,1,332
// (a white king on [0, 0], a black queen on [7, 7], trap template 2 on [3, 3]).
//
// Parsing is a pure function; so is the board check, which refuses what the format can
// say but a board cannot hold (cells off the board, two pieces on one cell, ...).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/records.h"

namespace tavlo {

// One authored set-up and its chance of being picked.
struct BoardSetupString {
  std::string name;  // the author's label; `--setup NAME` finds a set-up by it
  float _weight = 1.0f;
  std::string data;

  double Weight() const { return static_cast<double>(_weight); }
  void SetWeight(double weight) { _weight = static_cast<float>(weight); }
};

// What is wrong with a set-up string, and where: the field (counted from 0, as in the
// format), its role ("piece count", "piece 2 of 3", ...) and, when one character is at
// fault, its position in the field (from 1).
struct SetupError {
  int field = -1;  // -1: the set-up as a whole
  std::string role;
  int character = 0;  // 0: the field as a whole
  char what = '\0';   // the character at fault
  std::string text;   // the field's text, when the field as a whole is at fault
  std::string message;

  // "field 2 (piece 1 of 2), character 3 '7': not a piece kind ..."
  std::string ToString() const;
};

// The pieces and traps a string lays, in its order, with the field each came from.
struct BoardSetup {
  std::vector<PieceParameterData> pieces;
  std::vector<int> pieceFields;
  std::vector<TrapPlacement> traps;
  std::vector<int> trapFields;
  std::vector<int> trapTemplateIndex;
};

// Either the set-up or the first error found.
struct SetupParse {
  BoardSetup setup;
  std::optional<SetupError> error;  // none when the string parsed
  bool ok() const { return !error.has_value(); }
};

// Reads `data`. A trap's template is entry k of `trapsTemplate`; an index beyond its end,
// or an entry that is null, is an error. Nothing else is looked at.
SetupParse ParseBoardSetup(std::string_view data,
                           const std::vector<const TrapTemplate*>& trapsTemplate);

// What a board of `columns` x `rows` cannot play: cells off it, two pieces or two traps
// on one cell, a side without pieces, and under TakeKing a side without a king. Every
// problem is listed.
std::vector<SetupError> CheckBoardSetup(const BoardSetup& setup, GameObjective objective,
                                        int columns = 8, int rows = 8);

}  // namespace tavlo
