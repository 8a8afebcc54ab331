/*
 * Puts plain lookups over the one GameDataManager instance. The id and reward lookups fetch that
 * instance again on each call, so they follow a catalogue that is created or removed later, while
 * the xp conversions call static functions and need no instance.
 */
#include "profile/profile_catalogue.h"

#include <cmath>

#include "content/game_data_manager.h"

namespace tavlo::profile_catalogue {

std::string DefaultCrownId() {
  const GameDataManager* c = GameDataManager::Instance;
  return c && c->DefaultCrown() ? c->DefaultCrown()->Id : std::string();
}

std::string DefaultSkinSetId() {
  const GameDataManager* c = GameDataManager::Instance;
  return c && c->DefaultSkinSet() ? c->DefaultSkinSet()->Id : std::string();
}

bool IsSkinSetId(std::string_view id) {
  const GameDataManager* c = GameDataManager::Instance;
  if (!c) return false;
  for (const SkinSet* s : c->SkinSets())
    if (s && s->Id == id) return true;
  return false;
}

std::optional<std::string> RewardItemForLevel(int levelIndex) {
  const GameDataManager* c = GameDataManager::Instance;
  if (!c) return std::nullopt;
  // The search stops at the first entry for the level: if its item is empty the answer is no item,
  // even when a later entry for the same level has one.
  for (const StoryModeReward& r : c->Rewards())
    if (r.LevelIndex == levelIndex)
      return r.Item.empty() ? std::nullopt : std::optional<std::string>(r.Item);
  return std::nullopt;
}

int RewardPawnsForLevel(int levelIndex) {
  const GameDataManager* c = GameDataManager::Instance;
  if (!c) return 0;
  for (const StoryModeReward& r : c->Rewards())
    if (r.LevelIndex == levelIndex) return r.Pawns;
  return 0;
}

int LevelForXp(int xp) {
  return GameDataManager::GetLevelForXp(static_cast<float>(xp));
}
int LevelXpForXp(int xp) {
  // Rounds to the nearest whole number instead of cutting off, so a float result of 149.99 reads
  // as 150, and -1 stays -1.
  return static_cast<int>(std::lround(GameDataManager::GetLevelXpForXp(static_cast<float>(xp))));
}
int NextLevelXpForXp(int xp) {
  return static_cast<int>(
      std::lround(GameDataManager::GetNextLevelXpForXp(static_cast<float>(xp))));
}

}  // namespace tavlo::profile_catalogue
