/*
 * Both components poll in Update and return early while the scene has no MatchClock or the clock
 * has no skin for their side, so they can be created before either exists. One paints the skin's
 * own colour; the other turns a rating into a rank through GameDataManager and paints that. Once
 * _isSet is true, later changes of skin or rating are not picked up.
 */
#include "match/pieces/side_colors.h"

#include "content/game_data_manager.h"
#include "content/records.h"
#include "engine/core/color_target.h"
#include "engine/core/scene.h"
#include "match/flow/match_clock.h"
#include "match/sides/player.h"
#include "profile/user_data_manager.h"
#include "profile/user_profile.h"

namespace tavlo {
namespace {

void Paint(ColorTarget* image, ColorTarget* text, Color c) {
  if (image) image->SetColor(c);
  if (text) text->SetColor(c);
}

}  // namespace

void ColorWithPlayerSkin::Update() {
  if (_isSet) return;
  const MatchClock* flow = scene().FindObjectOfType<MatchClock>(true);
  if (!flow) return;
  const Skin* skin = _localPlayer ? flow->LocalPlayerSkin() : flow->RemotePlayerSkin();
  if (!skin) return;
  Paint(_image, _text, skin->MainColor);
  _isSet = true;
}

void ColorWithPlayerRank::Tint(int rating) {
  const GameDataManager* data = GameDataManager::Instance;
  const Rank* rank = data ? data->GetRank(rating) : nullptr;
  if (rank) Paint(_image, _text, rank->Color);
}

void ColorWithPlayerRank::Update() {
  if (_isSet) return;
  const MatchClock* flow = scene().FindObjectOfType<MatchClock>(true);
  if (!flow) return;
  if (_localPlayer) {
    if (!flow->LocalPlayerSkin()) return;
    UserDataManager* udm = UserDataManager::Instance();
    if (udm && udm->Profile()) Tint(udm->Profile()->rating);
    // Set even when no profile or rank was found: the colours then stay as they were and no later
    // frame tries again.
    _isSet = true;
    return;
  }
  if (!flow->RemotePlayerSkin()) return;
  for (Player* side : scene().FindObjectsOfType<Player>(true))
    if (!side->IsWhite()) {
      if (side->Rating() > 0) Tint(side->Rating());
      break;
    }
  _isSet = true;
}

}  // namespace tavlo
