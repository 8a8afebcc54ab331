/*
 * Owns the player's profile while the game runs, and moves it between memory and the settings
 * store. StartOfflineGame loads it and opens the check in Update, which either restores the local
 * profile or hands over to the login manager. WinGame changes the profile and then asks for a
 * save. A failed save leaves the profile in memory with _unsavedChanges set, and the next load
 * then keeps that copy. Store trouble the player should hear of is held as a single notice.
 */
#include "profile/user_data_manager.h"

#include <algorithm>

#include "content/constants.h"
#include "content/game_data_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "engine/store/settings_store.h"
#include "profile/achievements_manager.h"
#include "profile/login_manager.h"
#include "profile/menu_hooks.h"
#include "profile/profile_catalogue.h"
#include "profile/profile_json.h"
#include "profile/profile_keys.h"
#include "profile/profile_limits.h"
#include "profile/result_holder.h"

namespace tavlo {

void UserDataManager::Created() {
  // A second manager, such as one from a scene loaded again, removes its own node and stops before
  // it can touch the shared pointer, the catalogue or the device settings.
  if (instance_ && instance_ != this) {
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
  scene().DontDestroyOnLoad(&node());
  if (GameDataManager* catalogue = GameDataManager::Instance) catalogue->SetProfile(this);
  _profileLoaded = false;
  if (DeviceServices* device = scene().Service<DeviceServices>()) {
    device->SetTargetFrameRate(30);
    device->SetMultiTouch(false);
  }
}

void UserDataManager::Destroyed() {
  // A duplicate that Created turned away is destroyed too; it must not clear the pointer or the
  // catalogue link of the manager still in use.
  if (instance_ != this) return;
  instance_ = nullptr;
  if (GameDataManager* catalogue = GameDataManager::Instance) catalogue->SetProfile(nullptr);
}

int UserDataManager::GetPieceSpeed(PieceType type) const {
  // Before a profile is loaded each piece counts as not upgraded.
  return _userProfile ? _userProfile->GetPieceSpeed(type) : 0;
}
int UserDataManager::GetPieceCooldown(PieceType type) const {
  return _userProfile ? _userProfile->GetPieceCooldown(type) : 0;
}
std::string UserDataManager::KingEquippedCrown() const {
  return _userProfile ? _userProfile->KingEquippedCrown() : profile_catalogue::DefaultCrownId();
}
std::string UserDataManager::EquippedSkinSet() const {
  return _userProfile ? _userProfile->EquippedSkinSet() : profile_catalogue::DefaultSkinSetId();
}

// Can return null after logging the error, so callers check the result.
SettingsStore* UserDataManager::Store() const {
  SettingsStore* store = scene().Service<SettingsStore>();
  if (!store) log().Error("UserDataManager: no settings store; the profile cannot be kept");
  return store;
}

std::unique_ptr<UserProfile> UserDataManager::NewProfile() {
  auto profile = std::make_unique<UserProfile>(true, &log());
  profile->DisplayName = CreateGuestDisplayName(random().looks);
  return profile;
}

void UserDataManager::LoadLocalProfile() {
  // The catalogue reads piece levels and equipped items through this service, whichever
  // of the two was created first.
  if (GameDataManager* catalogue = GameDataManager::Instance) catalogue->SetProfile(this);
  // The stored text is older than the profile in memory when the last save failed. Reading it now
  // would throw the newer progress away.
  if (_unsavedChanges && _userProfile) {
    log().Warning(
        "UserDataManager: the last save failed; keeping the profile in memory and saving again");
    SaveProfileLocal();
    return;
  }
  SettingsStore* store = Store();
  // A missing store also leads to a new profile, but raises no notice here. The new profile is not
  // written to the store by this method.
  if (!store || !store->HasKey(ProfileKeys::kSerializedProfile)) {
    // An empty store is a first start, unless the store itself had to start over.
    if (store && !store->StartedOverBecause().empty())
      RaiseNotice(StoreNotice::ProgressReset, store->StartedOverBecause());
    _userProfile = NewProfile();
    return;
  }
  std::optional<std::string> text = store->GetString(ProfileKeys::kSerializedProfile);
  // The key exists, so an empty result from GetString means the value is of another kind; it takes
  // the same path as text that cannot be parsed.
  Result<UserProfile> read = text ? DeserializeProfile(*text, &log())
                                  : Result<UserProfile>::Error("the stored value is not a text");
  if (read) {
    _userProfile = std::make_unique<UserProfile>(std::move(read.value()));
    return;
  }
  // Keep what could not be read, whatever its kind, so a later version or a person can
  // still recover it, and carry on with a new profile rather than stopping the start-up.
  std::string kept;
  // GetAsStored is used in place of the text read above, because that one is empty when the value
  // is not a text.
  if (std::optional<std::string> stored = store->GetAsStored(ProfileKeys::kSerializedProfile)) {
    Status s = store->SetString(ProfileKeys::kUnreadableProfile, *stored);
    kept = s ? " It is kept under \"" + std::string(ProfileKeys::kUnreadableProfile) + "\"."
             : " It could not be kept aside: " + s.message();
  } else {
    kept = " It could not be kept aside: the store cannot give it back.";
  }
  const std::string why =
      "The stored profile cannot be read (" + read.error() + "); starting a new profile." + kept;
  log().Warning(why);
  RaiseNotice(StoreNotice::ProgressReset, why);
  // The stored value under the main key is left alone here; the next successful save replaces it,
  // which is why the copy is made first.
  _userProfile = NewProfile();
}

void UserDataManager::RaiseNotice(StoreNotice notice, std::string reason) {
  if (notice == StoreNotice::ProgressReset) {
    // DismissNotice does not clear this flag, so a reset is told at most once in the life of this
    // manager, even if loading fails again.
    if (_resetTold) return;
    _resetTold = true;
  }
  // A reset outweighs a failed save: it is the one the player must not miss.
  if (_notice == StoreNotice::ProgressReset && notice != StoreNotice::ProgressReset) return;
  _notice = notice;
  _noticeReason = std::move(reason);
}

void UserDataManager::DismissNotice() {
  _notice = StoreNotice::None;
  _noticeReason.clear();
}

// Writes the whole profile as one text. Callers may ignore the returned status, because the
// failure is also logged, raised as a notice and remembered in _unsavedChanges.
Status UserDataManager::SaveProfileLocal() {
  if (!_userProfile) return Status::Error("no profile to save");
  SettingsStore* store = Store();
  Status s =
      store ? store->SetString(ProfileKeys::kSerializedProfile, SerializeProfile(*_userProfile))
            : Status::Error("no settings store");
  _unsavedChanges = !s.ok();
  if (!s) {
    log().Error("Could not save the profile (" + s.message() +
                "); it stays in memory and the next save tries again");
    RaiseNotice(StoreNotice::SaveFailed, s.message());
  } else if (_notice == StoreNotice::SaveFailed) {
    DismissNotice();  // saved after all: nothing left to tell
  }
  return s;
}

Status UserDataManager::SaveArmyProfile() {
  Status s = SaveProfileLocal();
  if (s) {
    // The save above succeeded, which needs a store, so the pointer is used without a check. The
    // mark is set only after a good save, because Update takes it as a sign that there is a local
    // profile to restore.
    if (Status k = Store()->SetInt(ProfileKeys::kUseLocalProfile, 1); !k) {
      log().Error("Could not store \"UseLocalProfile\": " + k.message());
    }
  }
  // Listeners are told even after a failed save, since the profile in memory is what they show.
  OnUserDataRefreshed.Invoke();
  return s;
}

void UserDataManager::StartOfflineGame() {
  _isConnected = false;
  log().Info("use offline");
  LoadLocalProfile();
  OnUserDataRefreshed.Invoke();
  if (MenuFlowHooks* menu = scene().FindObjectOfType<MenuFlowHooks>()) menu->OnLoginOver();
  // Set last, so Update does not start its check before the profile, the listeners and the menu
  // are done.
  _profileLoaded = true;
}

// Does not read the stored profile. If none is in memory it makes a bare one, and a stored profile
// only decides that this one does not start as new.
void UserDataManager::UpdateInformation(const std::string& userId) {
  if (!_userProfile) {
    SettingsStore* store = Store();
    bool isNew = !store || !store->HasKey(ProfileKeys::kSerializedProfile);
    _userProfile = isNew ? NewProfile() : std::make_unique<UserProfile>(false, &log());
  }
  _userProfile->Id = userId;
}

void UserDataManager::Logout() {
  if (_userProfile) _userProfile->ResetPicture();
  // Stops the check in Update until a profile has been loaded again.
  _profileLoaded = false;
  // Logging out drops the local profile on purpose; a failed save must not bring it back.
  _unsavedChanges = false;
}

void UserDataManager::RestoreLocalData() {
  // Set before loading, so that Update, which finds the stored mark on each call, does not begin
  // the same restore again.
  _isRestoring = true;
  LoadLocalProfile();
  _isSaving = true;
  SaveArmyProfile();
}

void UserDataManager::Update() {
  // The check starts once the start-up has loaded a profile, and pauses after logout.
  SettingsStore* store = scene().Service<SettingsStore>();
  if (!store || _isRestoring || !_profileLoaded) return;
  // The start-up manager lives only in the menu scene; in a match there is none, and
  // nobody is logging in.
  LoginManager* login = LoginManager::Instance();
  if (login && login->IsLoggingIn) return;
  // The mark that SaveArmyProfile stores takes precedence over the login manager, so a locally
  // saved army is restored first.
  if (store->HasKey(ProfileKeys::kUseLocalProfile)) {
    log().Info("restore");
    RestoreLocalData();
  } else if (login) {
    log().Info("handle available");
    login->HandleGameSparksAvailable();
  }
}

// Gives the gains of a won story level, once per level. The old values are noted first, the
// profile is changed, and the differences go to the result record. A missing record costs only the
// display; a missing profile ends the call.
void UserDataManager::WinGame(const std::string& /*opponentId*/, int levelIndex) {
  ResultHolder* result = scene().FindObjectOfType<ResultHolder>(true);
  log().Info("win offline game");
  log().Info("# Win Story Mode Level");
  if (!result) log().Error("UserDataManager: no result record; the win's gains are not shown");
  UserProfile* p = _userProfile.get();
  if (!p) {
    log().Error("UserDataManager: a win with no profile loaded gives nothing");
    return;
  }
  // With CurrentLevel at 3, winning level 2 again returns here, before the profile or the result
  // record is changed.
  if (levelIndex < p->CurrentLevel) return;  // a completed level gives nothing again
  using namespace profile_limits;
  p->CurrentLevel = SaturatingAdd(p->CurrentLevel, 1, 0, kMaxStoryIndex);
  const int oldXp = p->xp;
  const int oldLevel = p->level;
  const int oldPawns = p->PawnCount;
  const std::vector<std::string> oldInventory = p->Inventory;

  // Rewards stop at the ceiling the stored profile is read back into.
  p->xp = SaturatingAdd(p->xp, Constants::kXpReward, 0, kMaxXp);
  p->PawnCount = SaturatingAdd(p->PawnCount, Constants::kPawnReward, 0, kMaxPawns);
  // Must follow the xp change, and come before the level is compared with the old one.
  p->SyncLevelWithXp();
  if (p->level != oldLevel) {
    log().Info("#CVKIT: PREVIOUS LEVEL = " + std::to_string(oldLevel) +
               " - CURRENT LEVEL = " + std::to_string(p->level));
  }
  // CurrentLevel has already moved up, so winning level 0 gives the reward listed for index 1, the
  // same counting as StoryPlayerProfile uses.
  if (auto item = profile_catalogue::RewardItemForLevel(p->CurrentLevel))
    p->Inventory.push_back(*item);
  p->PawnCount += profile_catalogue::RewardPawnsForLevel(p->CurrentLevel);
  if (p->CurrentLevel == 1)
    if (AchievementsManager* a = AchievementsManager::Instance())
      a->CompleteAchievement("Grasshoper");

  if (result) {
    // Measured after the ceiling was applied: with 50 xp left below it, a reward of 75 is shown as
    // 50.
    result->SetXpDifference(p->xp - oldXp);
    result->SetLevelDifference(p->level - oldLevel);
    result->SetPawnDifference(p->PawnCount - oldPawns);
    std::vector<std::string> newItems;
    // Compares ids, not positions, so a reward the player already held is not shown as new.
    for (const std::string& id : p->Inventory)
      if (std::find(oldInventory.begin(), oldInventory.end(), id) == oldInventory.end())
        newItems.push_back(id);
    result->SetNewItems(std::move(newItems));
  }
  // Comes last, so the save is asked for with all the gains in the profile.
  SaveProgression();
}

// Only records the outcome; the profile is left as it was and nothing is saved.
void UserDataManager::LoseGame(const std::string& /*opponentId*/) {
  ResultHolder* result = scene().FindObjectOfType<ResultHolder>(true);
  log().Info("lose offline game");
  if (result) result->SaveResult(false);
}

}  // namespace tavlo
