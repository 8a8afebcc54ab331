#pragma once
// Looks of the parts the move input, traps, crowns and the storm add to the match screen:
// the drag ghost, the Commander markers, traps, the skill button and the storm's view.
// Each function dresses one template's node tree.
#include <string>

namespace tavlo {

class Node;

namespace looks {
void DressGhost(Node& ghost);
void DressCommanderMarker(Node& cell);
void DressTrap(Node& trap);
void DressSkillButton(Node& button);
// The storm's dark view over the match, with rain streaks; the flashes lift it.
void DressStorm(Node& storm);
// A level's backdrop behind the board: a gradient in the colours its name suggests
// (meadow, keep, courtyard; dusk for any other).
void DressBackdrop(Node& backdrop, const std::string& name);
// A decoration: a small drawn star.
void DressOrnament(Node& ornament);
}  // namespace looks

}  // namespace tavlo
