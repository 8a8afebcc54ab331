#pragma once
// The animations of the match screen, as an editor would hold them: the clips played by
// name and the state machines driven by the trigger and parameter names the match uses.
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip.h"

namespace tavlo::match_anim {

// A fade of the node in (0 to 1) or out over `seconds`.
std::shared_ptr<const AnimationClip> Fade(std::string name, float seconds, bool in);
// A banner's life over `seconds`: in quickly, held fully shown, out at the end.
std::shared_ptr<const AnimationClip> Banner(std::string name, float seconds);
// Triggers "In" and "Out": the top bars.
std::shared_ptr<const AnimatorController> TopBar();
// Bool "CountdownSurvival": the round timer's alarm.
std::shared_ptr<const AnimatorController> SurvivalTimer();
// Triggers "Win", "Lose", "Out": the outro panel.
std::shared_ptr<const AnimatorController> Outro();
// Bool "on": a round-win icon.
std::shared_ptr<const AnimatorController> RoundIcon();

}  // namespace tavlo::match_anim
