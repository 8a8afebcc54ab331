/*
 * Gives each piece type a fixed name; a number outside the enumeration, such as 6, yields "?"
 * instead of failing.
 */
#include "content/types.h"

namespace tavlo {

const char* PieceTypeName(PieceType type) {
  switch (type) {
    case PieceType::Pawn:
      return "Pawn";
    case PieceType::Tower:
      return "Tower";
    case PieceType::Knight:
      return "Knight";
    case PieceType::Bishop:
      return "Bishop";
    case PieceType::King:
      return "King";
    case PieceType::Queen:
      return "Queen";
  }
  return "?";
}

}  // namespace tavlo
