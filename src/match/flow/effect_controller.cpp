/*
 * Spawns a short-lived effect node at each interception and schedules its removal, with the first
 * controller created on a thread serving as the shared instance until destroyed.
 */
#include "match/flow/effect_controller.h"

#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace tavlo {

void EffectController::Created() {
  if (!instance_) instance_ = this;
}

void EffectController::Destroyed() {
  if (instance_ == this) instance_ = nullptr;
}

void EffectController::Intercept(Vec3 worldPosition) {
  // Counted even when no effect can be shown.
  ++_count;
  if (_intercept.empty() || !scene().templates().Has(_intercept)) return;
  Node* fx = scene().Instantiate(_intercept, _effectRoot ? _effectRoot.Get() : &node());
  if (!fx) return;
  fx->SetWorldPosition(worldPosition);
  if (Animation* anim = fx->GetComponent<Animation>())
    if (anim->GetClip("Play")) anim->Play("Play");
  // The effect is a flash; it goes once its clip has played.
  Handle<Node> handle(fx);
  // The node may be gone before the half second is up, so the handle is checked again.
  Invoke("InterceptFx", 0.5, [this, handle] {
    if (Node* n = handle.Get()) scene().Destroy(n);
  });
}

}  // namespace tavlo
