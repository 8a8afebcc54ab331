/*
 * Works out what the profile's plain fields mean: free points, piece levels, rank, level
 * thresholds and the fill of the experience bar. Upgrades pass through two lookups from piece type
 * to field, which the getters and setters share. Equipping checks the inventory and falls back to
 * the defaults. The getters for crown, skin set and picture store a default when they find
 * nothing, so reading them can change the profile.
 */
#include "profile/user_profile.h"

#include <algorithm>

#include "content/game_data_manager.h"
#include "engine/core/log.h"
#include "profile/achievements_manager.h"
#include "profile/profile_catalogue.h"

namespace tavlo {

// A new profile owns the defaults from the start, so they pass the ownership check; any other
// profile begins with an empty inventory.
UserProfile::UserProfile(bool isNewProfile, Log* log) : IsNewProfile(isNewProfile), log_(log) {
  if (isNewProfile) {
    Inventory.push_back(profile_catalogue::DefaultCrownId());
    Inventory.push_back(profile_catalogue::DefaultSkinSetId());
  }
}

// Each level gives one point and each speed or cooldown step costs one: level 5 with PawnSpeed 2
// and KingCooldown 1 leaves 2. The result is negative when more is spent than earned.
int UserProfile::AvailablePoint() const {
  int spent = PawnSpeed + TowerSpeed + BishopSpeed + KnightSpeed + QueenSpeed + KingSpeed +
              PawnCooldown + TowerCooldown + BishopCooldown + KnightCooldown + QueenCooldown +
              KingCooldown;
  return level - spent;
}

int* UserProfile::SpeedField(PieceType type) {
  switch (type) {
    case PieceType::Pawn:
      return &PawnSpeed;
    case PieceType::Tower:
      return &TowerSpeed;
    case PieceType::Knight:
      return &KnightSpeed;
    case PieceType::Bishop:
      return &BishopSpeed;
    case PieceType::King:
      return &KingSpeed;
    case PieceType::Queen:
      return &QueenSpeed;
  }
  // Reached for a value outside the enum; the getters turn the null into -1 and the setters ignore
  // the write.
  return nullptr;
}

int* UserProfile::CooldownField(PieceType type) {
  switch (type) {
    case PieceType::Pawn:
      return &PawnCooldown;
    case PieceType::Tower:
      return &TowerCooldown;
    case PieceType::Knight:
      return &KnightCooldown;
    case PieceType::Bishop:
      return &BishopCooldown;
    case PieceType::King:
      return &KingCooldown;
    case PieceType::Queen:
      return &QueenCooldown;
  }
  return nullptr;
}

int UserProfile::GetPieceSpeed(PieceType type) const {
  // The cast lets a const getter share the lookup; the field is only read through it.
  const int* f = const_cast<UserProfile*>(this)->SpeedField(type);
  return f ? *f : -1;
}
void UserProfile::SetPieceSpeed(PieceType type, int value) {
  if (int* f = SpeedField(type)) *f = value;
}
int UserProfile::GetPieceCooldown(PieceType type) const {
  const int* f = const_cast<UserProfile*>(this)->CooldownField(type);
  return f ? *f : -1;
}
void UserProfile::SetPieceCooldown(PieceType type, int value) {
  if (int* f = CooldownField(type)) *f = value;
}
int UserProfile::GetPieceLevel(PieceType type) const {
  int s = GetPieceSpeed(type);
  int c = GetPieceCooldown(type);
  // A -1 from either getter gives -2, so a bad type cannot pass for a level; speed 3 and cooldown
  // 2 give 5.
  return s < 0 || c < 0 ? -2 : s + c;
}

bool UserProfile::Owns(const std::string& id) const {
  return std::find(Inventory.begin(), Inventory.end(), id) != Inventory.end();
}

const std::string& UserProfile::KingEquippedCrown() {
  if (kingEquippedCrown.empty()) kingEquippedCrown = profile_catalogue::DefaultCrownId();
  return kingEquippedCrown;
}

void UserProfile::SetKingEquippedCrown(const std::string& id) {
  if (Owns(id)) {
    kingEquippedCrown = id;
    // The default crown earns nothing; another owned crown reports the achievement each time it is
    // equipped.
    if (id != profile_catalogue::DefaultCrownId())
      if (AchievementsManager* a = AchievementsManager::Instance()) a->CompleteAchievement("Crown");
    return;
  }
  if (log_) log_->Error("Could not found : " + id + " in inventory");
  // The default replaces whatever was worn before, with no ownership check of its own.
  kingEquippedCrown = profile_catalogue::DefaultCrownId();
}

const std::string& UserProfile::EquippedSkinSet() {
  if (_equippedSkinSet.empty()) _equippedSkinSet = profile_catalogue::DefaultSkinSetId();
  return _equippedSkinSet;
}

void UserProfile::SetEquippedSkinSet(const std::string& id) {
  if (Owns(id)) {
    _equippedSkinSet = id;
    return;
  }
  if (log_) log_->Error("Could not found : " + id + " in inventory");
  _equippedSkinSet = profile_catalogue::DefaultSkinSetId();
}

const Rank* UserProfile::GetRank() const {
  const GameDataManager* c = GameDataManager::Instance;
  return c ? c->GetRank(rating) : nullptr;
}

int UserProfile::GetSkinSetCount() const {
  // Counts entries, not distinct ids: a set listed twice counts twice.
  return static_cast<int>(
      std::count_if(Inventory.begin(), Inventory.end(),
                    [](const std::string& id) { return profile_catalogue::IsSkinSetId(id); }));
}

// Call this after xp changes: all three values come from the same xp, which keeps the bar's span
// in step with the level.
void UserProfile::SyncLevelWithXp() {
  level = profile_catalogue::LevelForXp(xp);
  prevLevelXp = profile_catalogue::LevelXpForXp(xp);
  nextLevelXp = profile_catalogue::NextLevelXpForXp(xp);
}

const std::string& UserProfile::GetProfileTexture() {
  // Without a catalogue the name stays empty, and the next call tries again.
  if (!_fbPicIsLoaded && _profilePicture.empty()) {
    if (const GameDataManager* c = GameDataManager::Instance)
      _profilePicture = c->DefaultProfilePicture();
  }
  return _profilePicture;
}

void UserProfile::ResetPicture() {
  _profilePicture.clear();
  _isRequestingFBPicture = false;
  _fbPicIsLoaded = false;
}

std::string UserProfile::SerializePublic() const {
  // The keys are fixed and the values are true or false, so nothing needs escaping.
  auto b = [](bool v) { return v ? "true" : "false"; };
  return std::string("{\"HasCompletedBeginnerTuto\":") + b(Public.HasCompletedBeginnerTuto) +
         ",\"HasCompletedArmyTuto\":" + b(Public.HasCompletedArmyTuto) +
         ",\"FirstTimeLoginSeen\":" + b(Public.FirstTimeLoginSeen) + "}";
}

float XpToNextLevelFill(const UserProfile& p) {
  if (p.nextLevelXp < 0 || p.nextLevelXp <= p.prevLevelXp) return 1.0f;
  // With thresholds 300 and 700, 400 xp gives 100 / 400 = 0.25.
  float f =
      static_cast<float>(p.xp - p.prevLevelXp) / static_cast<float>(p.nextLevelXp - p.prevLevelXp);
  // Holds the bar in range when xp lies outside the stored thresholds, as it can before a sync.
  return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace tavlo
