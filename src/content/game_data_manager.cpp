/*
 * Answers questions about the game's content and the player's choices from the catalogue given to
 * SetContent. That call copies lists and raw record pointers into members and keeps shared
 * ownership of the catalogue, so the pointers stay valid until the next SetContent. Most lookups
 * are linear scans where the first match wins. Where an answer depends on the player, the profile
 * is asked through _userDataManager, and defaults stand in when there is no manager or the stored
 * choice is empty.
 */
#include "content/game_data_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace tavlo {

// Each thread has its own pointer, so an instance created on one thread is not visible through it
// on another.
thread_local GameDataManager* GameDataManager::Instance = nullptr;

void GameDataManager::Created() {
  // The first instance keeps the role, and a later one asks the scene to destroy it without
  // touching Instance.
  if (Instance != nullptr && Instance != this) {
    scene().Destroy(this);
    return;
  }
  Instance = this;
}

void GameDataManager::Destroyed() {
  // The test matters for a rejected duplicate: its destruction must not clear the pointer to the
  // instance in use.
  if (Instance == this) Instance = nullptr;
}

void GameDataManager::SetContent(std::shared_ptr<const Content> content) {
  // This may free the previous catalogue, so record pointers handed out earlier must not be kept
  // across this call.
  content_ = std::move(content);
  // Stands in for a null catalogue, so the same assignments below empty the lists instead of
  // needing a second branch.
  const Content empty;
  const Content& c = content_ ? *content_ : empty;
  _defaultCrown = c.defaultCrown;
  _piecesData.clear();
  for (const auto& p : c.pieces) _piecesData.push_back(p.get());
  // Copied by value, so the pointers GetRank returns lead into this vector and not into the
  // catalogue.
  _ranks = c.ranks;
  _rankedLevels = c.rankedLevels;
  _fakeRankedLevels = c.fakeRankedLevels;
  _randomBackgroundList = c.randomBackgroundList;
  _randomSkinList = c.randomSkinList;
  _randomCrownList = c.randomCrownList;
  _skinSets.clear();
  for (const auto& s : c.skinSets) _skinSets.push_back(s.get());
  _defaultSkinSet = c.defaultSkinSet;
  _captureMode = c.captureMode;
  _destructionMode = c.destructionMode;
  _surviveMode = c.surviveMode;
  _tutorialMode = c.tutorialMode;
  _rewards = c.rewards;
  _defaultProfilePicture = c.defaultProfilePicture;
}

int GameDataManager::GetLevelForXp(float oldXp) {
  // A damaged amount (not a number) must not read as the top level.
  if (std::isnan(oldXp)) return 0;
  // Counts the thresholds that have been reached, which needs a table in ascending order. If it
  // began 100, 250, 500, then 250 XP would give level 2 and 249 would give level 1.
  int level = 0;
  for (int threshold : kXpPerLevel) {
    if (static_cast<float>(threshold) > oldXp) break;
    ++level;
  }
  return level;
}

float GameDataManager::GetLevelXpForXp(float oldXp) {
  const int level = GetLevelForXp(oldXp);
  // Level n was reached at entry n - 1. Level 0 has no entry, and the test keeps the index from
  // going below zero.
  return level == 0 ? 0.0f : static_cast<float>(kXpPerLevel[static_cast<size_t>(level - 1)]);
}

float GameDataManager::GetNextLevelXpForXp(float oldXp) {
  // Comparisons with a NaN are false, so without this line the loop would find no threshold and
  // report the top level.
  if (std::isnan(oldXp)) oldXp = 0.0f;
  for (int threshold : kXpPerLevel) {
    if (static_cast<float>(threshold) > oldXp) return static_cast<float>(threshold);
  }
  // Signals that no higher threshold exists. Callers must test for it before using the result as
  // an amount.
  return -1.0f;
}

const PieceData* GameDataManager::GetPieceData(PieceType type) const {
  for (const PieceData* p : _piecesData) {
    if (p->Type == type) return p;
  }
  return nullptr;
}

namespace {

void WarnMissingPiece(const GameDataManager& self, PieceType type) {
  self.log().Warning(std::string("Missing Data for piece type : ") + PieceTypeName(type));
}

}  // namespace

float GameDataManager::GetPieceSpeed(PieceType type, int level) const {
  const PieceData* data = GetPieceData(type);
  if (data == nullptr) {
    WarnMissingPiece(*this, type);
    return 0.0f;
  }
  // A level of -1 asks for the player's own. The manager's method of the same name returns that
  // level, not a speed, and level 0 is used when there is no manager.
  if (level == -1) level = _userDataManager ? _userDataManager->GetPieceSpeed(type) : 0;
  return data->GetSpeedForLevel(level);
}

