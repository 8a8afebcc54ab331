#pragma once
// StoryMapView: one story's map, chapter after chapter from the bottom up. It holds the
// node slots in story order, each chapter's part of the map and the decorations that lock
// a chapter until its unlock animation has been seen once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/draw_list.h"

namespace tavlo {

class Animator;
class Node;

struct ChapterUnlockItems {
  std::vector<Handle<Node>> GOs;  // hidden when the chapter's unlock is skipped
};

class StoryMapView : public Component {
 public:
  // Set when the map's template is built.
  std::vector<Handle<Node>> _nodes;
  std::vector<Handle<Node>> _chapterSubViews;
  std::vector<ChapterUnlockItems> _chapterSkipItems;

  const std::vector<Handle<Node>>& Nodes() const { return _nodes; }
  // Sets the chapter's "unlock_N" trigger; `skip` hides its lock decorations at once.
  void PlayChapterUnlockAnim(int chapterIdx, bool skip);
  // The chapter's part of the map in its parent's units; all zero outside the list.
  gfx::RectF GetChapterViewRect(int chapterIdx) const;
  Animator* MapAnimator() const { return _animator.Get(); }

 protected:
  void Created() override;

 private:
  Handle<Animator> _animator;
};

}  // namespace tavlo
