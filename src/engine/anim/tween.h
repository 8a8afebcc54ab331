#pragma once
// Tweens: a property of a node moves from its current value to a target over a time
// along an easing curve (a popup sliding in, a ring turning to an item, a stroke moving
// to a rank). One TweenRunner per scene runs them all in its Update, in the order they
// were started, so a later tween of the same property wins.
//
// A tween ends when it completes (its target value is set exactly, then its completion
// call runs), when it is cancelled, or when its node or owner is destroyed (no further
// change and no completion call).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavlo {

class Scene;
class TweenRunner;

using TweenId = uint64_t;

struct TweenOptions {
  float delay = 0.0f;         // seconds before the tween starts moving
  bool unscaledTime = false;  // menus that move while the match clock stands still
  std::function<void()> onComplete = nullptr;
  // The tween also ends when this object is destroyed (the component that started it).
  const Object* owner = nullptr;
};

// Names one tween; reads as not running once it has ended, however it ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Handle<TweenRunner> runner, TweenId id) : runner_(std::move(runner)), id_(id) {}

  bool IsRunning() const;
  // Stops where it is, without the completion call.
  void Cancel();
  // Jumps to the target value and runs the completion call.
  void Complete();
  TweenId id() const { return id_; }
  explicit operator bool() const { return IsRunning(); }

 private:
  Handle<TweenRunner> runner_;
  TweenId id_ = 0;
};

class TweenRunner : public Component {
 public:
  // The scene's runner; created on a node named "TweenRunner" the first time it is asked
  // for. It lives and dies with the scene's other objects.
  static TweenRunner& Of(Scene& scene);

  TweenHandle Move(Node& node, Vec3 to, float seconds, Ease ease, TweenOptions options = {});
  // Moves so that the node's world position reaches `to` (its parent may move meanwhile).
  TweenHandle MoveWorld(Node& node, Vec3 to, float seconds, Ease ease, TweenOptions options = {});
  TweenHandle Scale(Node& node, Vec3 to, float seconds, Ease ease, TweenOptions options = {});
  TweenHandle Rotate(Node& node, float toDegrees, float seconds, Ease ease,
                     TweenOptions options = {});
  // Colour and alpha act on every ColorTarget of the node; a node without one gets no
  // tween (an empty handle) and a warning.
  TweenHandle Tint(Node& node, Color to, float seconds, Ease ease, TweenOptions options = {});
  TweenHandle Fade(Node& node, float toAlpha, float seconds, Ease ease, TweenOptions options = {});
  // Any other value: `apply` receives from..to along the curve. Give an owner in the
  // options when `apply` touches an object that may die first.
  TweenHandle Value(float from, float to, float seconds, Ease ease,
                    std::function<void(float)> apply, TweenOptions options = {});

  bool IsRunning(TweenId id) const;
  void Cancel(TweenId id);
  void Complete(TweenId id);
  // Every tween of `node` (not those only owned by it).
  void CancelAll(const Node& node);
  bool IsTweening(const Node& node) const;
  size_t RunningCount() const;

 protected:
  void Update() override;
  void Destroyed() override;

 private:
  enum class Kind { Move, MoveWorld, Scale, Rotate, Tint, Fade, Value };
  struct Tween {
    TweenId id = 0;
    Kind kind = Kind::Move;
    Handle<Node> node;
    std::shared_ptr<Liveness> owner;  // when the tween has one
    bool hasOwner = false;
    std::array<float, 4> from{};
    std::array<float, 4> to{};
    bool started = false;  // `from` is read when the delay has passed
    float delay = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    int64_t startFrame = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool dead = false;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
  };

  TweenHandle Add(Kind kind, Node* node, std::array<float, 4> to, float seconds, Ease ease,
                  TweenOptions&& options);
  Tween* FindTween(TweenId id);
  const Tween* FindTween(TweenId id) const;
  bool Alive(const Tween& t) const;
  std::array<float, 4> Read(const Tween& t) const;
  void Write(Tween& t, float eased);
  void Finish(Tween& t);

  std::vector<Tween> tweens_;   // ascending id
  std::vector<Tween> pending_;  // started during Update; joined after it
  TweenId nextId_ = 0;
  bool updating_ = false;
};

}  // namespace tavlo
