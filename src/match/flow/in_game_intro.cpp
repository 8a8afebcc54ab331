#include "match/flow/in_game_intro.h"

#include "content/localize.h"
#include "content/records.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "match/flow/view_slots.h"

namespace tavlo {

void InGameIntro::Configure(const IntroCardData& data) {
  animIn = data.animIn;
  animIdle = data.animIdle;
  animOut = data.animOut;
  useBlur = data.useBlur;
  title = Localize(data.Title);
  body = Localize(data.Body);
  if (titleText) titleText->text = title;
  if (bodyText) bodyText->text = body;
}

namespace {
// Plays a clip the card holds; a clip it lacks is skipped without a warning.
bool PlayIfHeld(Animation* anim, const std::string& clip) {
  return anim && !clip.empty() && anim->GetClip(clip) && anim->Play(clip);
}
}  // namespace

Routine InGameIntro::Play() {
  Animation* anim = node().GetComponent<Animation>();
  if (PlayIfHeld(anim, animIn))
    while (anim->IsPlaying(animIn)) co_await NextFrame{};
  // A tap during the in-animation does not count.
  _dismiss = false;
  const bool idles = PlayIfHeld(anim, animIdle);
  if (idles) {
    while (!_dismiss && anim->IsPlaying(animIdle)) co_await NextFrame{};
  } else {
    // Without an idle clip the card waits for the tap alone.
    while (!_dismiss) co_await NextFrame{};
  }
  if (PlayIfHeld(anim, animOut))
    while (anim->IsPlaying(animOut)) co_await NextFrame{};
}

}  // namespace tavlo
