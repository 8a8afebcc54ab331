/*
 * Keeps a centred row of round icons: SetRoundCount builds it, then SetWin lights and colours it.
 */
#include "match/flow/in_game_round_counter.h"

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/view_slots.h"

namespace tavlo {

// The old row is removed first, so repeated calls do not pile up icons. If the template fails, the
// icons built so far stay and the row ends short.
void InGameRoundCounter::SetRoundCount(int roundCount, const std::string& iconTemplate) {
  for (auto& icon : _roundIcons)
    if (icon) scene().Destroy(&icon->node());
  _roundIcons.clear();
  Node* root = _listRoot ? _listRoot.Get() : &node();
  for (int i = 0; i < roundCount; ++i) {
    Node* n = scene().Instantiate(iconTemplate, root);
    InGameRoundCounterIcon* icon =
        n ? n->GetComponentInChildren<InGameRoundCounterIcon>(true) : nullptr;
    if (!icon) {
      log().Error("InGameRoundCounter: icon template \"" + iconTemplate +
                  "\" is missing or has no round icon");
      if (n) scene().Destroy(n);
      return;
    }
    _roundIcons.push_back(icon);
    // Centres the row on its root: three icons sit at -1, 0 and 1 spacings, two at -0.5 and 0.5.
    n->localPosition = {
        (static_cast<float>(i) - static_cast<float>(roundCount - 1) * 0.5f) * _iconSpacing, 0.0f,
        0.0f};
  }
}

// Two wins on three icons light the first two; unlit icons are coloured too.
void InGameRoundCounter::SetWin(int winCount, Color color) {
  for (size_t i = 0; i < _roundIcons.size(); ++i) {
    InGameRoundCounterIcon* icon = _roundIcons[i].Get();
    if (!icon) continue;
    if (Animator* anim = icon->node().GetComponent<Animator>())
      anim->SetBool("on", static_cast<int>(i) < winCount);
    if (icon->IconOn()) icon->IconOn()->color = color;
  }
}

}  // namespace tavlo
