/*
 * Switches a story map node between its three looks and turns a tap into a request to start its
 * level. SetLevelData and SetNodeStatus are independent, and a start needs both: a status other
 * than Lock and a level that is not null.
 */
#include "menus/story/story_map_node_view.h"

#include "content/art/icon_art.h"
#include "content/game_data_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "menus/menu_flow_controller.h"

namespace tavlo {

void StoryMapNodeView::SetNodeStatus(NodeStatus status) {
  // Any other status is ignored, leaving the looks and the stored status as they were.
  if (status != NodeStatus::Lock && status != NodeStatus::Unlock && status != NodeStatus::Completed)
    return;
  _status = status;
  if (Node* n = _completed.Get()) n->SetActive(status == NodeStatus::Completed);
  if (Node* n = _unlocked.Get()) n->SetActive(status == NodeStatus::Unlock);
  if (Node* n = _locked.Get()) n->SetActive(status == NodeStatus::Lock);
}

void StoryMapNodeView::SetLevelData(const LevelData* level, int index, const std::string& levelName,
                                    GameObjective objective) {
  _level = level;
  _levelIndex = index;
  if (ui::Text* t = _nameIndex.Get()) t->text = levelName;
  if (ui::Text* t = _completedNameIndex.Get()) t->text = levelName;
  if (!_modeIcon) return;
  const GameDataManager* data = GameDataManager::Instance;
  const auto shape = data ? art::NamedShape(data->GetGameMode(objective).MenuIcon) : nullptr;
  // The warning counts from 1, so index 4 is reported as node 5. The null shape is still assigned
  // below, which clears an earlier picture.
  if (!shape)
    log().Warning("StoryMapNodeView: no picture for the objective icon of node " +
                  std::to_string(index + 1));
  for (ui::Picture* icon : {_modeIcon.Get(), _modeIconCompleted.Get()})
    if (icon) icon->shape = shape;
}

void StoryMapNodeView::OnClickStartLevel() {
  if (_status == NodeStatus::Lock || !_level) return;
  if (MenuFlowController* nav = MenuFlowController::Instance())
    nav->OnClickStoryNode(_level, _levelIndex);
}

}  // namespace tavlo
