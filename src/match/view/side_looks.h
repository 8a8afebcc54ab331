#pragma once
// The colours that tell the two sides apart on the board (cooldown rings, last-order
// traces, pulses) and the ready mark of the shape-told cooldown. Sky blue and amber stay
// apart for every kind of colour vision, and neither is the red of a threat.
#include "engine/core/math.h"

namespace tavlo::side_looks {

inline constexpr Color kWhite{0.30f, 0.75f, 1.0f, 1.0f};
inline constexpr Color kBlack{1.0f, 0.60f, 0.18f, 1.0f};
// A check in dark green on a light disc.
inline constexpr Color kReadyDisc{0.96f, 0.96f, 0.92f, 1.0f};
inline constexpr Color kReadyInk{0.08f, 0.30f, 0.12f, 1.0f};

}  // namespace tavlo::side_looks
