#pragma once
// The move-sequence counter: counts the sequences of exactly N moves from a position,
// the sides alternating (white first), each move any destination the shared rules offer
// (protection excluded, no traps, no reservations), applied at once: the piece jumps to
// the cell and captures whatever stands there (kings too, and play goes on), a pawn that
// has moved loses its double step, a pawn on its last row becomes a queen.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/types.h"
#include "engine/core/result.h"
#include "match/rules/grid_rules.h"

namespace tavlo::perft {

struct Square {
  int8_t side = -1;  // -1 empty, 0 white, 1 black
  PieceType type = PieceType::Pawn;
  bool moved = false;
};

class Position {
 public:
  Position(int columns, int rows);
  static Position Start();
  // The text format documented in the README: rows top first, one token per cell.
  static Result<Position> Parse(std::string_view text, std::string_view fileName);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  Square& At(int x, int y) { return squares_[static_cast<size_t>(x * rows_ + y)]; }
  const Square& At(int x, int y) const { return squares_[static_cast<size_t>(x * rows_ + y)]; }

 private:
  int columns_;
  int rows_;
  std::array<Square, grid::kMaxCells> squares_{};
};

// The rule view of a position for the side to move.
class PositionView {
 public:
  PositionView(const Position& p, int side) : p_(p), side_(side) {}
  int Columns() const { return p_.Columns(); }
  int Rows() const { return p_.Rows(); }
  bool Occupied(int x, int y) const { return p_.At(x, y).side >= 0; }
  bool OwnedByMover(int x, int y) const { return p_.At(x, y).side == side_; }
  bool Targeted(int, int) const { return false; }
  bool HoverTrap(int, int) const { return false; }
  bool OwnUnmovedTower(int x, int y) const {
    const Square& s = p_.At(x, y);
    return s.side == side_ && s.type == PieceType::Tower && !s.moved;
  }

 private:
  const Position& p_;
  int side_;
};

// The destinations of the piece at (x, y), which must hold a piece.
void PieceMoves(const Position& p, int x, int y, grid::CellList& out);

uint64_t Count(Position& p, int depth, int side = 0);

struct DivideLine {
  PieceType type;
  grid::CellCoord from;
  grid::CellCoord to;
  uint64_t count;
};
std::vector<DivideLine> Divide(Position& p, int depth);

}  // namespace tavlo::perft
