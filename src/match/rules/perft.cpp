/*
 * Builds a position from the standard setup or from text, then counts move sequences by walking
 * the move tree depth first. One Position is shared by the whole recursion: each move is written
 * into it, the deeper count runs, and the move is taken back before the next one. The callers'
 * position is therefore unchanged when Count or Divide returns, but it must not be read elsewhere
 * while they run. Destinations come from the shared grid rules through a PositionView made for the
 * side that owns the piece.
 */
#include "match/rules/perft.h"

#include <cctype>

namespace tavlo::perft {

Position::Position(int columns, int rows) : columns_(columns), rows_(rows) {}

Position Position::Start() {
  Position p(8, 8);
  static constexpr PieceType kBack[8] = {PieceType::Tower,  PieceType::Knight, PieceType::Bishop,
                                         PieceType::Queen,  PieceType::King,   PieceType::Bishop,
                                         PieceType::Knight, PieceType::Tower};
  for (int x = 0; x < 8; ++x) {
    p.At(x, 0) = {0, kBack[x], false};
    p.At(x, 1) = {0, PieceType::Pawn, false};
    p.At(x, 6) = {1, PieceType::Pawn, false};
    p.At(x, 7) = {1, kBack[x], false};
  }
  return p;
}

namespace {

bool KindOf(char c, PieceType& type) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'P':
      type = PieceType::Pawn;
      return true;
    case 'T':
      type = PieceType::Tower;
      return true;
    case 'N':
      type = PieceType::Knight;
      return true;
    case 'B':
      type = PieceType::Bishop;
      return true;
    case 'K':
      type = PieceType::King;
      return true;
    case 'Q':
      type = PieceType::Queen;
      return true;
    default:
      return false;
  }
}

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Trailing blanks leave i at the end of the line, so j equals i and no empty token is added.
    size_t j = i;
    while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

Result<Position> Position::Parse(std::string_view text, std::string_view fileName) {
  const std::string where(fileName);
  std::vector<std::vector<Square>> rowsTopFirst;
  size_t width = 0;
  int lineNo = 0;
  size_t pos = 0;
  // Without a final newline, the last line sets pos to size + 1 and ends the loop. With one, a
  // last empty line is read and skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so error messages give the line number
    // in the file.
    ++lineNo;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    auto tokens = Tokens(line);
    if (tokens.empty()) continue;
    const std::string at = where + ":" + std::to_string(lineNo) + ": ";
    // The first row with any cells fixes the width that the others must match.
    if (width == 0) width = tokens.size();
    if (tokens.size() != width)
      return Result<Position>::Error(at + "this row has " + std::to_string(tokens.size()) +
                                     " cells, the first row has " + std::to_string(width));
    std::vector<Square> row;
    for (std::string_view t : tokens) {
      Square s;
      if (t == ".") {
        row.push_back(s);
        continue;
      }
      if ((t.size() != 1 && !(t.size() == 2 && t[1] == '*')) || !KindOf(t[0], s.type))
        return Result<Position>::Error(at + "unknown cell \"" + std::string(t) +
                                       "\" (use . or one of P T N B K Q, lower case for black, "
                                       "optionally followed by * for a piece that has moved)");
      // KindOf ignores case, so the side is read from the letter itself: "T" is a white tower,
      // "t*" a black one that has moved.
      s.side = std::isupper(static_cast<unsigned char>(t[0])) ? 0 : 1;
      s.moved = t.size() == 2;
      row.push_back(s);
    }
    rowsTopFirst.push_back(std::move(row));
    if (pos > text.size()) break;
  }
  if (rowsTopFirst.empty()) return Result<Position>::Error(where + ": no rows");
  // Must come before the Position is built: its array holds 256 squares, exactly 16 x 16, and At
  // does no bounds check.
  if (width > 16 || rowsTopFirst.size() > 16)
    return Result<Position>::Error(where + ": the board is " + std::to_string(width) + " x " +
                                   std::to_string(rowsTopFirst.size()) +
                                   "; at most 16 x 16 is supported");
  const int rows = static_cast<int>(rowsTopFirst.size());
  Position p(static_cast<int>(width), rows);
  // Text rows run top down while y grows upward, so with 8 rows the first one read (r = 0) lands
  // on y = 7.
  for (int r = 0; r < rows; ++r)
    for (int x = 0; x < static_cast<int>(width); ++x)
      p.At(x, rows - 1 - r) = rowsTopFirst[static_cast<size_t>(r)][static_cast<size_t>(x)];
  return p;
}

