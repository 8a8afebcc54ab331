#pragma once
// Keys of the settings store that the profile and its start-up read and write.
namespace tavlo::ProfileKeys {

constexpr const char* kSerializedProfile = "SerializedProfile";
// Where a stored profile that could not be read is kept, so nothing is thrown away.
constexpr const char* kUnreadableProfile = "SerializedProfile.unreadable";
constexpr const char* kUseLocalProfile = "UseLocalProfile";
constexpr const char* kUserNamePopupShown = "USERNAME_POPUP_SHOWN";
constexpr const char* kMenuOpenedOnce = "MenuOpenedOnce";
constexpr const char* kSeenChapterPrefix = "SeenChapter_";

// Deleted by logout, in this order; every "SeenChapter_" key goes with them.
constexpr const char* kAccountKeys[] = {
    "autologinFB",          "SerializedProfile", "MenuOpenedOnce",     "PUNCloudBestRegion",
    "gamesparks.authtoken", "gamesparks.userid", "gamesparks.deviceid"};

}  // namespace tavlo::ProfileKeys
