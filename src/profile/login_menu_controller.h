/*
 * Shows a message in a fixed order: hide the old error, set the text, then switch the panel on.
 * Unset parts are skipped. Creation does the same with a blank text, before any real message.
 */
#pragma once
// The login screen's message panel.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/text_target.h"

namespace tavlo {

class LoginMenuController : public Component {
 public:
  Handle<Node> _loadingRoot;
  Handle<Component> _loadingText;  // a TextTarget
  Handle<Node> _errorText;

  void StartLoading(const std::string& loadingText) {
    if (Node* e = _errorText.Get()) e->SetActive(false);
    if (auto* t = dynamic_cast<TextTarget*>(_loadingText.Get())) t->SetText(loadingText);
    if (Node* root = _loadingRoot.Get()) root->SetActive(true);
  }

 protected:
  void Created() override { StartLoading(""); }
};

}  // namespace tavlo
