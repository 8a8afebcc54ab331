#pragma once
// StoryModeController: the story map screen. Each time the screen is entered, and each
// time the profile is refreshed while it is shown, it builds the map of the player's story
// again: won levels completed, the next one open, the rest locked; then it sizes the
// scroll content to the chapters reached, plays the unlock of a chapter seen for the first
// time and scrolls to the open node.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "menus/screen_messages.h"

namespace tavlo {

class Node;
class StoryMapView;
class UserDataManager;
struct StoryData;
namespace ui {
class ScrollView;
}

class StoryModeController : public Component, public ScreenMessages {
 public:
  static constexpr const char* kSeenChapterKey = "SeenChapter_{0}";

  // Set when the screen is built.
  std::vector<const StoryData*> _stories;
  Handle<ui::ScrollView> _scrollRect;
  Handle<Node> _contentRoot;
  Handle<Node> _storeOnline;
  Handle<Node> _storeOffline;

  void OnEnterMenu() override;
  void OnQuitMenu() override;
  void Refresh();
  void CreateNodes();
  void StoreStatusRefresh(bool connected);

  const StoryData* CurrentStory() const { return _currentStory; }
  StoryMapView* MapView() const { return _storyMapView.Get(); }
  bool IsOnline() const { return _isOnline; }
  // The node slot the map last scrolled to; -1 before any layout.
  int FocusedSlot() const { return _focusedSlot; }

 protected:
  void Update() override;
  void Destroyed() override;

 private:
  Routine SetupVisuals();
  void Unsubscribe();
  int LevelsPlaced() const;

  const StoryData* _currentStory = nullptr;
  Handle<StoryMapView> _storyMapView;
  bool _isOnline = true;
  Handle<UserDataManager> _subscribedTo;
  ListenerId _refreshListener = 0;
  RoutineId _setup = 0;
  int _focusedSlot = -1;
};

}  // namespace tavlo
