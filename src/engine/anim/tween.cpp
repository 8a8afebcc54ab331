/*
 * Runs timed changes of node properties, or of a number handed to a function. The starting methods
 * pack their target into four floats and pass it to Add, which stores a Tween; Update advances
 * each one, writes the eased value and calls Finish when its time is up. A cancelled or finished
 * tween is only marked dead, and Update erases it after its loop. Tweens started while Update runs
 * wait in pending_, so the list being walked never grows. Handles hold an id rather than a
 * pointer, because tweens move in memory.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/anim/color_targets.h"
#include "engine/core/frame_time.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace tavlo {

bool TweenHandle::IsRunning() const {
  TweenRunner* r = runner_.Get();
  return r && r->IsRunning(id_);
}

void TweenHandle::Cancel() {
  if (TweenRunner* r = runner_.Get()) r->Cancel(id_);
}

void TweenHandle::Complete() {
  if (TweenRunner* r = runner_.Get()) r->Complete(id_);
}

TweenRunner& TweenRunner::Of(Scene& scene) {
  if (auto* r = scene.FindObjectOfType<TweenRunner>(true)) return *r;
  return scene.CreateNode("TweenRunner")->AddComponent<TweenRunner>();
}

namespace {

std::array<float, 4> V(Vec3 v) {
  return {v.x, v.y, v.z, 0.0f};
}
std::array<float, 4> V(float v) {
  return {v, 0.0f, 0.0f, 0.0f};
}
std::array<float, 4> V(Color c) {
  return {c.r, c.g, c.b, c.a};
}
Vec3 ToVec3(const std::array<float, 4>& a) {
  return {a[0], a[1], a[2]};
}

// The first target's colour stands for the whole node, so with several targets of different
// colours a tint starts all of them from that one.
std::optional<Color> FirstColor(const Node& node) {
  std::optional<Color> out;
  ForEachColorTarget(node, [&](ColorTarget& c) {
    if (!out) out = c.GetColor();
  });
  return out;
}

}  // namespace

TweenHandle TweenRunner::Move(Node& node, Vec3 to, float seconds, Ease ease, TweenOptions o) {
  return Add(Kind::Move, &node, V(to), seconds, ease, std::move(o));
}
TweenHandle TweenRunner::MoveWorld(Node& node, Vec3 to, float seconds, Ease ease, TweenOptions o) {
  return Add(Kind::MoveWorld, &node, V(to), seconds, ease, std::move(o));
}
TweenHandle TweenRunner::Scale(Node& node, Vec3 to, float seconds, Ease ease, TweenOptions o) {
  return Add(Kind::Scale, &node, V(to), seconds, ease, std::move(o));
}
TweenHandle TweenRunner::Rotate(Node& node, float to, float seconds, Ease ease, TweenOptions o) {
  return Add(Kind::Rotate, &node, V(to), seconds, ease, std::move(o));
}
TweenHandle TweenRunner::Tint(Node& node, Color to, float seconds, Ease ease, TweenOptions o) {
  return Add(Kind::Tint, &node, V(to), seconds, ease, std::move(o));
}
TweenHandle TweenRunner::Fade(Node& node, float to, float seconds, Ease ease, TweenOptions o) {
  return Add(Kind::Fade, &node, V(to), seconds, ease, std::move(o));
}

TweenHandle TweenRunner::Value(float from, float to, float seconds, Ease ease,
                               std::function<void(float)> apply, TweenOptions o) {
  if (!apply) {
    log().Warning("a value tween was started without a function to apply it; ignored");
    return {};
  }
  TweenHandle h = Add(Kind::Value, nullptr, V(to), seconds, ease, std::move(o));
  // Add answers only a handle and the tween may be in either list, so it is found again by id to
  // receive its start value and function.
  if (Tween* t = FindTween(h.id())) {
    t->from = V(from);
    t->started = true;
    t->apply = std::move(apply);
  }
  return h;
}

TweenHandle TweenRunner::Add(Kind kind, Node* node, std::array<float, 4> to, float seconds,
                             Ease ease, TweenOptions&& o) {
  if (kind != Kind::Value && (!node || node->IsDestroyed())) return {};
  if ((kind == Kind::Tint || kind == Kind::Fade) && !FirstColor(*node)) {
    log().Warning("tween on '" + node->name + "': the node has nothing with a colour to change");
    return {};
  }
  // A negative or non-finite duration becomes 0, which Update completes in one step instead of
  // dividing by it.
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  Tween t;
  t.id = ++nextId_;
  t.kind = kind;
  t.node = node ? node->handle() : Handle<Node>();
  if (o.owner) {
    t.owner = o.owner->Life();
    // Kept apart from the pointer so that Alive can tell a tween that never had an owner from one
    // whose owner is gone.
    t.hasOwner = true;
  }
  t.to = to;
  t.delay = std::isfinite(o.delay) && o.delay > 0.0f ? o.delay : 0.0f;
  t.duration = seconds;
  t.ease = ease;
  t.unscaled = o.unscaledTime;
  t.startFrame = scene().time().frameCount;
  t.onComplete = std::move(o.onComplete);
  // Without a delay the start value is taken now, so later changes to the property before the
  // first step do not shift it. With a delay, Update reads it once the delay is over.
  if (t.delay <= 0.0f && kind != Kind::Value) {
    t.from = Read(t);
    t.started = true;
  }
  // Copied first, because t is moved from on the next line.
  const TweenId id = t.id;
  (updating_ ? pending_ : tweens_).push_back(std::move(t));
  return TweenHandle(Handle<TweenRunner>(this), id);
}

TweenRunner::Tween* TweenRunner::FindTween(TweenId id) {
  return const_cast<Tween*>(std::as_const(*this).FindTween(id));
}

const TweenRunner::Tween* TweenRunner::FindTween(TweenId id) const {
  // The binary search needs ascending ids. That holds because ids only grow and Update appends
  // pending_ in order, behind everything already in tweens_.
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const Tween& t, TweenId v) { return t.id < v; });
  if (it != tweens_.end() && it->id == id) return &*it;
  for (const Tween& t : pending_)
    if (t.id == id) return &t;
  return nullptr;
}

// A tween still waiting out its delay counts as alive, so IsRunning, IsTweening and RunningCount
// include it.
bool TweenRunner::Alive(const Tween& t) const {
  if (t.dead) return false;
  if (t.kind != Kind::Value && !t.node) return false;
  if (t.hasOwner && !(t.owner && t.owner->alive)) return false;
  return true;
}

std::array<float, 4> TweenRunner::Read(const Tween& t) const {
  const Node* n = t.node.Get();
  if (!n) return t.from;
  switch (t.kind) {
    case Kind::Move:
      return V(n->localPosition);
    case Kind::MoveWorld:
      return V(n->WorldPosition());
    case Kind::Scale:
      return V(n->localScale);
    case Kind::Rotate:
      return V(n->localRotation);
    case Kind::Tint:
      // Add made sure there was a colour target, but it may be gone by the time a delay ends;
      // white then stands in.
      return V(FirstColor(*n).value_or(Color::White()));
    case Kind::Fade:
      return V(FirstColor(*n).value_or(Color::White()).a);
    case Kind::Value:
      break;
  }
  return t.from;
}

void TweenRunner::Write(Tween& t, float eased) {
  std::array<float, 4> v{};
  // All four slots are blended whatever the kind; those a kind does not use are ignored below. A
  // move from x = 10 to x = 30 at eased 0.25 writes 15.
  for (size_t i = 0; i < 4; ++i) v[i] = Lerp(t.from[i], t.to[i], eased);
  if (t.kind == Kind::Value) {
    t.apply(v[0]);
    return;
  }
  Node* n = t.node.Get();
  if (!n) return;
  switch (t.kind) {
    case Kind::Move:
      n->localPosition = ToVec3(v);
      break;
    case Kind::MoveWorld:
      n->SetWorldPosition(ToVec3(v));
      break;
    case Kind::Scale:
      n->localScale = ToVec3(v);
      break;
    case Kind::Rotate:
      n->localRotation = v[0];
      break;
    case Kind::Tint:
      ForEachColorTarget(*n, [&](ColorTarget& c) { c.SetColor(Color{v[0], v[1], v[2], v[3]}); });
      break;
    case Kind::Fade:
      ForEachColorTarget(*n, [&](ColorTarget& c) {
        // Each target's own colour is read back and only its alpha replaced, so targets with
        // different colours keep them during a fade.
        Color col = c.GetColor();
        col.a = v[0];
        c.SetColor(col);
      });
      break;
    case Kind::Value:
      break;
  }
}

void TweenRunner::Finish(Tween& t) {
  // A tween completed during its delay has no start value yet.
  if (!t.started) {
    t.from = Read(t);
    t.started = true;
  }
  Write(t, 1.0f);
  // Set before the completion call, so inside that call the tween already reads as not running and
  // a second Complete does nothing.
  t.dead = true;
  // Moved out first: the call may start tweens, which can move `t` in memory.
  std::function<void()> done = std::move(t.onComplete);
  if (done) done();
}

bool TweenRunner::IsRunning(TweenId id) const {
  const Tween* t = FindTween(id);
  return t && Alive(*t);
}

void TweenRunner::Cancel(TweenId id) {
  // The property stays at its last written value; the entry and its functions are held until
  // Update erases them.
  if (Tween* t = FindTween(id)) t->dead = true;
}

void TweenRunner::Complete(TweenId id) {
  Tween* t = FindTween(id);
  if (t && Alive(*t)) Finish(*t);
}

// Both lists are searched, since a tween started earlier in the same Update is still in pending_.
void TweenRunner::CancelAll(const Node& node) {
  for (auto* list : {&tweens_, &pending_})
    for (Tween& t : *list)
      if (t.node.Get() == &node) t.dead = true;
}

bool TweenRunner::IsTweening(const Node& node) const {
  for (auto* list : {&tweens_, &pending_})
    for (const Tween& t : *list)
      if (t.node.Get() == &node && Alive(t)) return true;
  return false;
}

size_t TweenRunner::RunningCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &pending_})
    for (const Tween& t : *list)
      if (Alive(t)) ++n;
  return n;
}

void TweenRunner::Update() {
  const FrameTime& ft = time();
  updating_ = true;
  // Index loop: completion calls may start tweens, which go to `pending_` meanwhile.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (!Alive(t)) {
      // Makes the end permanent, so the tween is erased below even though nobody cancelled it.
      t.dead = true;
      continue;
    }
    if (t.startFrame == ft.frameCount) continue;  // started this frame: moves from the next
    t.elapsed += t.unscaled ? ft.unscaledDeltaTime : ft.deltaTime;
    if (!t.started) {
      if (t.elapsed < t.delay) continue;
      // Time beyond the delay counts towards the movement: with a delay of 0.5 and 0.6 elapsed,
      // the tween begins 0.1 seconds in.
      t.elapsed -= t.delay;
      t.from = Read(t);
      t.started = true;
    }
    // Testing for a zero duration here also keeps the division below valid.
    if (t.duration <= 0.0f || t.elapsed >= t.duration) {
      Finish(tweens_[i]);
      continue;
    }
    Write(t, Evaluate(t.ease, t.elapsed / t.duration));
  }
  updating_ = false;
  // Erasing waits until the loop is over because it shifts elements, which would upset the index
  // and the references in use.
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
  for (Tween& t : pending_) tweens_.push_back(std::move(t));
  pending_.clear();
}

// Drops every tween without running its completion call.
void TweenRunner::Destroyed() {
  tweens_.clear();
  pending_.clear();
}

}  // namespace tavlo
