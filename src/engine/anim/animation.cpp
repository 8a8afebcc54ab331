/*
 * Plays one named clip at a time by binding it to the node, posing the node and firing the clip's
 * events. Play and Sample look a clip up and rebind the one shared binding; Update then moves
 * time_ on, poses first and fires events second. Each bind raises generation_, which lets Update
 * notice that an event handler switched clips.
 */
#include "engine/anim/animation.h"

#include "engine/core/frame_time.h"
#include "engine/core/node.h"

namespace tavlo {

bool Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return false;
  if (Status s = clip->Validate(); !s) {
    if (node().IsAlive()) log().Error(s.message() + " (on '" + node().name + "'; not added)");
    return false;
  }
  // A clip of the same name is replaced in its slot, so names stay unique and the front clip,
  // which playAutomatically uses, keeps its place.
  for (auto& c : clips_) {
    if (c->name() == clip->name()) {
      c = std::move(clip);
      return true;
    }
  }
  clips_.push_back(std::move(clip));
  return true;
}

std::shared_ptr<const AnimationClip> Animation::Find(std::string_view name) const {
  for (auto& c : clips_)
    if (c->name() == name) return c;
  return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  return Find(name).get();
}

bool Animation::Play(std::string_view name) {
  auto clip = Find(name);
  if (!clip) {
    log().Warning("animation on '" + node().name + "' has no clip '" + std::string(name) + "'");
    return false;
  }
  ++generation_;
  binding_.Bind(std::move(clip), node(), log());
  time_ = 0.0f;
  playing_ = true;
  playFrame_ = time().frameCount;
  binding_.Sample(0.0f);
  // Fired last, once all playback state is set, because a handler may itself call Play.
  binding_.FireEvents(0.0f, 0.0f, true);
  return true;
}

void Animation::Stop() {
  playing_ = false;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ && binding_.clip() && binding_.clip()->name() == name;
}

void Animation::JumpToEnd() {
  if (!playing_ || !binding_.clip()) return;
  const float from = time_;
  time_ = binding_.clip()->length();
  // Cleared before the events, so a clip that a handler starts is not stopped again here.
  playing_ = false;
  binding_.Sample(time_);
  binding_.FireEvents(from, time_, false);
}

bool Animation::Sample(std::string_view name, float normalizedTime) {
  auto clip = Find(name);
  if (!clip) {
    log().Warning("animation on '" + node().name + "' has no clip '" + std::string(name) + "'");
    return false;
  }
  ++generation_;
  playing_ = false;
  binding_.Bind(std::move(clip), node(), log());
  // In a 0.4 s clip, 0.5 poses the node at 0.2 s. No events fire for a sampled pose.
  time_ = Clamp01(normalizedTime) * binding_.clip()->length();
  binding_.Sample(time_);
  return true;
}

const std::string& Animation::CurrentClipName() const {
  static const std::string kNone;
  return binding_.clip() ? binding_.clip()->name() : kNone;
}

void Animation::Start() {
  if (playAutomatically && !playing_ && !clips_.empty()) Play(clips_.front()->name());
}

void Animation::Update() {
  if (!playing_ || !binding_.clip()) return;
  // A clip started during this frame moves from the next one, whichever component
  // updated first, so a clip's timing never depends on creation order.
  if (playFrame_ == time().frameCount) return;
  const float dt = useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime;
  const float from = time_;
  const ClipStep step = AdvanceClip(*binding_.clip(), time_, dt);
  time_ = step.time;
  if (step.ended) playing_ = false;
  binding_.Sample(time_);
  // If a 1 s loop goes from 0.9 to 0.2, events are fired for 0.9 to 1 and then for 0 to 0.2.
  if (step.wrapped) {
    const float length = binding_.clip()->length();
    const unsigned generation = generation_;
    binding_.FireEvents(from, length, false);
    // If a handler in the first part bound another clip, binding_ and time_ now describe that one,
    // so the rest is dropped.
    if (generation == generation_) binding_.FireEvents(0.0f, time_, true);
  } else {
    binding_.FireEvents(from, time_, false);
  }
}

}  // namespace tavlo
