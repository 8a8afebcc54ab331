#pragma once
// Interface icons and crowns drawn by code, in a unit box; show one with a Picture whose
// `shape` is the icon (its colour is the icon's colour).
#include <memory>
#include <string_view>

#include "engine/gfx/vector_shape.h"

namespace tavlo::art {

enum class Icon {
  Close,
  Back,
  Gear,
  Sound,
  Mute,
  Lock,
  Star,
  Coin,
  Play,
  Pause,
  Check,
  Undo,       // an arrow turning back
  Retry,      // a circle of arrow
  Help,       // a question mark
  Exit,       // a door with an arrow leaving it
  Hourglass,  // time: survival, cooldown traps
  Swords,     // two crossed blades: destruction
  Bolt,       // lightning: the storm
  Skull,      // the boss, deadly traps
  Spikes,     // traps
  Snowflake,  // slowing traps
  Chevrons,   // speeding traps
};
inline constexpr int kIconCount = 22;

std::shared_ptr<const gfx::VectorShape> IconShape(Icon icon);

// Crowns for the king, one look per style (0..4; others wrap round).
inline constexpr int kCrownStyles = 5;
std::shared_ptr<const gfx::VectorShape> CrownShape(int style);

// The picture a content name stands for ("card_icon_survival", "icon_crown_frost", ...);
// none for a name no picture is drawn for.
std::shared_ptr<const gfx::VectorShape> NamedShape(std::string_view name);

}  // namespace tavlo::art
