/*
 * Update destroys the node on the first frame its animation is not playing, so a node without an
 * Animation goes at its first Update.
 */
#include "menus/self_hiding.h"

#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace tavlo {

void AutodestructOnAnimEnd::Created() {
  _anim = node().GetComponent<Animation>();
}

void AutodestructOnAnimEnd::Update() {
  if (!_anim || !_anim->IsPlaying()) scene().Destroy(&node());
}

void DisableOnAwake::Created() {
  node().SetActive(false);
}

}  // namespace tavlo
