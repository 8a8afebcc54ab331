/*
 * Checks, stores and confirms the player's name. Typing and confirming both pass the field's text
 * through SetNewUserName, which keeps the name and its validity together. A confirmed name goes
 * into the profile and is saved before a routine locks the popup, waits and closes it.
 */
#include "profile/change_user_name.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/text_target.h"
#include "engine/store/settings_store.h"
#include "profile/user_data_manager.h"

namespace tavlo {

std::optional<size_t> Utf8Length(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence length: 0xC3 shifted right by 5 is 0x6, so "é"
    // takes two bytes and counts as one character.
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    // The size test has to come before the loop below, which reads up to `len` - 1 bytes further
    // on. A length of 0 means the byte cannot start a character.
    if (len == 0 || i + len > text.size()) return std::nullopt;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    i += len;
    ++count;
  }
  return count;
}

bool IsValidUserName(std::string_view name) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
  // names would be refused as control characters.
  for (char ch : name)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return false;
  auto n = Utf8Length(name);
  return n && *n >= 4 && *n <= 14;
}

void ChangeUserName::SetNewUserName(std::string value) {
  _newUserName = std::move(value);
  _confirmEnabled = IsValidUserName(_newUserName);
}

std::string ChangeUserName::InputText() const {
  // With no text field, the last name set stands in, so reading it back changes nothing.
  auto* t = dynamic_cast<TextTarget*>(inputField.Get());
  return t ? t->GetText() : _newUserName;
}

void ChangeUserName::OneTimeUsernameAsk() {
  SettingsStore* store = scene().Service<SettingsStore>();
  if (!store || store->GetInt(USERNAME_POPUP_SHOWN, 0) != 0) return;
  if (Node* popup = userNamePopup.Get()) popup->SetActive(true);
  store->SetInt(USERNAME_POPUP_SHOWN, 1);
}

void ChangeUserName::OnNameValueChanged() {
  SetNewUserName(InputText());
}

void ChangeUserName::ConfirmSetNewName() {
  // Read again here, so the check covers what the field holds now, even if no change event came.
  SetNewUserName(InputText());
  if (!_confirmEnabled) {
    log().Warning("ChangeUserName: a name needs 4 to 14 characters; nothing stored");
    return;
  }
  UserDataManager* data = UserDataManager::Instance();
  if (data && data->Profile()) {
    data->Profile()->DisplayName = _newUserName;
    data->Profile()->HasSetupUserName = true;
    data->SaveArmyProfile();
  } else {
    log().Error("ChangeUserName: no profile to name");
  }
  StartRoutine(DoSetName());
}

Routine ChangeUserName::DoSetName() {
  _confirmEnabled = false;
  SetInputStatus(false);
  co_await WaitSeconds{3.0};
  _confirmEnabled = IsValidUserName(_newUserName);
  SetInputStatus(true);
  // Last: hiding the popup may disable this component, which ends the routine.
  if (Node* popup = userNamePopup.Get()) popup->SetActive(false);
}

}  // namespace tavlo
