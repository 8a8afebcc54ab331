#pragma once
// What the content catalogue needs to know of the player's profile. The profile layer sits
// above content, so it implements this and hands it to the catalogue.
#include <string>

#include "content/types.h"

namespace tavlo {

class ProfileView {
 public:
  virtual ~ProfileView() = default;
  virtual int GetPieceSpeed(PieceType type) const = 0;     // upgrade level
  virtual int GetPieceCooldown(PieceType type) const = 0;  // upgrade level
  virtual std::string KingEquippedCrown() const = 0;       // falls back to the default crown id
  virtual std::string EquippedSkinSet() const = 0;         // falls back to the default set id
};

}  // namespace tavlo
