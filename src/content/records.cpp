/*
 * Derives values from loaded records without changing them: piece stats at an upgrade level, a
 * skin's sprite, an AI's upgrade points and the ids of a level's pieces.
 */
#include "content/records.h"

namespace tavlo {

float PieceData::GetSpeedForLevel(int level) const {
  float speed = _baseSpeed;
  for (const Stat& step : _speed) {
    // Steps add up and need no order: base 2 with +0.5 at levels 1 and 3 gives 2.5 at level 2 and
    // 3 at level 3.
    if (step.Type == StatType::SpeedIncrease && step.UnlockLevel <= level) speed += step.Value;
  }
  return speed;
}

float PieceData::GetCooldownForLevel(int level) const {
  float cooldown = _baseCooldown;
  for (const Stat& step : _cooldown) {
    if (step.Type == StatType::CooldownReduction && step.UnlockLevel <= level) {
      // Reductions are stored as positive amounts, hence the subtraction.
      cooldown -= step.Value;
    }
  }
  return cooldown;
}

const std::string* Skin::GetSprite(PieceType type) const {
  switch (type) {
    case PieceType::Pawn:
      return &PawnSprite;
    case PieceType::Tower:
      return &RookSprite;
    case PieceType::Knight:
      return &KnightSprite;
    case PieceType::Bishop:
      return &BishopSprite;
    case PieceType::King:
      return &KingSprite;
    case PieceType::Queen:
      return &QueenSprite;
  }
  return nullptr;
}

int AITemplateData::SpeedLevel(PieceType piece) const {
  for (const PieceUpgrade& u : upgrades) {
    // The first entry for a piece wins; a piece without one is level 0.
    if (u.pieceType == piece) return u.speedPoints;
  }
  return 0;
}

int AITemplateData::CooldownLevel(PieceType piece) const {
  for (const PieceUpgrade& u : upgrades) {
    if (u.pieceType == piece) return u.cooldownPoints;
  }
  return 0;
}

std::string LevelPieceId(PieceType type, int index, bool isWhite) {
  return std::string(PieceTypeName(type)) + std::to_string(index) + (isWhite ? "white" : "black");
}

std::vector<std::string> LevelPieceIds(const LevelData& level) {
  int counts[2][kPieceTypeCount] = {};
  std::vector<std::string> ids;
  ids.reserve(level.Parameters.size());
  for (const PieceParameterData& p : level.Parameters) {
    const int kind = static_cast<int>(p.Type);
    // Counts separately per colour and kind, so ids depend on the order of Parameters: two white
    // pawns get 0 and 1, a black one 0. An out-of-range kind gets 0 instead of indexing past the
    // table.
    const int index = kind >= 0 && kind < kPieceTypeCount ? counts[p.IsWhite][kind]++ : 0;
    ids.push_back(LevelPieceId(p.Type, index, p.IsWhite));
  }
  return ids;
}

}  // namespace tavlo
