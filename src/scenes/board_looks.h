#pragma once
// Plain looks for the board world, so a match can be played in a window: the drawn board,
// cell highlights, the pieces' silhouettes in their side's colours, cooldown rings, the
// drag ghost and the Commander markers. Each function dresses one template's node tree.
namespace tavlo {

class Node;
enum class PieceType;

namespace looks {
void DressBoard(Node& background);
void DressCell(Node& cell);
void DressPiece(Node& piece, bool white, PieceType type);
void DressGhost(Node& ghost);
void DressSkillButton(Node& button);
void DressTrap(Node& trap);
// The storm's dark view over the board, with rain streaks; the flashes hide it.
void DressStorm(Node& storm);
}  // namespace looks

}  // namespace tavlo