void PieceMoves(const Position& p, int x, int y, grid::CellList& out) {
  const Square& s = p.At(x, y);
  const grid::Mover m{s.type, s.side == 0 ? 1 : -1, s.moved, x, y};
  grid::GetPossibleMoves(PositionView(p, s.side), m, false, false, out);
}

namespace {

template <class Visit>
void ForEachMove(Position& p, int side, Visit&& visit) {
  for (int x = 0; x < p.Columns(); ++x) {
    for (int y = 0; y < p.Rows(); ++y) {
      if (p.At(x, y).side != side) continue;
      // The list is complete before any move is applied, so changing the board below cannot
      // disturb the loop over it.
      grid::CellList moves;
      PieceMoves(p, x, y, moves);
      for (const grid::CellCoord& to : moves) {
        // Both squares are kept as copies, since At returns references into the board that is
        // about to be overwritten.
        const Square from = p.At(x, y);
        const Square captured = p.At(to.x, to.y);
        Square moved = from;
        moved.moved = true;
        // Pawns only move forward, so the last row is the top one for white and row 0 for black.
        const int lastRow = side == 0 ? p.Rows() - 1 : 0;
        if (moved.type == PieceType::Pawn && to.y == lastRow) moved.type = PieceType::Queen;
        p.At(to.x, to.y) = moved;
        p.At(x, y) = Square{};
        // The visitor sees the board with the move made, but gets the type the piece had before
        // it, so a promotion is reported as a pawn move.
        visit(from.type, grid::CellCoord{static_cast<int8_t>(x), static_cast<int8_t>(y)}, to);
        // The restore depends on the visitor leaving the board as it found it, which the recursion
        // through Count does.
        p.At(x, y) = from;
        p.At(to.x, to.y) = captured;
      }
    }
  }
}

}  // namespace

uint64_t Count(Position& p, int depth, int side) {
  // Depth 0 is the one empty sequence, which lets Divide at depth 1 give each move a count of 1.
  if (depth <= 0) return 1;
  uint64_t total = 0;
  // From the start position this gives 20: 16 pawn moves and 4 knight moves.
  if (depth == 1) {
    // The last ply only needs the number of moves, not the positions they lead to.
    for (int x = 0; x < p.Columns(); ++x)
      for (int y = 0; y < p.Rows(); ++y)
        if (p.At(x, y).side == side) {
          grid::CellList moves;
          PieceMoves(p, x, y, moves);
          total += static_cast<uint64_t>(moves.size());
        }
    return total;
  }
  // A side without moves adds 0, because only sequences of the full length count. From the start,
  // depth 2 sums 20 replies over 20 moves, giving 400.
  ForEachMove(p, side, [&](PieceType, grid::CellCoord, grid::CellCoord) {
    total += Count(p, depth - 1, 1 - side);
  });
  return total;
}

std::vector<DivideLine> Divide(Position& p, int depth) {
  std::vector<DivideLine> out;
  if (depth <= 0) return out;
  // White always moves first here, so the remaining depth is counted for black, and the lines add
  // up to Count for white at the same depth.
  ForEachMove(p, 0, [&](PieceType type, grid::CellCoord from, grid::CellCoord to) {
    out.push_back({type, from, to, Count(p, depth - 1, 1)});
  });
  return out;
}

}  // namespace tavlo::perft
