#pragma once
// Small fixed positions for the opponent: pieces of both sides placed through the real
// placement path, with the strategic values the game's pieces carry, and the two sides'
// move lists as the opponent builds them.
#include <optional>
#include <vector>

#include "match/match_fixture.h"
#include "opponent/move.h"

namespace tavlo::testing {

// Pawn, tower, knight, bishop, king, queen.
inline constexpr float kValues[] = {1.0f, 5.0f, 3.0f, 3.0f, 100.0f, 9.0f};

class OpponentBoard : public MatchFixture {
 public:
  // Adds a piece (placed at the next Settle) with its kind's strategic value.
  PieceBase* Put(PieceType type, bool isWhite, int x, int y, bool hasMoved = true);

  std::vector<PieceBase*> Pieces(bool isWhite) const;
  // The opponent's (black) list and the human's (white) list, as a decision builds them.
  std::vector<Move> BlackMoves(bool checkTraps = false) const;
  std::vector<Move> WhiteMoves(bool checkTraps = false) const;
  // The weight of black's move of `piece` to (x, y), scored at the first level.
  float WeightOf(PieceBase* piece, int x, int y, bool detectTraps = false) const;
  std::optional<Move> Decide(int probabilityOfChoosingBest = 100, bool detectTraps = false,
                             uint64_t seed = 7) const;

 private:
  std::vector<Handle<PieceBase>> pieces_;
};

}  // namespace tavlo::testing
