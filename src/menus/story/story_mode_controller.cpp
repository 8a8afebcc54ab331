/*
 * Builds the player's story map and keeps it in step with the profile. Entering the screen
 * subscribes to profile refreshes, and every Refresh destroys the old map, instantiates the
 * story's template, fills its slots with nodes and starts SetupVisuals. That routine waits for the
 * end of the frame, then sizes the scroll content, plays chapter unlocks and scrolls. Level
 * indices run through the whole story rather than restarting in each chapter, so the profile's
 * CurrentLevel, the slots and the node labels all share one count.
 */
#include "menus/story/story_mode_controller.h"

#include <algorithm>

#include "content/composite_format.h"
#include "content/records.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/scroll_view.h"
#include "menus/story/story_map_node_view.h"
#include "menus/story/story_map_view.h"
#include "profile/user_data_manager.h"

namespace tavlo {
namespace {

UserProfile* CurrentProfile() {
  UserDataManager* data = UserDataManager::Instance();
  return data ? data->Profile() : nullptr;
}

std::string SeenChapterKey(int chapter) {
  auto key = FormatComposite(StoryModeController::kSeenChapterKey, {chapter});
  // Gives the same text as the format, \"SeenChapter_2\" for chapter 2, so a flag stored by either
  // path is found by the other.
  return key.ok() ? key.value() : "SeenChapter_" + std::to_string(chapter);
}

}  // namespace

void StoryModeController::OnEnterMenu() {
  // Entering twice without leaving would otherwise add a second listener and lose the first one's
  // id.
  Unsubscribe();
  if (UserDataManager* data = UserDataManager::Instance()) {
    _subscribedTo = data;
    // Tied to this component too, so a screen destroyed without being left (a match
    // started from it, a scene load) is never called.
    _refreshListener = data->OnUserDataRefreshed.Add(*this, [this] { Refresh(); });
  }
  Refresh();
}

void StoryModeController::OnQuitMenu() {
  Unsubscribe();
}

void StoryModeController::Destroyed() {
  Unsubscribe();
}

void StoryModeController::Unsubscribe() {
  // Removes the listener from the manager it was added to, which need not be the one Instance
  // answers now.
  if (UserDataManager* data = _subscribedTo.Get())
    data->OnUserDataRefreshed.Remove(_refreshListener);
  _subscribedTo = nullptr;
  _refreshListener = 0;
}

void StoryModeController::Update() {
  // A false given to StoreStatusRefresh therefore lasts only until this next runs.
  StoreStatusRefresh(true);
}

void StoryModeController::StoreStatusRefresh(bool connected) {
  _isOnline = connected;
  if (Node* n = _storeOnline.Get()) n->SetActive(connected);
  if (Node* n = _storeOffline.Get()) n->SetActive(!connected);
}

void StoryModeController::Refresh() {
  if (StoryMapView* old = _storyMapView.Get()) scene().Destroy(&old->node());
  _storyMapView = nullptr;
  // A setup still waiting from an earlier Refresh would act on the new map as well. The first of
  // the two would store a chapter's seen flag, and the second would then find it set and skip the
  // unlock.
  if (_setup) StopRoutine(_setup);
  _setup = 0;

  // The stored profile picks the story; a value no story answers to (a damaged or older
  // save) shows the first story rather than failing every start.
  const UserProfile* profile = CurrentProfile();
  const int wanted = profile ? profile->CurrentStory : 0;
  const int count = static_cast<int>(_stories.size());
  const int index = wanted >= 0 && wanted < count ? wanted : 0;
  if (wanted != index)
    log().Warning("StoryModeController: the profile's story " + std::to_string(wanted) +
                  " does not exist (" + std::to_string(count) + " stories); story 0 is shown");
  // An entry in the list may itself be null, so the check below covers both an empty list and an
  // empty entry.
  _currentStory = count > 0 ? _stories[static_cast<size_t>(index)] : nullptr;
  if (!_currentStory) {
    log().Error("StoryModeController: no story to show");
    return;
  }
  Node* map = scene().Instantiate(_currentStory->MenuTemplate, _contentRoot.Get());
  StoryMapView* view = map ? map->GetComponent<StoryMapView>() : nullptr;
  if (!view) {
    log().Error("StoryModeController: the map template \"" + _currentStory->MenuTemplate +
                "\" of story \"" + _currentStory->Name + "\" has no StoryMapView");
    if (map) scene().Destroy(map);
    return;
  }
  _storyMapView = view;
  CreateNodes();
  _setup = StartRoutine(SetupVisuals());
}

void StoryModeController::CreateNodes() {
  StoryMapView* view = _storyMapView.Get();
  if (!view || !_currentStory) return;
  const UserProfile* profile = CurrentProfile();
  const bool admin = profile && profile->IsAdmin;
  const int progress = profile ? profile->CurrentLevel : 0;
  const std::vector<Handle<Node>>& slots = view->Nodes();
  size_t i = 0;
  for (const ChapterData* chapter : _currentStory->Chapters) {
    if (!chapter) continue;
    // Both counters advance even when a slot is empty or a template fails, so a node's index stays
    // its level's place in the story. A null chapter takes up no indices.
    for (size_t l = 0; l < chapter->Levels.size(); ++l, ++i) {
      if (i >= slots.size()) return;  // more levels than slots: the rest are not shown
      Node* slot = slots[i].Get();
      if (!slot) continue;
      const LevelData* level = chapter->Levels[l];
      // The last level of each chapter uses the boss template; a chapter with a single level has
      // only a boss node.
      const bool boss = l + 1 == chapter->Levels.size();
      const std::string& name = boss ? chapter->BossNodeTemplate : chapter->NodeTemplate;
      Node* made = scene().Instantiate(name, slot);
      StoryMapNodeView* node = made ? made->GetComponent<StoryMapNodeView>() : nullptr;
      if (!node) {
        log().Error("StoryModeController: the node template \"" + name + "\" of chapter \"" +
                    chapter->Name + "\" has no StoryMapNodeView");
        continue;
      }
      const int at = static_cast<int>(i);
      const std::string label = std::to_string(at + 1);
      // An admin profile gets every node open with its level set, whatever the progress.
      if (admin) {
        node->SetLevelData(level, at, label, level ? level->objective : GameObjective::TakeKing);
        node->SetNodeStatus(NodeStatus::Unlock);
      } else if (at > progress) {
        node->SetNodeStatus(NodeStatus::Lock);
      } else {
        node->SetLevelData(level, at, label, level ? level->objective : GameObjective::TakeKing);
        // With progress 3, nodes 0 to 2 are completed, node 3 is open and those from 4 on are
        // locked.
        node->SetNodeStatus(at == progress ? NodeStatus::Unlock : NodeStatus::Completed);
      }
    }
  }
}

int StoryModeController::LevelsPlaced() const {
  if (!_currentStory || !_storyMapView) return 0;
  size_t levels = 0;
  for (const ChapterData* chapter : _currentStory->Chapters)
    if (chapter) levels += chapter->Levels.size();
  // Levels without a slot do not count: 12 levels on 10 slots give 10.
  return static_cast<int>(std::min(levels, _storyMapView->Nodes().size()));
}

Routine StoryModeController::SetupVisuals() {
  co_await EndOfFrame{};  // the new map has its layout by then
  StoryMapView* view = _storyMapView.Get();
  Node* content = _contentRoot.Get();
  // Checked after the wait, since the map or the content node may have gone in the meantime.
  if (!view || !content || !_currentStory) co_return;
  const UserProfile* profile = CurrentProfile();
  // Past the last placed level (every level won, or spare slots) the map stays on the last
  // node it shows, so the chapter walk below never runs past the last chapter.
  const int placed = LevelsPlaced();
  // With 10 levels placed, a CurrentLevel of 10 gives 9. With none placed the result is -1, and
  // the routine ends with the content at zero height.
  const int idx = std::min(profile ? profile->CurrentLevel : 0, placed - 1);
  content->rect.size.y = 0.0f;
  if (idx < 0) co_return;

  SettingsStore* store = scene().Service<SettingsStore>();
  int sum = 0;
  int holding = 0;
  const int chapters = static_cast<int>(_currentStory->Chapters.size());
  for (int c = 0; c < chapters; ++c) {
    // Only chapters up to the one holding the focused level add their height, so the player cannot
    // scroll on to later ones.
    content->rect.size.y += view->GetChapterViewRect(c).h;
    // The first chapter is open from the start and has no unlock to play.
    if (c >= 1) {
      const std::string key = SeenChapterKey(c);
      if (store && store->GetInt(key, 0) != 0) {
        view->PlayChapterUnlockAnim(c, true);
      } else {
        // The flag is stored as the animation starts, so the next Refresh already takes the skip
        // path. Without a store the animation plays each time.
        if (store) (void)store->SetInt(key, 1);
        view->PlayChapterUnlockAnim(c, false);
      }
    }
    const ChapterData* chapter = _currentStory->Chapters[static_cast<size_t>(c)];
    sum += chapter ? static_cast<int>(chapter->Levels.size()) : 0;
    holding = c;
    // With two chapters of 5 levels, index 5 fails 5 < 5 after the first and passes 5 < 10 after
    // the second, so holding ends at 1.
    if (idx < sum) break;
  }
  // The index is in range because LevelsPlaced never exceeds the number of slots.
  const Node* slot = view->Nodes()[static_cast<size_t>(idx)].Get();
  const float y = slot ? slot->rect.anchorMin.y : 0.0f;
  _focusedSlot = idx;
  // Each chapter counts as an equal share of the scroll, with the slot's anchor as the fraction
  // within its own. With holding 1 and y 0.5 the position is 1.5 / 2 = 0.75.
  if (ui::ScrollView* scroll = _scrollRect.Get())
    scroll->SetVerticalNormalizedPosition((static_cast<float>(holding) + y) /
                                          static_cast<float>(holding + 1));
}

}  // namespace tavlo
