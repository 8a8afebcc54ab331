#pragma once
// The timing x-ray: for the selected piece, when it would reach each of its destinations,
// and which of them an enemy piece could reach first or strike while the piece rests
// there afterwards. It reads a snapshot of the board and uses the same move rules and
// the same travel arithmetic as the pieces (straight line, distance over speed, cooldown
// after landing), so what it shows is what then happens. Pure and allocation-free: it is
// computed every frame while a piece is selected.
#include <array>
#include <cstdint>

#include "content/types.h"
#include "match/rules/grid_rules.h"

namespace tavlo::xray {

inline constexpr int kMaxPieces = 64;

struct PieceState {
  int x = 0, y = 0;  // the cell it stands on, or the one it is travelling to
  bool white = true;
  PieceType moveType = PieceType::Pawn;
  bool hasMovedOnce = false;
  bool travelling = false;  // not an occupant yet: it holds its destination
  float speed = 300.0f;     // scene units per second of the match clock
  float cooldown = 1.0f;    // the rest after each move
  float readyIn = 0.0f;     // seconds until it may set off (a traveller: the rest of its
                            // way plus its cooldown)
};

struct Position {
  int columns = 8, rows = 8;
  float cellUnits = 100.0f;
  int count = 0;
  std::array<PieceState, kMaxPieces> pieces;
  // Cells a travelling piece holds, and cells with an active trap that stops passing
  // pieces; indexed y * columns + x.
  std::array<uint8_t, grid::kMaxCells> reserved{};
  std::array<uint8_t, grid::kMaxCells> hoverTrap{};

  void Add(const PieceState& p) {
    if (count < kMaxPieces) pieces[static_cast<size_t>(count++)] = p;
  }
};

struct CellTiming {
  int x = 0, y = 0;
  float seconds = 0.0f;     // until the selected piece would be there
  bool enemyFirst = false;  // an enemy piece could be there sooner
  bool threatened = false;  // an enemy piece could take it there before it may move on
};

struct Result {
  int count = 0;
  std::array<CellTiming, grid::kMaxCells> cells;
  const CellTiming* Find(int x, int y) const;
};

// Seconds a piece at `speed` takes from one cell to another, as the piece reckons it.
float TravelSeconds(int fromX, int fromY, int toX, int toY, float speed, float cellUnits);

// The x-ray of `selected` (an index into pos.pieces) over `destinations`, its lit cells
// (cells held by its own side, the castling towers, are left out).
void Compute(const Position& pos, int selected, const grid::CellList& destinations, Result& out);

}  // namespace tavlo::xray
