#pragma once
// AnimationClip: a named, fixed-length piece of animation. Each track keys one property
// of the animated node or of a descendant found by a '/'-separated path of names.
// Clips are shared, read-only data; the players (Animation, Animator) keep the time.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/math.h"
#include "engine/core/result.h"

namespace tavlo {

class Node;

enum class ClipProperty {
  Position,  // local position (x, y, z)
  Scale,     // local scale (x, y, z)
  Rotation,  // local rotation, degrees
  Color,     // r, g, b, a of every ColorTarget on the node
  Alpha,     // only the alpha of every ColorTarget on the node
  Active,    // the node's own active flag; a step, never blended (>= 0.5 is on)
};

std::string_view ClipPropertyName(ClipProperty p);

struct Keyframe {
  float time = 0.0f;
  std::array<float, 4> value{};
  Ease ease = Ease::Linear;  // the curve from this key to the next one
};

struct ClipTrack {
  std::string path;  // "" is the animated node itself
  ClipProperty property = ClipProperty::Position;
  std::vector<Keyframe> keys;  // ascending time

  // The value at `time`: the first key's before it, the last key's after it.
  std::array<float, 4> ValueAt(float time) const;
};

// A call at a moment of the clip (for example hiding an object when it ends).
struct ClipEvent {
  float time = 0.0f;
  std::function<void(Node& animated)> fn;
};

template <class T>
struct Key {
  float time;
  T value;
  Ease ease = Ease::Linear;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop = false);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<ClipTrack>& tracks() const { return tracks_; }
  const std::vector<ClipEvent>& events() const { return events_; }

  AnimationClip& Position(std::string path, const std::vector<Key<Vec3>>& keys);
  AnimationClip& Scale(std::string path, const std::vector<Key<Vec3>>& keys);
  AnimationClip& Rotation(std::string path, const std::vector<Key<float>>& keys);
  AnimationClip& Tint(std::string path, const std::vector<Key<Color>>& keys);
  AnimationClip& Alpha(std::string path, const std::vector<Key<float>>& keys);
  AnimationClip& Active(std::string path, const std::vector<Key<bool>>& keys);
  AnimationClip& AddTrack(ClipTrack track);
  AnimationClip& AddEvent(float time, std::function<void(Node& animated)> fn);

  // Content checks: a positive length, keys in order and inside the clip, events inside
  // the clip. The message names the clip, the track and what is wrong.
  Status Validate() const;

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<ClipTrack> tracks_;
  std::vector<ClipEvent> events_;
};

// Applies one track's value at `time` to `target`. Colour tracks touch every ColorTarget
// of the node; a node without one is left alone.
void ApplyTrack(const ClipTrack& track, Node& target, float time);

}  // namespace tavlo
