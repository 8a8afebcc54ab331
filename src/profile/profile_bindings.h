#pragma once
// Display bindings: small components on menu labels that show a profile value. Each
// refreshes when it starts and whenever the profile service reports a load or save; it
// shows nothing while there is no profile, and looks the profile up at every refresh
// because the service replaces it at each menu start-up.
#include "engine/core/component.h"
#include "engine/core/event.h"

#include <string>
#include <vector>

namespace tavlo {

class UserProfile;
namespace ui {
class Picture;
}

class ProfileBinding : public Component {
 public:
  void Refresh();

 protected:
  void Start() override;
  void Destroyed() override;
  // Writes `text` to every text component on this node.
  void ShowText(const std::string& text);
  // The pictures on this node.
  std::vector<ui::Picture*> Pictures() const;
  virtual void Show(UserProfile& profile) = 0;

 private:
  ListenerId listener_ = 0;
};

class ShowPlayerName : public ProfileBinding {
 protected:
  void Show(UserProfile& profile) override;
};

// Shows the visual level (level + 1).
class ShowPlayerLevel : public ProfileBinding {
 protected:
  void Show(UserProfile& profile) override;
};

class ShowPlayerRating : public ProfileBinding {
 public:
  bool _showClassName = false;  // "rank name: rating"

 protected:
  void Show(UserProfile& profile) override;
};

class ShowPlayerRankName : public ProfileBinding {
 protected:
  void Show(UserProfile& profile) override;
};

// Tints every coloured component on this node with the colour of the player's rank.
class UseRankColor : public ProfileBinding {
 protected:
  void Show(UserProfile& profile) override;
};

// Shows the player's rank emblem on every picture of this node.
class ShowRankIcon : public ProfileBinding {
 protected:
  void Show(UserProfile& profile) override;
};

// Fills every picture of this node by the share of the current level's experience won;
// past the last threshold there is no next level, and the bar shows full.
class XpToNextLevel : public ProfileBinding {
 public:
  static float Share(const UserProfile& profile);

 protected:
  void Show(UserProfile& profile) override;
};

}  // namespace tavlo
