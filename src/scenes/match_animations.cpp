/*
 * Builds the match screen's clips and state machines in code, making a new object on each call.
 * Fade supplies the clips for most states, and the controllers switch states on triggers or bools
 * found by name, so these strings must match those used by the code that sets them.
 */
#include "scenes/match_animations.h"

namespace tavlo::match_anim {

std::shared_ptr<const AnimationClip> Fade(std::string name, float seconds, bool in) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), seconds);
  clip->Alpha("", {{0.0f, in ? 0.0f : 1.0f}, {seconds, in ? 1.0f : 0.0f}});
  return clip;
}

std::shared_ptr<const AnimationClip> Banner(std::string name, float seconds) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), seconds);
  // The edges scale with the length: over 2 seconds the banner is fully shown from 0.3 to 1.7.
  const float edge = seconds * 0.15f;
  clip->Alpha("", {{0.0f, 0.0f}, {edge, 1.0f}, {seconds - edge, 1.0f}, {seconds, 0.0f}});
  return clip;
}

std::shared_ptr<const AnimatorController> TopBar() {
  auto c = std::make_shared<AnimatorController>("top bar");
  c->AddTrigger("In").AddTrigger("Out");
  c->AddState("Hidden", Fade("TopBar_Out", 0.3f, false));
  c->AddState("Shown", Fade("TopBar_In", 0.3f, true));
  c->AddAnyStateTransition("Shown").When("In");
  c->AddAnyStateTransition("Hidden").When("Out");
  return c;
}

std::shared_ptr<const AnimatorController> SurvivalTimer() {
  auto c = std::make_shared<AnimatorController>("survival timer");
  c->AddBool("CountdownSurvival");
  c->AddState("Calm");
  auto alarm = std::make_shared<AnimationClip>("Timer_Alarm", 0.5f, true);
  // Ends at the scale it began with, so successive pulses join without a jump.
  alarm->Scale("", {{0.0f, {1, 1, 1}}, {0.25f, {1.15f, 1.15f, 1}}, {0.5f, {1, 1, 1}}});
  c->AddState("Alarm", alarm);
  c->AddTransition("Calm", "Alarm").When("CountdownSurvival", true);
  c->AddTransition("Alarm", "Calm").When("CountdownSurvival", false);
  return c;
}

std::shared_ptr<const AnimatorController> Outro() {
  auto c = std::make_shared<AnimatorController>("outro");
  c->AddTrigger("Win").AddTrigger("Lose").AddTrigger("Out");
  c->AddState("Idle");
  c->AddState("Win", Fade("Outro_Win", 0.5f, true));
  c->AddState("Lose", Fade("Outro_Lose", 0.5f, true));
  c->AddState("Out", Fade("Outro_Out", 0.75f, false));
  c->AddAnyStateTransition("Win").When("Win");
  c->AddAnyStateTransition("Lose").When("Lose");
  // Leaving from any state lets one trigger fade out a win and a loss alike.
  c->AddAnyStateTransition("Out").When("Out");
  return c;
}

std::shared_ptr<const AnimatorController> RoundIcon() {
  auto c = std::make_shared<AnimatorController>("round icon");
  // RoundIconView reads this same bool to show or hide its node, so a rename must reach it too.
  c->AddBool("on");
  c->AddState("Off");
  c->AddState("On", Fade("RoundIcon_On", 0.3f, true));
  c->AddTransition("Off", "On").When("on", true);
  c->AddTransition("On", "Off").When("on", false);
  return c;
}

}  // namespace tavlo::match_anim
