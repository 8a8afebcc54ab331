#pragma once
// TavloPhotonManager: the match launcher. It only launches local matches: it marks the
// parameters offline and loads the game scene, and takes the player back to the menu.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class GameParameter;

inline constexpr const char* kGameSceneName = "scn_game";
inline constexpr const char* kMenuSceneName = "scn_menu";

class TavloPhotonManager : public Component {
 public:
  static TavloPhotonManager* Instance() { return instance_; }

  // Set in the editor, or found on the launcher's own node when it is first enabled.
  Handle<GameParameter> param;

  bool IsInGame() const { return _isInGame; }
  void StartOfflineMode();
  void QuitGame();

 protected:
  void Created() override;
  void Enabled() override;
  void Destroyed() override;

 private:
  static inline thread_local TavloPhotonManager* instance_ = nullptr;
  bool _isInGame = false;
};

}  // namespace tavlo
