#pragma once
// GameDataManager: the content catalogue for the whole run. It lives on the scene object
// that is kept across scene loads; a second copy destroys itself.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/profile_view.h"
#include "content/records.h"
#include "engine/core/component.h"

namespace tavlo {

class GameDataManager : public Component {
 public:
  // One per thread, like every Instance: the balance simulator plays a whole match,
  // with its own catalogue and services, on each of its threads.
  static thread_local GameDataManager* Instance;

  // Entry i is the total experience at which the player reaches level i + 1.
  static constexpr std::array<int, 20> kXpPerLevel = {300,  600,   900,   1200,  1500,  1850, 2150,
                                                      2500, 2900,  3300,  3800,  4400,  5250, 6400,
                                                      8100, 10750, 14950, 21600, 32400, 50050};

  // Takes the loaded content and fills the catalogue's fields from it.
  void SetContent(std::shared_ptr<const Content> content);
  const Content* GetContent() const { return content_.get(); }
  // The profile the -1 levels, the equipped crown and the equipped skin set come from.
  void SetProfile(const ProfileView* profile) { _userDataManager = profile; }

  // Experience.
  static int GetLevelForXp(float oldXp);
  static float GetLevelXpForXp(float oldXp);
  static float GetNextLevelXpForXp(float oldXp);

  // Piece tables; a level of -1 means the profile's own upgrade level for the kind.
  const PieceData* GetPieceData(PieceType type) const;
  float GetPieceSpeed(PieceType type, int level) const;
  float GetPieceCooldown(PieceType type, int level) const;
  int GetPieceMaxSpeed(PieceType type) const;
  int GetPieceMaxCooldown(PieceType type) const;
  void SetPiecesDynamicValues() {}  // refresh hook for remote tuning; does nothing

  // Crowns and skins.
  const Item* GetItem(const std::string& itemId) const;
  const Item* GetEquippedItem() const;
  const SkinSet* GetCurrentSkinSet() const;
  const Skin* GetSkin(const std::string& id) const;

  // A rating above the last band answers the last band; null only without any rank.
  const Rank* GetRank(int rating) const;
  GameMode GetGameMode(GameObjective objective) const;
  const LevelData* GetRandomRankedLevel() const;  // null when there is none
  // The ranked board set-ups (null when the content has none); a parse rewrites its
  // template level, hence not const.
  RankedLevelData* Ranked() const { return content_ ? content_->ranked.get() : nullptr; }
  std::string GetRandomBackground() const;  // empty when there is none

  // Read-only views.
  const std::vector<StoryModeReward>& Rewards() const { return _rewards; }
  const std::array<int, 20>& XpPerLevel() const { return _xpPerLevel; }
  const std::vector<const SkinSet*>& SkinSets() const { return _skinSets; }
  const Item* DefaultCrown() const { return _defaultCrown; }
  const SkinSet* DefaultSkinSet() const { return _defaultSkinSet; }
  const std::vector<Rank>& Ranks() const { return _ranks; }
  const std::vector<const LevelData*>& RankedLevels() const { return _rankedLevels; }
  const std::vector<const LevelData*>& FakeRankedLevels() const { return _fakeRankedLevels; }
  const std::vector<std::string>& RandomBackgroundList() const { return _randomBackgroundList; }
  const std::vector<const Skin*>& RandomSkinList() const { return _randomSkinList; }
  const std::vector<const Item*>& RandomCrownList() const { return _randomCrownList; }
  const std::string& DefaultProfilePicture() const { return _defaultProfilePicture; }

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  const Item* _defaultCrown = nullptr;
  std::vector<const PieceData*> _piecesData;
  std::vector<Rank> _ranks;
  std::vector<const LevelData*> _rankedLevels;
  std::vector<const LevelData*> _fakeRankedLevels;
  std::vector<std::string> _randomBackgroundList;
  std::vector<const Skin*> _randomSkinList;
  std::vector<const Item*> _randomCrownList;
  std::vector<const SkinSet*> _skinSets;
  const SkinSet* _defaultSkinSet = nullptr;
  GameMode _captureMode;
  GameMode _destructionMode;
  GameMode _surviveMode;
  GameMode _tutorialMode;
  std::vector<StoryModeReward> _rewards;
  std::string _defaultProfilePicture;
  const ProfileView* _userDataManager = nullptr;
  std::array<int, 20> _xpPerLevel = kXpPerLevel;

  std::shared_ptr<const Content> content_;
};

}  // namespace tavlo
