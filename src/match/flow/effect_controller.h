#pragma once
// EffectController: shows the interception effect where a travelling piece was stopped.
#include <string>

#include "engine/core/handle.h"
#include "match/flow/match_hooks.h"

namespace tavlo {

class Node;

class EffectController : public EffectHooks {
 public:
  static EffectController* Instance() { return instance_; }
  Handle<Node> _effectRoot;  // editor
  std::string _intercept;    // effect template (editor)

  void Intercept(Vec3 worldPosition) override;
  int InterceptCount() const { return _count; }

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  static inline thread_local EffectController* instance_ = nullptr;
  int _count = 0;
};

}  // namespace tavlo
