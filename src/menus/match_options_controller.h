#pragma once
// MatchOptionsController: the panel of the match's view and access options, opened from
// the settings screen. Each option is a switch bound to a settings-store key holding 0 or
// 1; the panel shows the stored values whenever it opens and stores a change at once, so
// the option is kept across a restart and the next match starts with it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class PopupController;
namespace ui {
class Toggle;
}

class MatchOptionsController : public Component {
 public:
  struct Option {
    std::string key;
    int defaultValue = 0;  // what the match reads while the key is absent
    Handle<ui::Toggle> toggle;
  };
  std::vector<Option> options;
  Handle<PopupController> popup;

  // Shows the stored values, then opens the panel.
  void Open();
  void Close();
  // Sets every switch to its stored value without storing anything.
  void Refresh();
  // Stores one option (a failure is logged, and the switch shows what is stored).
  void Store(size_t option, bool on);

 protected:
  void Start() override;
};

}  // namespace tavlo
