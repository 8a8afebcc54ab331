/*
 * Play starts the win or lose clip and fills the icon and text; LateUpdate then polls the
 * animation and hides the banner node once nothing plays.
 */
#include "match/flow/next_round_animation.h"

#include <optional>

#include "content/game_data_manager.h"
#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "match/flow/view_slots.h"

namespace tavlo {

void NextRoundAnimation::Play(bool lose, const Skin* useSkin, GameObjective objective) {
  ++_playCount;
  if (Node* n = _showWhilePlaying.Get()) n->SetActive(true);
  const std::string& clip = lose ? _animLoseName : _animWinName;
  if (Animation* anim = node().GetComponent<Animation>())
    if (anim->GetClip(clip)) anim->Play(clip);
  std::optional<GameMode> mode;
  if (GameDataManager::Instance) mode = GameDataManager::Instance->GetGameMode(objective);
  if (_icon) {
    if (useSkin) _icon->color = useSkin->MainColor;
    if (mode) _icon->sprite = mode->Icon;
  }
  // Without game data the text is emptied, so an earlier round's words do not linger.
  if (_text) _text->text = mode ? Localize(lose ? mode->DefeatText : mode->VictoryText) : "";
}

void NextRoundAnimation::LateUpdate() {
  Node* n = _showWhilePlaying.Get();
  if (!n || !n->activeSelf()) return;
  Animation* anim = node().GetComponent<Animation>();
  // If Play found no clip to start and nothing else is playing, the node is hidden at the next
  // LateUpdate.
  if (!anim || !anim->IsPlaying()) n->SetActive(false);
}

}  // namespace tavlo
