/*
 * Drives a story map's chapter unlocks through animator triggers and measures each chapter's part
 * of the map. Chapter indices count from 0.
 */
#include "menus/story/story_map_view.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/node.h"

namespace tavlo {

void StoryMapView::Created() {
  _animator = node().GetComponent<Animator>();
}

void StoryMapView::PlayChapterUnlockAnim(int chapterIdx, bool skip) {
  if (chapterIdx < 0) return;
  // Looks again in case the handle is empty, as it is before Created has run.
  if (!_animator) _animator = node().GetComponent<Animator>();
  if (Animator* a = _animator.Get()) a->SetTrigger("unlock_" + std::to_string(chapterIdx));
  if (!skip || chapterIdx >= static_cast<int>(_chapterSkipItems.size())) return;
  for (const Handle<Node>& go : _chapterSkipItems[static_cast<size_t>(chapterIdx)].GOs)
    if (Node* n = go.Get()) n->SetActive(false);
}

gfx::RectF StoryMapView::GetChapterViewRect(int chapterIdx) const {
  if (chapterIdx < 0 || chapterIdx >= static_cast<int>(_chapterSubViews.size())) return {};
  const Node* view = _chapterSubViews[static_cast<size_t>(chapterIdx)].Get();
  if (!view) return {};
  const Vec2 size = view->rect.size;
  const Vec3 at = view->localPosition;
  // The position marks the pivot, so the pivot's share of the size is taken off to reach the
  // corner: at x 100, width 400 and pivot 0.5, x starts at -100.
  return {at.x - size.x * view->rect.pivot.x, at.y - size.y * view->rect.pivot.y, size.x, size.y};
}

}  // namespace tavlo
