#pragma once
// Easing curves: map a linear progress t in [0, 1] to the eased progress. Every curve
// starts at 0 and ends at 1; back and elastic overshoot in between.
#include <optional>
#include <string_view>

namespace tavlo {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// `t` outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// Names as content writes them: "Linear", "OutBack", "InOutCubic", ...
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace tavlo
