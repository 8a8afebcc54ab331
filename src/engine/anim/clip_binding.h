#pragma once
// ClipBinding: one clip tied to the node it animates, with each track's target found
// once (at bind time) rather than on every frame.
#include <memory>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace tavlo {

class ClipBinding {
 public:
  // A track whose path names no descendant is skipped, with a warning that names the
  // clip, the path and the node.
  void Bind(std::shared_ptr<const AnimationClip> clip, Node& root, Log& log);
  void Reset();

  const AnimationClip* clip() const { return clip_.get(); }
  const std::shared_ptr<const AnimationClip>& shared() const { return clip_; }

  void Sample(float time) const;
  // Calls the events with `from` < time <= `to`; with `includeStart`, also those at `from`.
  // Stops early if an event destroys the animated node.
  void FireEvents(float from, float to, bool includeStart) const;

 private:
  std::shared_ptr<const AnimationClip> clip_;
  Handle<Node> root_;
  std::vector<Handle<Node>> targets_;  // one per track; none when the path was not found
};

// Moves a clip's playback time on by `dt`; looping clips wrap. Answers the time to
// sample and whether a one-shot clip has reached its end.
struct ClipStep {
  float time;
  bool wrapped;
  bool ended;
};
ClipStep AdvanceClip(const AnimationClip& clip, float time, float dt);

}  // namespace tavlo
