#pragma once
// UserProfile: the whole state of the local player. A plain record with public fields,
// stored as one JSON object (profile_json.h). The profile service owns the one current
// profile and replaces it at every menu start-up, so nobody keeps a pointer to it across
// frames: ask UserDataManager::Instance()->UserProfile() each time.
#include <map>
#include <string>
#include <vector>

#include "content/types.h"

namespace tavlo {

class Log;
struct Rank;

struct PublicData {
  bool HasCompletedBeginnerTuto = false;
  bool HasCompletedArmyTuto = false;
  bool FirstTimeLoginSeen = false;
};

class UserProfile {
 public:
  // `log` receives the "not in inventory" errors; it may be null.
  explicit UserProfile(bool isNewProfile, Log* log = nullptr);

  std::string DisplayName;
  std::string Id;
  std::string ExternalId;
  int xp = 0;
  int prevLevelXp = 0;
  int nextLevelXp = 300;
  int level = 0;
  int rating = 0;
  bool IsAdmin = false;
  std::vector<int> ratingHistory;
  bool IsNewProfile = false;
  double videoAdsTimestamp = 0.0;
  int videoCredits = 0;
  int PawnSpeed = 0, TowerSpeed = 0, BishopSpeed = 0, KnightSpeed = 0, QueenSpeed = 0,
      KingSpeed = 0;
  int PawnCooldown = 0, TowerCooldown = 0, BishopCooldown = 0, KnightCooldown = 0,
      QueenCooldown = 0, KingCooldown = 0;
  std::vector<std::string> Inventory;
  bool HasSetupUserName = false;
  PublicData Public;
  int PawnCount = 50;
  int CurrentStory = 0;
  int CurrentLevel = 0;
  std::map<std::string, int> LevelAttempt;

  int VisualLevel() const { return level + 1; }
  int AvailablePoint() const;

  int GetPieceSpeed(PieceType type) const;  // -1 outside the enum
  void SetPieceSpeed(PieceType type, int value);
  int GetPieceCooldown(PieceType type) const;  // -1 outside the enum
  void SetPieceCooldown(PieceType type, int value);
  int GetPieceLevel(PieceType type) const;  // -2 outside the enum

  // Reading fills in the default when nothing is equipped yet.
  const std::string& KingEquippedCrown();
  // Equips `id` when owned; otherwise logs the error and equips the default.
  void SetKingEquippedCrown(const std::string& id);
  const std::string& EquippedSkinSet();
  void SetEquippedSkinSet(const std::string& id);

  // The catalogue's rank for the rating; null without a catalogue or ranks.
  const Rank* GetRank() const;
  int GetSkinSetCount() const;
  bool Owns(const std::string& id) const;

  // Level, prevLevelXp and nextLevelXp from xp through the xp table.
  void SyncLevelWithXp();

  // The player's picture by name; until one is known, the catalogue's default picture,
  // kept from then on. Pictures are never stored.
  const std::string& GetProfileTexture();
  void ResetPicture();
  bool IsRequestingFBPicture() const { return _isRequestingFBPicture; }
  std::string SerializePublic() const;
  void LoadRemote(const std::string&) {}

  void SetLog(Log* log) { log_ = log; }

 private:
  int* SpeedField(PieceType type);
  int* CooldownField(PieceType type);

  std::string kingEquippedCrown;
  std::string _equippedSkinSet;
  std::string _profilePicture;
  bool _isRequestingFBPicture = false;
  bool _fbPicIsLoaded = false;
  Log* log_ = nullptr;
};

// The fill of the experience bar, 0 to 1. Past the last threshold (nextLevelXp -1), or
// with thresholds that are not ascending, the bar shows full rather than dividing by a
// zero or negative span.
float XpToNextLevelFill(const UserProfile& profile);

}  // namespace tavlo
