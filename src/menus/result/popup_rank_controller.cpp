/*
 * Shows one rank as the player's on the ladder. A rank is turned into its index in the catalogue,
 * and that index picks both the badge and the row the frame sits on. SetRank draws a state at
 * once, while GoToRank opens the popup, slides the frame between two such states and closes it
 * again.
 */
#include "menus/result/popup_rank_controller.h"

#include "content/game_data_manager.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/picture.h"
#include "menus/popup_controller.h"
#include "profile/user_data_manager.h"

namespace tavlo {
namespace {

// Compares addresses, not contents: the pointer must come from the catalogue's own vector, and a
// copy of a rank gives -1.
int IndexOf(const Rank* rank) {
  const GameDataManager* data = GameDataManager::Instance;
  if (!data || !rank) return -1;
  const std::vector<Rank>& ranks = data->Ranks();
  for (size_t i = 0; i < ranks.size(); ++i)
    if (&ranks[i] == rank) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The badge has to sit two levels below its row, because the row is found as the parent of the
// badge's parent.
Node* PopupRankController::Row(int rankIndex) const {
  if (rankIndex < 0 || rankIndex >= static_cast<int>(_rankLockIcon.size())) return nullptr;
  const ui::Picture* lock = _rankLockIcon[static_cast<size_t>(rankIndex)].Get();
  Node* parent = lock ? lock->node().parent() : nullptr;
  return parent ? parent->parent() : nullptr;
}

void PopupRankController::SetCurrentRank() {
  if (Node* close = _closeButton.Get()) close->SetActive(true);
  UserDataManager* data = UserDataManager::Instance();
  const GameDataManager* catalogue = GameDataManager::Instance;
  if (data && data->Profile() && catalogue) SetRank(catalogue->GetRank(data->Profile()->rating));
}

void PopupRankController::SetRank(const Rank* rank) {
  const int i = IndexOf(rank);
  if (i < 0 || i >= static_cast<int>(_rankLockIcon.size())) {
    log().Warning("PopupRankController: the rank is not on the ladder (" +
                  std::to_string(_rankLockIcon.size()) + " ranks); the ladder is left as it was");
    return;
  }
  _marked = i;
  // With i = 2 on a ladder of five, badges 0 to 2 are open and 3 and 4 are locked.
  for (size_t j = 0; j < _rankLockIcon.size(); ++j)
    if (ui::Picture* p = _rankLockIcon[j].Get())
      p->shape = static_cast<int>(j) > i ? _lockIcon : _unlockIcon;
  if (Node* stroke = _stroke.Get())
    if (Node* row = Row(i)) stroke->localPosition = row->localPosition;
}

Routine PopupRankController::GoToRank(const Rank* oldRank, const Rank* newRank) {
  const bool up = oldRank && newRank && oldRank->MaxRank < newRank->MaxRank;
  if (AudioSource* sound = (up ? _rankUp : _rankDown).Get()) sound->Play();
  // The routine closes the popup itself, so the player gets no close button meanwhile;
  // SetCurrentRank shows it again.
  if (Node* close = _closeButton.Get()) close->SetActive(false);
  if (PopupController* popup = _popup.Get()) popup->Open();
  // Puts the frame on the old rank, where the slide has to start.
  SetRank(oldRank);
  co_await WaitSeconds{0.5};
  Node* stroke = _stroke.Get();
  Node* row = Row(IndexOf(newRank));
  if (stroke && row) {
    TweenOptions options;
    options.unscaledTime = true;
    options.owner = this;
    TweenHandle move =
        TweenRunner::Of(scene()).Move(*stroke, row->localPosition, 1.0f, Ease::InOutCubic, options);
    while (move.IsRunning()) co_await NextFrame{};
  }
  // The badges change after the frame has arrived. This also places the frame when no slide could
  // run.
  SetRank(newRank);
  co_await WaitSeconds{1.0};
  if (PopupController* popup = _popup.Get()) popup->Close();
}

}  // namespace tavlo
