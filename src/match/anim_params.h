#pragma once
// AnimParams: the names the match drives its animations by (triggers, bool parameters,
// clips with their lengths). The animation system plays what these name; the match only
// needs to set them and to know how long a clip lasts, so it can wait for it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace tavlo {

class AnimParams : public Component {
 public:
  // Clip lengths in seconds, as the editor sets them. A clip that is not listed is
  // missing: playing it is skipped and it never counts as playing.
  std::map<std::string, double, std::less<>> clips;

  void SetTrigger(std::string_view name) { _triggers.emplace_back(name); }
  void SetBool(std::string_view name, bool value) { _bools[std::string(name)] = value; }
  bool GetBool(std::string_view name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
  }
  const std::vector<std::string>& Triggers() const { return _triggers; }
  std::string_view LastTrigger() const {
    return _triggers.empty() ? std::string_view() : std::string_view(_triggers.back());
  }

  // Answers false (and plays nothing) for a clip that is not listed.
  bool Play(std::string_view clip);
  bool IsPlaying(std::string_view clip) const;
  const std::string& CurrentClip() const { return _clip; }

 private:
  std::vector<std::string> _triggers;
  std::map<std::string, bool, std::less<>> _bools;
  std::string _clip;
  double _clipEnd = 0.0;
};

}  // namespace tavlo
