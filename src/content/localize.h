#pragma once
// Localize: every text the player reads passes through here. The key's text in the current
// language (the key itself when the table lacks it), formatted with `args` when there are
// any. A text that cannot be formatted is logged with its key and language and returned
// as stored, so one translator's slip never ends the program.
#include <string>
#include <string_view>
#include <vector>

#include "content/composite_format.h"
#include "engine/core/component.h"

namespace tavlo {

std::string Localize(std::string_view key, const std::vector<FormatArg>& args = {});

// On a label: when it starts, replaces the text of every text component on its node by
// the localised text. It runs once; a language change takes effect by reloading the scene.
class LocalizeText : public Component {
 public:
  void Localize();

 protected:
  void Created() override;
  void Start() override { Localize(); }

 private:
  std::vector<Handle<Component>> _texts;
};

}  // namespace tavlo
