#pragma once
// UserDataManager: the profile service, one for the whole run, on a scene object that
// survives scene loads (the content catalogue sits on the same object). It owns the
// current profile, loads and saves it, applies match results and runs the per-frame
// check that restores the local profile once per run.
#include <memory>
#include <string>

#include "content/profile_view.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/result.h"
#include "profile/user_profile.h"

namespace tavlo {

class SettingsStore;

// What the player must be told about their saved progress; the game and menu scenes show
// it as a notice until the player closes it.
enum class StoreNotice {
  None,
  ProgressReset,  // the stored progress could not be read; a new profile was started
  SaveFailed,     // the last save did not reach the store; the next save tries again
};

class UserDataManager : public Component, public ProfileView {
 public:
  // What the catalogue reads of the current profile (piece levels, equipped items).
  int GetPieceSpeed(PieceType type) const override;
  int GetPieceCooldown(PieceType type) const override;
  std::string KingEquippedCrown() const override;
  std::string EquippedSkinSet() const override;

  static UserDataManager* Instance() { return instance_; }

  Event<> OnUserDataRefreshed;

  // The current profile; null before the first load. It is replaced at every menu
  // start-up: never keep the pointer across frames.
  UserProfile* Profile() { return _userProfile.get(); }
  bool ProfileLoaded() const { return _profileLoaded; }
  bool HasLoadedLobby() const { return _hasLoadedLobby; }
  void SetHasLoadedLobby(bool v) { _hasLoadedLobby = v; }
  bool IsConnected() const { return true; }
  bool RequestDone() const { return true; }
  bool IsRestoring() const { return _isRestoring; }
  // A save failed (full disk, unwritable store): the profile in memory is newer than the
  // stored one, so loads keep it and the next save tries again.
  bool HasUnsavedChanges() const { return _unsavedChanges; }

  // The notice to show now, and why (for the log and bug reports; the player reads a
  // localised text).
  StoreNotice Notice() const { return _notice; }
  const std::string& NoticeReason() const { return _noticeReason; }
  // The player closed the notice. A reset is told once a run; a failed save is told
  // again when a later save fails too.
  void DismissNotice();

  void LoadLocalProfile();
  Status SaveProfileLocal();
  // Saves, marks that this device holds a profile, and tells the menus to refresh.
  Status SaveArmyProfile();
  void StartOfflineGame();
  void UpdateInformation(const std::string& userId);
  void Logout();
  void GetProfile() {}
  void StartGame() {}

  // Match results. The win applies its gains and saves before the match scene is left,
  // so the result screen can show them and a crash afterwards loses nothing.
  // `levelIndex` is the story index of the level that was played.
  void WinGame(const std::string& opponentId, int levelIndex);
  void LoseGame(const std::string& opponentId);
  // The save of a win: the profile, then "UseLocalProfile", then the refresh.
  Status SaveProgression() { return SaveArmyProfile(); }

 protected:
  void Created() override;
  void Update() override;
  void Destroyed() override;

 private:
  SettingsStore* Store() const;
  void RestoreLocalData();
  std::unique_ptr<UserProfile> NewProfile();
  void RaiseNotice(StoreNotice notice, std::string reason);

  static inline thread_local UserDataManager* instance_ = nullptr;
  bool _isConnected = true;
  bool _profileLoaded = false;
  std::unique_ptr<UserProfile> _userProfile;
  bool _isSaving = false;
  bool _isRestoring = false;
  bool _hasLoadedLobby = false;
  bool _unsavedChanges = false;
  StoreNotice _notice = StoreNotice::None;
  std::string _noticeReason;
  bool _resetTold = false;
};

}  // namespace tavlo
