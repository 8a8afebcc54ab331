/*
 * Connects menu labels and pictures to the player's profile. Start subscribes to the service's
 * refresh event and draws once; each Refresh then fetches the current profile and passes it to the
 * subclass's Show. The subclasses only choose the value and write it to the matching components of
 * their own node.
 */
#include "profile/profile_bindings.h"

#include <algorithm>
#include <string>

#include "content/art/icon_art.h"
#include "content/localize.h"
#include "content/records.h"
#include "engine/core/color_target.h"
#include "engine/core/node.h"
#include "engine/core/text_target.h"
#include "engine/ui/picture.h"
#include "profile/user_data_manager.h"

namespace tavlo {

void ProfileBinding::Start() {
  if (UserDataManager* data = UserDataManager::Instance())
    listener_ = data->OnUserDataRefreshed.Add(*this, [this] { Refresh(); });
  // Drawn at once, since a profile loaded before this component started sends no event for it.
  Refresh();
}

void ProfileBinding::Destroyed() {
  // The listener captures `this`, so it must not outlive the component.
  if (UserDataManager* data = UserDataManager::Instance())
    data->OnUserDataRefreshed.Remove(listener_);
}

void ProfileBinding::Refresh() {
  UserDataManager* data = UserDataManager::Instance();
  if (UserProfile* profile = data ? data->Profile() : nullptr) Show(*profile);
}

void ProfileBinding::ShowText(const std::string& text) {
  // Destroyed components can still be in the node's list, so each is checked before the cast.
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
  // Without a rank the plain rating is shown, even when the class name is asked for.
  if (_showClassName && rank) {
    ShowText(Localize("{0}: {1}", {Localize(rank->Name), profile.rating}));
  } else {
    ShowText(std::to_string(profile.rating));
  }
}

void ShowPlayerRankName::Show(UserProfile& profile) {
  // With no rank the label keeps the text it had.
  if (const Rank* rank = profile.GetRank()) ShowText(Localize(rank->Name));
}

void UseRankColor::Show(UserProfile& profile) {
  const Rank* rank = profile.GetRank();
  if (!rank) return;
  for (const auto& c : node().components())
    if (auto* t = c->IsAlive() ? dynamic_cast<ColorTarget*>(c.get()) : nullptr)
      t->SetColor(rank->Color);
}

std::vector<ui::Picture*> ProfileBinding::Pictures() const {
  std::vector<ui::Picture*> out;
  for (const auto& c : node().components())
    if (auto* p = c->IsAlive() ? dynamic_cast<ui::Picture*>(c.get()) : nullptr) out.push_back(p);
  return out;
}

void ShowRankIcon::Show(UserProfile& profile) {
  const Rank* rank = profile.GetRank();
  if (!rank) return;
  const auto shape = art::NamedShape(rank->Icon);
  for (ui::Picture* picture : Pictures()) picture->shape = shape;
}

float XpToNextLevel::Share(const UserProfile& profile) {
  // The share counts from the level's own start: with thresholds 100 and 300, 150 experience gives
  // 50 / 200 = 0.25.
  const int span = profile.nextLevelXp - profile.prevLevelXp;
  // A negative next threshold means there is no next level. The span test also keeps the division
  // below from dividing by zero.
  if (profile.nextLevelXp < 0 || span <= 0) return 1.0f;
  const float share =
      static_cast<float>(profile.xp - profile.prevLevelXp) / static_cast<float>(span);
  // Experience outside the two thresholds, such as 320 with 100 and 300, would otherwise give a
  // fill beyond the bar.
  return std::clamp(share, 0.0f, 1.0f);
}

void XpToNextLevel::Show(UserProfile& profile) {
  const float share = Share(profile);
  for (ui::Picture* picture : Pictures()) picture->fillAmount = share;
}

}  // namespace tavlo
