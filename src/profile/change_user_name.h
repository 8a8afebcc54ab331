#pragma once
// ChangeUserName: the one-time user-name popup. Its confirm step stores the name as the
// profile's DisplayName and saves; a name has 4 to 14 characters (not bytes).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace tavlo {

// Counts characters of UTF-8 text; none for text that is not UTF-8.
std::optional<size_t> Utf8Length(std::string_view text);
// 4 to 14 characters of valid UTF-8, without control characters.
bool IsValidUserName(std::string_view name);

class ChangeUserName : public Component {
 public:
  static constexpr const char* USERNAME_POPUP_SHOWN = "USERNAME_POPUP_SHOWN";

  Handle<Node> userNamePopup;
  Handle<Component> inputField;  // a TextTarget holding what the player typed

  const std::string& newUserName() const { return _newUserName; }
  void SetNewUserName(std::string value);
  bool ConfirmEnabled() const { return _confirmEnabled; }
  bool InputEnabled() const { return _inputEnabled; }

  void OneTimeUsernameAsk();
  void OnNameValueChanged();
  void ConfirmSetNewName();

 private:
  std::string InputText() const;
  void SetInputStatus(bool enabled) { _inputEnabled = enabled; }
  Routine DoSetName();

  std::string _newUserName;
  bool _confirmEnabled = false;
  bool _inputEnabled = true;
};

}  // namespace tavlo
