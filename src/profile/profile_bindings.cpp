#include "profile/profile_bindings.h"

#include <string>

#include "content/localize.h"
#include "content/records.h"
#include "engine/core/color_target.h"
#include "engine/core/node.h"
#include "engine/core/text_target.h"
#include "profile/user_data_manager.h"

namespace tavlo {

void ProfileBinding::Start() {
  if (UserDataManager* data = UserDataManager::Instance())
    listener_ = data->OnUserDataRefreshed.Add(*this, [this] { Refresh(); });
  Refresh();
}

void ProfileBinding::Destroyed() {
  if (UserDataManager* data = UserDataManager::Instance())
    data->OnUserDataRefreshed.Remove(listener_);
}

void ProfileBinding::Refresh() {
  UserDataManager* data = UserDataManager::Instance();
  if (UserProfile* profile = data ? data->Profile() : nullptr) Show(*profile);
}

void ProfileBinding::ShowText(const std::string& text) {
  for (const auto& c : node().components())
    if (auto* t = c->IsAlive() ? dynamic_cast<TextTarget*>(c.get()) : nullptr) t->SetText(text);
}

void ShowPlayerName::Show(UserProfile& profile) {
  ShowText(profile.DisplayName);
}

void ShowPlayerLevel::Show(UserProfile& profile) {
  ShowText(std::to_string(profile.VisualLevel()));
}

void ShowPlayerRating::Show(UserProfile& profile) {
  const Rank* rank = profile.GetRank();
  if (_showClassName && rank) {
    ShowText(Localize("{0}: {1}", {Localize(rank->Name), profile.rating}));
  } else {
    ShowText(std::to_string(profile.rating));
  }
}

void ShowPlayerRankName::Show(UserProfile& profile) {
  if (const Rank* rank = profile.GetRank()) ShowText(Localize(rank->Name));
}

void UseRankColor::Show(UserProfile& profile) {
  const Rank* rank = profile.GetRank();
  if (!rank) return;
  for (const auto& c : node().components())
    if (auto* t = c->IsAlive() ? dynamic_cast<ColorTarget*>(c.get()) : nullptr)
      t->SetColor(rank->Color);
}

}  // namespace tavlo
