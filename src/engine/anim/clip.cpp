/*
 * Stores keyframe tracks and timed events, computes a track's value at a given time and writes it
 * to a node. The typed builders turn their keys into one common form of four floats and append a
 * track. ApplyTrack unpacks the same slots, so a change of layout must be made on both sides.
 * Nothing is checked while building; Validate later confirms the rules that evaluation relies on,
 * such as keys in time order.
 */
#include "engine/anim/clip.h"

#include <cmath>
#include <utility>

#include "engine/anim/color_targets.h"
#include "engine/core/node.h"

namespace tavlo {

std::string_view ClipPropertyName(ClipProperty p) {
  switch (p) {
    case ClipProperty::Position:
      return "position";
    case ClipProperty::Scale:
      return "scale";
    case ClipProperty::Rotation:
      return "rotation";
    case ClipProperty::Color:
      return "colour";
    case ClipProperty::Alpha:
      return "alpha";
    case ClipProperty::Active:
      return "active";
  }
  return "?";
}

// Outside the keys the nearest end value holds, so a track whose first key is at 1 s already shows
// that value at 0. No keys give four zeros.
std::array<float, 4> ClipTrack::ValueAt(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The early returns leave a time strictly between the first and last key, so the search ends
  // inside the list. Where keys share a time it passes them all: with keys at 0, 1, 1 and 2 s,
  // time 1 starts from the second key at 1 s, which makes a clean jump.
  size_t i = 1;
  while (i < keys.size() && keys[i].time <= time) ++i;
  const Keyframe& a = keys[i - 1];
  // An on/off value cannot be blended, so it holds until the next key's time.
  if (property == ClipProperty::Active) return a.value;
  const Keyframe& b = keys[i];
  const float span = b.time - a.time;
  // The earlier key's ease shapes the whole span. With values 10 at 1 s and 20 at 3 s, time 1.5 is
  // a fraction of 0.25, which gives 12.5 if the ease leaves it unchanged.
  const float t = span > 0.0f ? Evaluate(a.ease, (time - a.time) / span) : 1.0f;
  std::array<float, 4> out{};
  for (size_t k = 0; k < 4; ++k) out[k] = Lerp(a.value[k], b.value[k], t);
  return out;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

namespace {

// Only the value changes form; times, eases and key order are copied as given, without sorting.
template <class T, class ToArray>
ClipTrack MakeTrack(std::string path, ClipProperty p, const std::vector<Key<T>>& keys,
                    ToArray toArray) {
  ClipTrack t{std::move(path), p, {}};
  t.keys.reserve(keys.size());
  for (const Key<T>& k : keys) t.keys.push_back(Keyframe{k.time, toArray(k.value), k.ease});
  return t;
}

std::array<float, 4> FromVec3(Vec3 v) {
  return {v.x, v.y, v.z, 0.0f};
}
// Unused slots are 0, so they blend to 0 and pass Validate's finite check.
std::array<float, 4> FromFloat(float v) {
  return {v, 0.0f, 0.0f, 0.0f};
}

}  // namespace

AnimationClip& AnimationClip::Position(std::string path, const std::vector<Key<Vec3>>& keys) {
  return AddTrack(MakeTrack(std::move(path), ClipProperty::Position, keys, FromVec3));
}
AnimationClip& AnimationClip::Scale(std::string path, const std::vector<Key<Vec3>>& keys) {
  return AddTrack(MakeTrack(std::move(path), ClipProperty::Scale, keys, FromVec3));
}
AnimationClip& AnimationClip::Rotation(std::string path, const std::vector<Key<float>>& keys) {
  return AddTrack(MakeTrack(std::move(path), ClipProperty::Rotation, keys, FromFloat));
}
AnimationClip& AnimationClip::Tint(std::string path, const std::vector<Key<Color>>& keys) {
  // Alpha travels in the fourth slot here, while an Alpha track keeps it in the first.
  return AddTrack(MakeTrack(std::move(path), ClipProperty::Color, keys, [](Color c) {
    return std::array<float, 4>{c.r, c.g, c.b, c.a};
  }));
}
AnimationClip& AnimationClip::Alpha(std::string path, const std::vector<Key<float>>& keys) {
  return AddTrack(MakeTrack(std::move(path), ClipProperty::Alpha, keys, FromFloat));
}
AnimationClip& AnimationClip::Active(std::string path, const std::vector<Key<bool>>& keys) {
  return AddTrack(MakeTrack(std::move(path), ClipProperty::Active, keys,
                            [](bool b) { return FromFloat(b ? 1.0f : 0.0f); }));
}

AnimationClip& AnimationClip::AddTrack(ClipTrack track) {
  tracks_.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(Node&)> fn) {
  events_.push_back(ClipEvent{time, std::move(fn)});
  return *this;
}

Status AnimationClip::Validate() const {
  const std::string where = "animation clip '" + name_ + "'";
  // Written as a negated comparison so that NaN is refused too. A positive length matters because
  // Animator divides by it and wraps time with it.
  if (!(length_ > 0.0f) || !std::isfinite(length_))
    return Status::Error(where + ": length must be a positive number of seconds, not " +
                         std::to_string(length_));
  for (size_t ti = 0; ti < tracks_.size(); ++ti) {
    const ClipTrack& t = tracks_[ti];
    const std::string track = where + ", track " + std::to_string(ti) + " (" +
                              std::string(ClipPropertyName(t.property)) + " of '" +
                              (t.path.empty() ? std::string(".") : t.path) + "')";
    if (t.keys.empty()) return Status::Error(track + ": has no keys");
    for (size_t k = 0; k < t.keys.size(); ++k) {
      const float time = t.keys[k].time;
      // Both ends count as inside, so a 0.4 s clip may have keys at 0 and at 0.4.
      if (!std::isfinite(time) || time < 0.0f || time > length_)
        return Status::Error(track + ": key " + std::to_string(k) + " at " + std::to_string(time) +
                             " s lies outside the clip (0 to " + std::to_string(length_) + " s)");
      // Equal times are accepted and produce a jump; only a step back is refused, since the search
      // in ValueAt relies on the order.
      if (k > 0 && time < t.keys[k - 1].time)
        return Status::Error(track + ": key " + std::to_string(k) + " comes before key " +
                             std::to_string(k - 1) + "; keys must be in time order");
      for (float v : t.keys[k].value)
        if (!std::isfinite(v))
          return Status::Error(track + ": key " + std::to_string(k) +
                               " has a value that is not a number");
    }
  }
  for (size_t e = 0; e < events_.size(); ++e) {
    const float time = events_[e].time;
    if (!std::isfinite(time) || time < 0.0f || time > length_)
      return Status::Error(where + ": event " + std::to_string(e) + " at " + std::to_string(time) +
                           " s lies outside the clip");
    // Calling an empty std::function throws, so it is refused here, before playback.
    if (!events_[e].fn)
      return Status::Error(where + ": event " + std::to_string(e) + " has no call");
  }
  return Status::Ok();
}

void ApplyTrack(const ClipTrack& track, Node& target, float time) {
  const std::array<float, 4> v = track.ValueAt(time);
  switch (track.property) {
    case ClipProperty::Position:
      target.localPosition = Vec3(v[0], v[1], v[2]);
      break;
    case ClipProperty::Scale:
      target.localScale = Vec3(v[0], v[1], v[2]);
      break;
    case ClipProperty::Rotation:
      target.localRotation = v[0];
      break;
    case ClipProperty::Color:
      // Sets all four channels, so it also overwrites the alpha of an Alpha track applied earlier
      // to the same target.
      ForEachColorTarget(target, [&](ColorTarget& c) {
        c.SetColor(Color{v[0], v[1], v[2], v[3]});
      });
      break;
    case ClipProperty::Alpha:
      ForEachColorTarget(target, [&](ColorTarget& c) {
        // Reads the current colour first so that only alpha changes and the tint is kept.
        Color col = c.GetColor();
        col.a = v[0];
        c.SetColor(col);
      });
      break;
    case ClipProperty::Active:
      // The builder stores 1 for true and 0 for false, so 0.5 separates them without an exact
      // float comparison.
      target.SetActive(v[0] >= 0.5f);
      break;
  }
}

}  // namespace tavlo
