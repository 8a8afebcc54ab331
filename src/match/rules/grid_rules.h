#pragma once
// The move rules of the six piece kinds on a rectangular grid, written once and shared by
// the board component and the move-sequence counter, so the counter checks the rules the
// game plays by. A generator reads the grid through a view:
//
//   int Columns() const;  int Rows() const;
//   bool Occupied(int x, int y) const;
//   bool OwnedByMover(int x, int y) const;   // the occupant has the moving piece's owner
//   bool Targeted(int x, int y) const;       // some piece is on its way to the cell
//   bool HoverTrap(int x, int y) const;      // an active trap that acts on passing pieces
//   bool OwnUnmovedTower(int x, int y) const;  // castling partner (only CastlingCells)
//
// Cells come out in the fixed orders the game depends on (the opponent and the tutorials
// see them in this order), into a fixed buffer: no query allocates.
#include <array>
#include <cstddef>
#include <cstdint>

#include "content/types.h"

namespace tavlo::grid {

// Left uninitialised by default so a list's buffer costs nothing until it is filled.
struct CellCoord {
  int8_t x;
  int8_t y;
  constexpr bool operator==(const CellCoord&) const = default;
};

// Every generator adds at most one entry per cell of the grid.
constexpr int kMaxCells = 256;

class CellList {
 public:
  void Add(int x, int y) {
    if (n_ < kMaxCells) items_[n_++] = {static_cast<int8_t>(x), static_cast<int8_t>(y)};
  }
  int size() const { return n_; }
  bool empty() const { return n_ == 0; }
  const CellCoord& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  const CellCoord* begin() const { return items_.data(); }
  const CellCoord* end() const { return items_.data() + n_; }
  void clear() { n_ = 0; }
  bool Contains(int x, int y) const {
    for (int i = 0; i < n_; ++i)
      if (items_[static_cast<size_t>(i)].x == x && items_[static_cast<size_t>(i)].y == y)
        return true;
    return false;
  }
  // Removes in place, keeping the order of the rest.
  template <class Pred>
  void RemoveIf(Pred pred) {
    int w = 0;
    for (int r = 0; r < n_; ++r)
      if (!pred(items_[static_cast<size_t>(r)]))
        items_[static_cast<size_t>(w++)] = items_[static_cast<size_t>(r)];
    n_ = w;
  }

