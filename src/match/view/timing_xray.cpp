#include "match/view/timing_xray.h"

#include <cmath>
#include <cstdlib>

namespace tavlo::xray {
namespace {

constexpr uint8_t kEmpty = 0, kWhite = 1, kBlack = 2;

// The grid as the move rules read it, seen by one moving piece.
struct View {
  const Position* pos;
  const std::array<uint8_t, grid::kMaxCells>* occupant;
  bool moverWhite;

  size_t At(int x, int y) const { return static_cast<size_t>(y * pos->columns + x); }
  int Columns() const { return pos->columns; }
  int Rows() const { return pos->rows; }
  bool Occupied(int x, int y) const { return (*occupant)[At(x, y)] != kEmpty; }
  bool OwnedByMover(int x, int y) const {
    return (*occupant)[At(x, y)] == (moverWhite ? kWhite : kBlack);
  }
  bool Targeted(int x, int y) const { return pos->reserved[At(x, y)] != 0; }
  bool HoverTrap(int x, int y) const { return pos->hoverTrap[At(x, y)] != 0; }
  bool OwnUnmovedTower(int, int) const { return false; }
};

grid::Mover MoverOf(const PieceState& p) {
  return {p.moveType, p.white ? 1 : -1, p.hasMovedOnce, p.x, p.y};
}

// Whether the pattern of `p` could ever join its cell to (x, y) in one move: most enemy
// pieces fail this and never need their moves generated.
bool PatternMayReach(const PieceState& p, int x, int y) {
  const int dx = std::abs(x - p.x), dy = std::abs(y - p.y);
  if (dx == 0 && dy == 0) return false;
  switch (p.moveType) {
    case PieceType::Pawn:
      return (y - p.y) * (p.white ? 1 : -1) > 0 && dy <= 2 && dx <= 1;
    case PieceType::Tower:
      return dx == 0 || dy == 0;
    case PieceType::Knight:
      return (dx == 1 && dy == 2) || (dx == 2 && dy == 1);
    case PieceType::Bishop:
      return dx == dy;
    case PieceType::King:
      return dx <= 1 && dy <= 1;
    case PieceType::Queen:
      return dx == 0 || dy == 0 || dx == dy;
  }
  return false;
}

bool CanMoveTo(const Position& pos, const std::array<uint8_t, grid::kMaxCells>& occupant,
               const PieceState& p, int x, int y) {
  if (!PatternMayReach(p, x, y)) return false;
  grid::CellList moves;
  // The move rules as the board offers them to a side: no traps consulted on the way.
  grid::GetPossibleMoves(View{&pos, &occupant, p.white}, MoverOf(p), false, false, moves);
  return moves.Contains(x, y);
}

}  // namespace

const CellTiming* Result::Find(int x, int y) const {
  for (int i = 0; i < count; ++i)
    if (cells[static_cast<size_t>(i)].x == x && cells[static_cast<size_t>(i)].y == y)
      return &cells[static_cast<size_t>(i)];
  return nullptr;
}

float TravelSeconds(int fromX, int fromY, int toX, int toY, float speed, float cellUnits) {
  if (!(speed > 0.0f)) return INFINITY;
  const float dx = static_cast<float>(toX - fromX) * cellUnits;
  const float dy = static_cast<float>(toY - fromY) * cellUnits;
  return std::sqrt(dx * dx + dy * dy) / speed;
}

void Compute(const Position& pos, int selected, const grid::CellList& destinations, Result& out) {
  out.count = 0;
  if (selected < 0 || selected >= pos.count) return;
  if (pos.columns * pos.rows > grid::kMaxCells || pos.columns <= 0 || pos.rows <= 0) return;
  const PieceState& me = pos.pieces[static_cast<size_t>(selected)];
  std::array<uint8_t, grid::kMaxCells> occupant{};
  for (int i = 0; i < pos.count; ++i) {
    const PieceState& p = pos.pieces[static_cast<size_t>(i)];
    if (!p.travelling && p.x >= 0 && p.y >= 0 && p.x < pos.columns && p.y < pos.rows)
      occupant[static_cast<size_t>(p.y * pos.columns + p.x)] = p.white ? kWhite : kBlack;
  }
  const size_t myCell = static_cast<size_t>(me.y * pos.columns + me.x);
  for (const grid::CellCoord& d : destinations) {
    const size_t at = static_cast<size_t>(d.y * pos.columns + d.x);
    if (d.x < 0 || d.y < 0 || d.x >= pos.columns || d.y >= pos.rows) continue;
    if (occupant[at] == (me.white ? kWhite : kBlack)) continue;  // a castling tower
    CellTiming& c = out.cells[static_cast<size_t>(out.count++)];
    c = {d.x, d.y, 0.0f, false, false};
    c.seconds = me.readyIn + TravelSeconds(me.x, me.y, d.x, d.y, me.speed, pos.cellUnits);
    // The board once the piece has landed: its cell left, the destination held.
    std::array<uint8_t, grid::kMaxCells> after = occupant;
    if (!me.travelling) after[myCell] = kEmpty;
    after[at] = me.white ? kWhite : kBlack;
    for (int i = 0; i < pos.count; ++i) {
      const PieceState& e = pos.pieces[static_cast<size_t>(i)];
      if (e.white == me.white || (c.enemyFirst && c.threatened)) continue;
      if (!PatternMayReach(e, d.x, d.y)) continue;
      const float theirs = e.readyIn + TravelSeconds(e.x, e.y, d.x, d.y, e.speed, pos.cellUnits);
      if (!c.enemyFirst && theirs < c.seconds && CanMoveTo(pos, occupant, e, d.x, d.y))
        c.enemyFirst = true;
      // It may not move on before its cooldown ends: a strike until then takes it.
      if (!c.threatened && theirs < c.seconds + me.cooldown && CanMoveTo(pos, after, e, d.x, d.y))
        c.threatened = true;
    }
    if (c.enemyFirst) c.threatened = false;  // the stronger warning says it all
  }
}

}  // namespace tavlo::xray
