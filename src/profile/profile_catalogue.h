#pragma once
// What the profile needs of the content catalogue, in one place: the default crown and
// skin set, the skin set ids, the story rewards and the xp table. With no catalogue (a
// tool reading a saved profile alone) the defaults are empty and the xp table still holds.
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::profile_catalogue {

std::string DefaultCrownId();
std::string DefaultSkinSetId();
bool IsSkinSetId(std::string_view id);
// The item of the first story reward whose level index is `levelIndex`.
std::optional<std::string> RewardItemForLevel(int levelIndex);
// The pawns of that same reward (0 without one).
int RewardPawnsForLevel(int levelIndex);

int LevelForXp(int xp);
int LevelXpForXp(int xp);
int NextLevelXpForXp(int xp);  // -1 past the last threshold

}  // namespace tavlo::profile_catalogue
