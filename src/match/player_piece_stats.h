#pragma once
// The piece values the board's promotion asks for, answered by the content catalogue
// (which reads the player's upgrade levels from the profile).
#include "match/match_hooks.h"

namespace tavlo {

class PlayerPieceStats : public PieceStatsSource {
 public:
  float PieceSpeed(PieceType type, int level) const override;
  float PieceCooldown(PieceType type, int level) const override;
};

}  // namespace tavlo
