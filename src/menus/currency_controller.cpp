/*
 * Changes the pawn balance of the profile in memory and floats a label with the amount.
 * PlayModifyCurrency applies the gain and then calls ShowModifyCurrency, which refreshes the top
 * bar and creates the label; called alone, the latter shows a change without applying one. Nothing
 * here saves the profile. Each label carries a FloatingLabel that destroys it when its animation
 * is over.
 */
#include "menus/currency_controller.h"

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "menus/top_bar_controller.h"
#include "profile/user_data_manager.h"

namespace tavlo {

void CurrencyController::Created() {
  if (instance_ && instance_ != this) {
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
}

void CurrencyController::Destroyed() {
  if (instance_ == this) instance_ = nullptr;
}

std::string CurrencyController::FormatGain(int gain) {
  if (gain > 0) return "+" + std::to_string(gain);
  return std::to_string(gain);  // "-100", and a plain "0" rather than a lone sign
}

void CurrencyController::PlayModifyCurrency(int gain) {
  UserDataManager* data = UserDataManager::Instance();
  UserProfile* profile = data ? data->Profile() : nullptr;
  if (!profile) {
    log().Error("CurrencyController: no profile to change the balance of");
    return;
  }
  log().Info("pawns: " + std::to_string(profile->PawnCount) + " -> " +
             std::to_string(profile->PawnCount + gain));
  // Changed before the display call, so the top bar refreshes after the new balance is in place.
  profile->PawnCount += gain;
  ShowModifyCurrency(gain);
}

void CurrencyController::ShowModifyCurrency(int gain) {
  if (TopBarController* top = TopBarController::Instance()) top->Refresh();
  Node* parent = _animParent.Get();
  if (!parent) return;
  // A gain of 0 uses the loss template.
  Node* label = scene().Instantiate(gain > 0 ? _gainTemplate : _lossTemplate, parent);
  if (!label) {
    log().Warning("CurrencyController: no floating label template");
    return;
  }
  if (auto* text = label->GetComponentInChildren<ui::Text>(true)) text->text = FormatGain(gain);
  auto* anim = label->GetComponentInChildren<Animation>(true);
  if (anim) anim->Play(_labelClip);
  // Added after Play, so the first LateUpdate finds the clip running and doesn't remove the label
  // early.
  label->AddComponent<FloatingLabel>().animation = anim;
}

void FloatingLabel::LateUpdate() {
  Animation* anim = animation.Get();
  // A label without an animation goes at its first LateUpdate instead of staying on screen.
  if (!anim || !anim->IsPlaying()) scene().Destroy(&node());
}

}  // namespace tavlo
