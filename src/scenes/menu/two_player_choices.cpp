/*
 * Keeps one option list and one index for each of black's two choices. Refresh rebuilds the lists
 * from the content and the profile's inventory, Step moves an index, and both end in Show, which
 * writes the chosen option's name to the label. The first entry stands for no crown or the level's
 * own pieces, so a refreshed list has at least one option.
 */
#include "scenes/menu/two_player_choices.h"

#include <algorithm>

#include "content/content.h"
#include "content/localize.h"
#include "engine/ui/text.h"
#include "profile/user_data_manager.h"
#include "profile/user_profile.h"

namespace tavlo {

// Shows the choice at once, because a Refresh made before the label was set had nowhere to write.
void TwoPlayerChoices::SetLabel(Kind kind, ui::Text& label) {
  Of(kind).label = &label;
  Show(kind);
}

const std::vector<std::string>& TwoPlayerChoices::Options(Kind kind) const {
  return Of(kind).ids;
}

// The result is a reference, so the fallback is static to outlive the call.
const std::string& TwoPlayerChoices::Chosen(Kind kind) const {
  static const std::string kNone;
  const Choice& c = Of(kind);
  return c.index < c.ids.size() ? c.ids[c.index] : kNone;
}

// The remainder of a negative number is negative in C++, hence the added n: with 3 options,
// stepping -1 from 0 gives -1, then 2.
void TwoPlayerChoices::Step(Kind kind, int by) {
  Choice& c = Of(kind);
  if (c.ids.empty()) return;
  const auto n = static_cast<long>(c.ids.size());
  c.index = static_cast<size_t>(((static_cast<long>(c.index) + by) % n + n) % n);
  Show(kind);
}

void TwoPlayerChoices::Refresh() {
  // Real copies, since Crown and SkinSet return references into the lists that are replaced next.
  const std::string crown = Crown(), skins = SkinSet();
  crown_.ids = {""};
  skins_.ids = {""};
  UserDataManager* users = UserDataManager::Instance();
  const UserProfile* profile = users ? users->Profile() : nullptr;
  auto owned = [&](const std::string& id) {
    return profile && std::find(profile->Inventory.begin(), profile->Inventory.end(), id) !=
                          profile->Inventory.end();
  };
  if (content) {
    // Only crowns a king can wear are offered, in the content's order.
    for (const auto& piece : content->pieces)
      if (piece && piece->Type == PieceType::King)
        for (const Item* item : piece->AvailableItems())
          if (item && owned(item->Id) &&
              std::find(crown_.ids.begin(), crown_.ids.end(), item->Id) == crown_.ids.end())
            crown_.ids.push_back(item->Id);
    for (const auto& set : content->skinSets)
      if (set && owned(set->Id)) skins_.ids.push_back(set->Id);
  }
  // Finds the earlier choice by id, as its position may have changed; one no longer offered falls
  // back to entry 0.
  auto keep = [](Choice& c, const std::string& id) {
    const auto it = std::find(c.ids.begin(), c.ids.end(), id);
    c.index = it == c.ids.end() ? 0 : static_cast<size_t>(it - c.ids.begin());
  };
  keep(crown_, crown);
  keep(skins_, skins);
  Show(Kind::Crown);
  Show(Kind::Skins);
}

void TwoPlayerChoices::Show(Kind kind) {
  Choice& c = Of(kind);
  if (!c.label) return;
  const std::string& id = Chosen(kind);
  std::string key = kind == Kind::Crown ? "txt_twoplayers_no_crown" : "txt_twoplayers_level_skins";
  if (content && !id.empty()) {
    if (kind == Kind::Crown) {
      for (const auto& item : content->crowns)
        if (item && item->Id == id) key = item->Name;
    } else {
      for (const auto& set : content->skinSets)
        if (set && set->Id == id) key = set->Name;
    }
  }
  c.label->text = Localize(key);
}

}  // namespace tavlo
