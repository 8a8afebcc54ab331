#pragma once
// StoryMapNodeView: one level on the story map, in one of three looks (locked, open,
// completed). Only the open and completed looks carry the start control, so a locked node
// never starts anything; it also carries no level and no label.
#include <string>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;
struct LevelData;
namespace ui {
class Picture;
class Text;
}  // namespace ui

class StoryMapNodeView : public Component {
 public:
  // Set when the node's template is built.
  Handle<Node> _unlocked;
  Handle<Node> _locked;
  Handle<Node> _completed;
  Handle<ui::Text> _nameIndex;
  Handle<ui::Text> _completedNameIndex;
  Handle<ui::Picture> _modeIcon;           // may be absent
  Handle<ui::Picture> _modeIconCompleted;  // may be absent

  void SetNodeStatus(NodeStatus status);
  void SetLevelData(const LevelData* level, int index, const std::string& levelName,
                    GameObjective objective);
  // The open and completed looks' control: starts the node's level as a story match.
  void OnClickStartLevel();

  const LevelData* Level() const { return _level; }
  int LevelIndex() const { return _levelIndex; }
  NodeStatus Status() const { return _status; }

 private:
  const LevelData* _level = nullptr;
  int _levelIndex = -1;
  NodeStatus _status = NodeStatus::Lock;
};

}  // namespace tavlo