 private:
  std::array<CellCoord, kMaxCells> items_;
  int n_ = 0;
};

// The moving piece, as the rules see it.
struct Mover {
  PieceType moveType = PieceType::Pawn;
  int forward = 1;  // +1 white, -1 black
  bool hasMovedOnce = false;
  int x = 0;
  int y = 0;
};

template <class View>
bool OnBoard(const View& v, int x, int y) {
  return x >= 0 && y >= 0 && x < v.Columns() && y < v.Rows();
}

// On the board, and empty or held by another owner (or by anyone with includeAlly).
template <class View>
bool IsValideCell(const View& v, int x, int y, bool includeAlly) {
  if (!OnBoard(v, x, y)) return false;
  return !v.Occupied(x, y) || includeAlly || !v.OwnedByMover(x, y);
}

template <class View>
void SlideLine(const View& v, const Mover& m, int dx, int dy, bool includeProtection,
               bool checkTraps, CellList& out) {
  int x = m.x + dx, y = m.y + dy;
  while (IsValideCell(v, x, y, includeProtection)) {
    out.Add(x, y);
    if (v.Occupied(x, y) || v.Targeted(x, y) || (checkTraps && v.HoverTrap(x, y))) return;
    x += dx;
    y += dy;
  }
}

template <class View>
void GetVerticalLine(const View& v, const Mover& m, bool includeProtection, bool checkTraps,
                     CellList& out) {
  SlideLine(v, m, 0, 1, includeProtection, checkTraps, out);
  SlideLine(v, m, 0, -1, includeProtection, checkTraps, out);
}

template <class View>
void GetHorizontal(const View& v, const Mover& m, bool includeAlly, bool checkTraps,
                   CellList& out) {
  SlideLine(v, m, 1, 0, includeAlly, checkTraps, out);
  SlideLine(v, m, -1, 0, includeAlly, checkTraps, out);
}

template <class View>
void GetDiagonal(const View& v, const Mover& m, bool includeProtection, bool checkTraps,
                 CellList& out) {
  SlideLine(v, m, 1, 1, includeProtection, checkTraps, out);
  SlideLine(v, m, -1, 1, includeProtection, checkTraps, out);
  SlideLine(v, m, 1, -1, includeProtection, checkTraps, out);
  SlideLine(v, m, -1, -1, includeProtection, checkTraps, out);
}

template <class View>
void GetKnightCells(const View& v, const Mover& m, bool includeProtection, CellList& out) {
  static constexpr int kOffsets[8][2] = {{2, 1},  {2, -1},  {-2, -1}, {-2, 1},
                                         {1, -2}, {-1, -2}, {1, 2},   {-1, 2}};
  for (const auto& o : kOffsets)
    if (IsValideCell(v, m.x + o[0], m.y + o[1], includeProtection)) out.Add(m.x + o[0], m.y + o[1]);
}

template <class View>
void GetAroundCell(const View& v, const Mover& m, bool includeProtection, bool checkTraps,
                   CellList& out) {
  static constexpr int kOffsets[8][2] = {{1, 0},   {1, 1},  {0, 1},  {-1, 1},
                                         {-1, -1}, {1, -1}, {-1, 0}, {0, -1}};
  for (const auto& o : kOffsets) {
    const int x = m.x + o[0], y = m.y + o[1];
    if (!IsValideCell(v, x, y, includeProtection)) continue;
    if (checkTraps && v.HoverTrap(x, y)) continue;
    out.Add(x, y);
  }
}

template <class View>
void GetPawnsMove(const View& v, const Mover& m, bool includeProtection, CellList& out) {
  const int ahead = m.y + m.forward;
  if (!OnBoard(v, m.x, ahead)) return;
  for (int x : {m.x - 1, m.x + 1}) {
    if (!OnBoard(v, x, ahead) || !v.Occupied(x, ahead)) continue;
    if (includeProtection || !v.OwnedByMover(x, ahead)) out.Add(x, ahead);
  }
  if (v.Occupied(m.x, ahead)) return;
  out.Add(m.x, ahead);
  const int twoAhead = m.y + 2 * m.forward;
  if (!m.hasMovedOnce && OnBoard(v, m.x, twoAhead) && !v.Occupied(m.x, twoAhead))
    out.Add(m.x, twoAhead);
}

// The rule query: every destination of the pattern, reserved cells removed last.
// Castling is never offered here.
template <class View>
void GetPossibleMoves(const View& v, const Mover& m, bool includeProtection, bool checkTraps,
                      CellList& out) {
  switch (m.moveType) {
    case PieceType::Pawn:
      GetPawnsMove(v, m, includeProtection, out);
      break;
    case PieceType::Tower:
      GetVerticalLine(v, m, includeProtection, checkTraps, out);
      GetHorizontal(v, m, includeProtection, checkTraps, out);
      break;
    case PieceType::Knight:
      GetKnightCells(v, m, includeProtection, out);
      break;
    case PieceType::Bishop:
      GetDiagonal(v, m, includeProtection, checkTraps, out);
      break;
    case PieceType::King:
      // The king's neighbour cells never consult traps.
      GetAroundCell(v, m, includeProtection, false, out);
      break;
    case PieceType::Queen:
      GetDiagonal(v, m, includeProtection, checkTraps, out);
      GetVerticalLine(v, m, includeProtection, checkTraps, out);
      GetHorizontal(v, m, includeProtection, checkTraps, out);
      break;
  }
  out.RemoveIf([&](const CellCoord& c) { return v.Targeted(c.x, c.y); });
}

// The cells of unmoved own towers the king may castle with: the king must be unmoved, in
// column 4, on its home row. There is no notion of check.
template <class View>
void CastlingCells(const View& v, const Mover& king, CellList& out) {
  if (king.hasMovedOnce || king.x != 4) return;
  const int homeRow = king.forward > 0 ? 0 : v.Rows() - 1;
  if (king.y != homeRow) return;
  CellList walk;
  GetHorizontal(v, king, true, false, walk);
  for (const CellCoord& c : walk)
    if (v.Occupied(c.x, c.y) && v.OwnUnmovedTower(c.x, c.y)) out.Add(c.x, c.y);
}

// Where a castling with the tower in column towerX sends the tower and the king; false
// when the tower is not in a corner column or a target lies outside the board.
inline bool CastlingTargets(int columns, int towerX, int& towerTo, int& kingTo) {
  if (towerX == 0) {
    towerTo = 3;
    kingTo = 2;
  } else if (towerX == columns - 1) {
    towerTo = 5;
    kingTo = 6;
  } else {
    return false;
  }
  return towerTo < columns && kingTo < columns;
}

}  // namespace tavlo::grid
