#pragma once
#include "engine/core/scene.h"

namespace tavlo {

// A scene that shows every interface widget, the board and the six pieces: pieces can be
// dragged onto cells, their cooldown rings turn, a button opens a popup over a blurred
// copy of the screen, a toggle, a slider and a scroll list work. Registered as
// "scn_widgets"; `./tavlo play` shows it until the match screens replace it.
void RegisterWidgetDemo(Scene& scene);

}  // namespace tavlo
