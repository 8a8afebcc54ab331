#pragma once
// Objects that take themselves away: an effect destroyed once its animation has ended,
// and an object hidden as soon as it is created.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Animation;

class AutodestructOnAnimEnd : public Component {
 protected:
  void Created() override;
  void Update() override;

 private:
  Handle<Animation> _anim;
};

class DisableOnAwake : public Component {
 protected:
  void Created() override;
};

}  // namespace tavlo