float GameDataManager::GetPieceCooldown(PieceType type, int level) const {
  const PieceData* data = GetPieceData(type);
  if (data == nullptr) {
    WarnMissingPiece(*this, type);
    return 0.0f;
  }
  if (level == -1) level = _userDataManager ? _userDataManager->GetPieceCooldown(type) : 0;
  return data->GetCooldownForLevel(level);
}

int GameDataManager::GetPieceMaxSpeed(PieceType type) const {
  const PieceData* data = GetPieceData(type);
  if (data == nullptr) {
    WarnMissingPiece(*this, type);
    return 0;
  }
  return data->GetSpeedCount() + 1;
}

int GameDataManager::GetPieceMaxCooldown(PieceType type) const {
  const PieceData* data = GetPieceData(type);
  if (data == nullptr) {
    WarnMissingPiece(*this, type);
    return 0;
  }
  return data->GetCooldownCount() + 1;
}

const Item* GameDataManager::GetItem(const std::string& itemId) const {
  // Without a king record there are no crowns at all.
  const PieceData* king = GetPieceData(PieceType::King);
  // A crown is found through the King's list, so one that the content defines but the King does
  // not offer gives null.
  if (king == nullptr) return nullptr;
  for (const Item* item : king->AvailableItems()) {
    if (item->Id == itemId) return item;
  }
  return nullptr;
}

const Item* GameDataManager::GetEquippedItem() const {
  std::string id = _userDataManager ? _userDataManager->KingEquippedCrown() : std::string();
  // The default applies to an empty choice only. A stored id that no longer exists gives null,
  // unlike an unknown skin set, which falls back to the default one.
  if (id.empty() && _defaultCrown != nullptr) id = _defaultCrown->Id;
  return GetItem(id);
}

const SkinSet* GameDataManager::GetCurrentSkinSet() const {
  std::string id = _userDataManager ? _userDataManager->EquippedSkinSet() : std::string();
  if (id.empty() && _defaultSkinSet != nullptr) id = _defaultSkinSet->AssetName();
  for (const SkinSet* set : _skinSets) {
    if (set->AssetName() == id) return set;
  }
  // A profile saved with a set that the content no longer has still shows an army.
  if (_defaultSkinSet != nullptr) {
    log().Warning("Unknown skin set '" + id + "' in the profile: showing the default set '" +
                  _defaultSkinSet->Id + "'");
  }
  return _defaultSkinSet;
}

const Skin* GameDataManager::GetSkin(const std::string& id) const {
  for (const SkinSet* set : _skinSets) {
    // The home skin is tested before the away skin in each set. An unknown id ends in the default
    // set's home skin, or null without a default set.
    if (set->SkinHome != nullptr && set->SkinHome->Id == id) return set->SkinHome;
    if (set->SkinAway != nullptr && set->SkinAway->Id == id) return set->SkinAway;
  }
  return _defaultSkinSet ? _defaultSkinSet->SkinHome : nullptr;
}

const Rank* GameDataManager::GetRank(int rating) const {
  for (const Rank& rank : _ranks) {
    // With MaxRank values 100, 200 and 300, a rating of 150 selects the second band and 301 falls
    // through to the last. MinRank plays no part.
    if (rank.MaxRank >= rating) return &rank;
  }
  // The last band stands for every rating above it.
  return _ranks.empty() ? nullptr : &_ranks.back();
}

GameMode GameDataManager::GetGameMode(GameObjective objective) const {
  switch (objective) {
    case GameObjective::TakeKing:
      return _captureMode;
    case GameObjective::Survival:
      return _surviveMode;
    case GameObjective::Destruction:
      return _destructionMode;
    case GameObjective::Tutorial:
      return _tutorialMode;
  }
  // Reached when the value matches none of the cases above, so the caller still gets a mode with a
  // name.
  GameMode fallback;
  fallback.Name = "Tutorial";
  return fallback;
}

const LevelData* GameDataManager::GetRandomRankedLevel() const {
  if (_rankedLevels.empty()) return nullptr;
  const int n = static_cast<int>(_rankedLevels.size());
  // The list must not be empty here, and Range has to exclude n, because index n would be past the
  // end.
  return _rankedLevels[static_cast<size_t>(random().game.Range(0, n))];
}

std::string GameDataManager::GetRandomBackground() const {
  if (_randomBackgroundList.empty()) return {};
  const int n = static_cast<int>(_randomBackgroundList.size());
  return _randomBackgroundList[static_cast<size_t>(random().game.Range(0, n))];
}

}  // namespace tavlo
