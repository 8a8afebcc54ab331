/*
 * Forwards both lookups to GameDataManager and answers 0 while there is no instance of it, so a
 * caller has to expect a zero speed or cooldown.
 */
#include "match/player_piece_stats.h"

#include "content/game_data_manager.h"

namespace tavlo {

float PlayerPieceStats::PieceSpeed(PieceType type, int level) const {
  return GameDataManager::Instance ? GameDataManager::Instance->GetPieceSpeed(type, level) : 0.0f;
}

float PlayerPieceStats::PieceCooldown(PieceType type, int level) const {
  return GameDataManager::Instance ? GameDataManager::Instance->GetPieceCooldown(type, level)
                                   : 0.0f;
}

}  // namespace tavlo
