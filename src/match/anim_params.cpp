/*
 * Play stores a clip's name and end time for IsPlaying to check against the clock; an unlisted
 * clip leaves both untouched.
 */
#include "match/anim_params.h"

#include "engine/core/frame_time.h"

namespace tavlo {

bool AnimParams::Play(std::string_view clip) {
  auto it = clips.find(clip);
  if (it == clips.end()) return false;
  _clip = std::string(clip);
  _clipEnd = time().time + it->second;
  return true;
}

bool AnimParams::IsPlaying(std::string_view clip) const {
  return !clip.empty() && _clip == clip && time().time < _clipEnd;
}

}  // namespace tavlo
