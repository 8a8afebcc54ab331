/*
 * Plays a story career in memory to get the profile a player would hold at a given level.
 * StoryPlayerProfile repeats the wins one by one: it adds xp, pawns and the level's reward, then
 * lets SpendPoints and Shop use them up before the next win. Equip runs once at the end, because
 * only the final look matters. The order inside a win counts, since points and pawns must be in
 * the profile before they can be spent.
 */
#include "profile/spending_policy.h"

#include <algorithm>
#include <sstream>

#include "content/constants.h"
#include "content/content.h"
#include "content/game_data_manager.h"

namespace tavlo {

namespace {

using PT = PieceType;

int MaxLevel(const Content& content, PieceType kind, bool speed) {
  const PieceData* table = content.FindPiece(kind);
  // With no table the maximum is 0, so SpendPoints finds the upgrade already full and does not
  // pick it.
  if (!table) return 0;
  return speed ? table->GetSpeedCount() : table->GetCooldownCount();
}

int Current(const UserProfile& p, const SpendingPolicy::Upgrade& u) {
  return u.speed ? p.GetPieceSpeed(u.kind) : p.GetPieceCooldown(u.kind);
}

void SpendPoints(const Content& content, const SpendingPolicy& policy, UserProfile& p) {
  // Each point goes to the first upgrade of the round that is raised least and not yet
  // at its maximum, so the points go round the list one by one.
  while (p.AvailablePoint() > 0) {
    // Searches the whole round again for each point. The loop relies on each raise lowering
    // AvailablePoint.
    const SpendingPolicy::Upgrade* pick = nullptr;
    int lowest = 0;
    for (const SpendingPolicy::Upgrade& u : policy.round) {
      const int now = Current(p, u);
      // An equal level does not replace the pick, so ties go to the earlier entry. With levels 1,
      // 0, 0 the second entry is raised, then at 1, 1, 0 the third.
      if (now >= MaxLevel(content, u.kind, u.speed) || (pick && now >= lowest)) continue;
      pick = &u;
      lowest = now;
    }
    // Everything is at its maximum; the points left over stay unspent and the loop must end here.
    if (!pick) return;
    if (pick->speed)
      p.SetPieceSpeed(pick->kind, lowest + 1);
    else
      p.SetPieceCooldown(pick->kind, lowest + 1);
  }
}

// Goes through the wishes in order and may buy several in one call: with 50 pawns and a price of
// 30, the next wish is weighed against the 20 left. An id the content does not know is skipped, so
// it does not block the later ones.
void Shop(const Content& content, const SpendingPolicy& policy, UserProfile& p) {
  for (const std::string& id : policy.crownWishes) {
    if (p.Owns(id)) continue;
    const Item* crown = content.FindCrown(id);
    if (!crown) continue;
    // Saves up for the first wish rather than buying a cheaper later one.
    if (p.PawnCount < crown->Price) break;
    p.PawnCount -= crown->Price;
    p.Inventory.push_back(id);
  }
}

void Equip(const Content& content, const SpendingPolicy& policy, UserProfile& p) {
  std::string crown = content.defaultCrown ? content.defaultCrown->Id : std::string();
  for (const std::string& id : policy.crownChoice)
    if (p.Owns(id)) {
      crown = id;
      break;
    }
  if (!crown.empty()) p.SetKingEquippedCrown(crown);
  // Items are added at the back of the inventory, so walking it from the end meets the newest skin
  // set first.
  for (auto it = p.Inventory.rbegin(); it != p.Inventory.rend(); ++it)
    if (content.FindSkinSet(*it)) {
      p.SetEquippedSkinSet(*it);
      break;
    }
}

}  // namespace

const SpendingPolicy& StoryPlayerPolicy() {
  static const SpendingPolicy policy = {{{PT::Queen, true},
                                         {PT::Knight, false},
                                         {PT::Tower, true},
                                         {PT::Bishop, false},
                                         {PT::Pawn, true},
                                         {PT::Queen, false},
                                         {PT::Knight, true},
                                         {PT::Tower, false},
                                         {PT::Bishop, true},
                                         {PT::Pawn, false},
                                         {PT::King, false},
                                         {PT::King, true}},
                                        {"crown_swift", "crown_frost"},
                                        {"crown_frost", "crown_swift", "crown_rider"}};
  return policy;
}

UserProfile StoryPlayerProfile(const Content& content, int storyIndex,
                               const SpendingPolicy& policy) {
  UserProfile p(false);
  p.IsNewProfile = true;
  if (content.defaultCrown) p.Inventory.push_back(content.defaultCrown->Id);
  if (content.defaultSkinSet) p.Inventory.push_back(content.defaultSkinSet->Id);
  for (int won = 0; won < storyIndex; ++won) {
    // Win number 0 brings the player to level 1, so rewards are looked up from index 1. For a
    // storyIndex of 3 the rewards of 1, 2 and 3 are given; for 0 the loop does not run.
    p.CurrentLevel = won + 1;
    p.xp += Constants::kXpReward;
    p.PawnCount += Constants::kPawnReward;
    // The level follows the new xp before SpendPoints asks for the available points.
    p.level = GameDataManager::GetLevelForXp(static_cast<float>(p.xp));
    for (const StoryModeReward& r : content.rewards) {
      if (r.LevelIndex != p.CurrentLevel) continue;
      if (!r.Item.empty()) p.Inventory.push_back(r.Item);
      p.PawnCount += r.Pawns;
      // Only the first reward for a level counts, as in profile_catalogue::RewardItemForLevel.
      break;
    }
    SpendPoints(content, policy, p);
    Shop(content, policy, p);
  }
  Equip(content, policy, p);
  p.prevLevelXp = static_cast<int>(GameDataManager::GetLevelXpForXp(static_cast<float>(p.xp)));
  p.nextLevelXp = static_cast<int>(GameDataManager::GetNextLevelXpForXp(static_cast<float>(p.xp)));
  return p;
}

std::string DescribeProfile(const UserProfile& profile) {
  // Works on a copy, so describing a profile cannot change the caller's.
  UserProfile p = profile;
  std::ostringstream out;
  out << "level " << p.VisualLevel() << ", xp " << p.xp << ", " << p.PawnCount << " pawns, crown "
      << p.KingEquippedCrown() << ", speed/cooldown";
  for (PieceType kind : {PT::Pawn, PT::Tower, PT::Knight, PT::Bishop, PT::Queen, PT::King})
    out << " " << PieceTypeName(kind) << " " << p.GetPieceSpeed(kind) << "/"
        << p.GetPieceCooldown(kind);
  return out.str();
}

}  // namespace tavlo
