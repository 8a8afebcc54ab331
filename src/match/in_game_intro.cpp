#include "match/in_game_intro.h"

#include "content/localize.h"
#include "content/records.h"
#include "engine/core/node.h"
#include "match/anim_params.h"

namespace tavlo {

void InGameIntro::Configure(const IntroCardData& data) {
  animIn = data.animIn;
  animIdle = data.animIdle;
  animOut = data.animOut;
  useBlur = data.useBlur;
  title = Localize(data.Title);
  body = Localize(data.Body);
}

Routine InGameIntro::Play() {
  AnimParams* anim = node().GetComponent<AnimParams>();
  if (anim && anim->Play(animIn))
    while (anim->IsPlaying(animIn)) co_await NextFrame{};
  // A tap during the in-animation does not count.
  _dismiss = false;
  const bool idles = anim && anim->Play(animIdle);
  if (idles) {
    while (!_dismiss && anim->IsPlaying(animIdle)) co_await NextFrame{};
  } else {
    // Without an idle clip the card waits for the tap alone.
    while (!_dismiss) co_await NextFrame{};
  }
  if (anim && anim->Play(animOut))
    while (anim->IsPlaying(animOut)) co_await NextFrame{};
}

}  // namespace tavlo
