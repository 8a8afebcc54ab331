/*
 * Looks up each track's target node once, then samples by pairing track i with target i. Until
 * Bind has run, or after Reset, Sample and FireEvents do nothing. The playback time is held by the
 * caller, who gets the next time from AdvanceClip and passes it in.
 */
#include "engine/anim/clip_binding.h"

#include <cmath>

namespace tavlo {

void ClipBinding::Bind(std::shared_ptr<const AnimationClip> clip, Node& root, Log& log) {
  clip_ = std::move(clip);
  root_ = root.handle();
  targets_.clear();
  if (!clip_) return;
  targets_.reserve(clip_->tracks().size());
  for (const ClipTrack& t : clip_->tracks()) {
    Node* target = t.path.empty() ? &root : root.Find(t.path);
    if (!target)
      log.Warning("animation clip '" + clip_->name() + "' on '" + root.name +
                  "': no child at path '" + t.path + "'; that track is skipped");
    // A failed lookup still adds an empty handle, so index i here keeps matching track i in
    // Sample.
    targets_.emplace_back(target);
  }
}

void ClipBinding::Reset() {
  clip_.reset();
  root_.Reset();
  targets_.clear();
}

void ClipBinding::Sample(float time) const {
  if (!clip_ || !root_) return;
  const auto& tracks = clip_->tracks();
  for (size_t i = 0; i < tracks.size(); ++i)
    if (Node* n = targets_[i].Get()) ApplyTrack(tracks[i], *n, time);
}

void ClipBinding::FireEvents(float from, float to, bool includeStart) const {
  // An event may bind another clip to this binding; the local copy keeps this one alive.
  const std::shared_ptr<const AnimationClip> clip = clip_;
  if (!clip) return;
  for (const ClipEvent& e : clip->events()) {
    // If a handler binds a different clip or resets the binding, the old clip's remaining events
    // are dropped.
    if (clip_ != clip) return;
    Node* root = root_.Get();
    if (!root) return;
    const bool after = includeStart ? e.time >= from : e.time > from;
    if (after && e.time <= to) e.fn(*root);
  }
}

ClipStep AdvanceClip(const AnimationClip& clip, float time, float dt) {
  const float length = clip.length();
  float t = time + dt;
  if (clip.loop()) {
    // The remainder is kept: length 2, time 1.9 and dt 0.3 give 0.2.
    if (t >= length && length > 0.0f) return ClipStep{std::fmod(t, length), true, false};
    return ClipStep{t, false, false};
  }
  if (t >= length) return ClipStep{length, false, true};
  return ClipStep{t, false, false};
}

}  // namespace tavlo
