#pragma once
// Interface icons and crowns drawn by code, in a unit box; show one with a Picture whose
// `shape` is the icon (its colour is the icon's colour).
#include <memory>

#include "engine/gfx/vector_shape.h"

namespace tavlo::art {

enum class Icon { Close, Back, Gear, Sound, Mute, Lock, Star, Coin, Play, Pause, Check };

std::shared_ptr<const gfx::VectorShape> IconShape(Icon icon);

// Crowns for the king, one look per style (0..4; others wrap round).
inline constexpr int kCrownStyles = 5;
std::shared_ptr<const gfx::VectorShape> CrownShape(int style);

}  // namespace tavlo::art
