#pragma once
// Parts the result and profile screens share: the rank bar and the rank ladder popup.
#include "engine/core/math.h"

namespace tavlo {

class Node;
class RankBarController;
class PopupRankController;
struct MenuBuild;

// A node that fades as a whole (its clips' alpha is the group's) and lets taps through
// where it draws nothing.
void FadeGroupOf(Node* node);

// The rank bar centred at `at` in `parent` (a 600 x 260 area), tied to the rank ladder
// when the scene already has it.
RankBarController& BuildRankBar(MenuBuild& b, Node* parent, Vec2 at);

// The rank ladder popup, among the popups: one row per rank, lowest at the bottom.
PopupRankController& BuildRankLadder(MenuBuild& b);

}  // namespace tavlo
