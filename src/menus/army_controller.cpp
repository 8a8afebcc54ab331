/*
 * Runs the army screen: a ring of piece cards, a panel with the centre card's stats or the king's
 * crowns, and the skin shown on the cards. _currentPieceIndex decides which card the stat panel
 * and the sliders act on, so a carousel move changes it first and redraws the panel after. Changes
 * go to the user profile, and the Refresh methods then redraw from it, which also puts back a
 * slider whose change was refused. OnEnterMenu must come before the rest, as it fetches the game
 * data and adds the listeners; OnQuitMenu removes them and saves.
 */
#include "menus/army_controller.h"

#include <algorithm>
#include <cmath>

#include "content/game_data_manager.h"
#include "content/localize.h"
#include "content/records.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/picture.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "menus/army_crown_selection_view.h"
#include "menus/army_piece_view.h"
#include "menus/audio_manager.h"
#include "menus/error_popup_controller.h"
#include "menus/quick_purchase_controller.h"
#include "profile/user_data_manager.h"

namespace tavlo {
namespace {

UserProfile* Profile() {
  UserDataManager* data = UserDataManager::Instance();
  return data ? data->Profile() : nullptr;
}

}  // namespace

// The second modulo brings negative indices round: with five cards, -1 gives -1, then 4. An empty
// list gives 0, which is no valid index, so Card tests for that first.
int ArmyController::Wrap(int index) const {
  const int n = static_cast<int>(_armyViews.size());
  return n == 0 ? 0 : ((index % n) + n) % n;
}

ArmyPieceView* ArmyController::Card(int index) const {
  if (_armyViews.empty()) return nullptr;
  return _armyViews[static_cast<size_t>(Wrap(index))].Get();
}

ArmyPieceView* ArmyController::CenterCard() const {
  return Card(_currentPieceIndex);
}

void ArmyController::Play(const AudioClipPtr& clip) {
  if (AudioManager* audio = AudioManager::Instance(); audio && clip) audio->Play(clip);
}

void ArmyController::OnEnterMenu() {
  if (QuickPurchaseController* dialog = QuickPurchaseController::Instance())
    _purchaseListener =
        dialog->OnPurchaseOver.Add(*this, [this](const std::string& id) { OnPurchaseOver(id); });
  // Forgets a crown that was only previewed on the last visit; RefreshKingView then starts from
  // the equipped one.
  _currentItem = nullptr;
  _gameDataManager = GameDataManager::Instance;
  _currentPieceIndex = Wrap(_currentPieceIndex);
  // A carousel move cut short when the screen was left would otherwise lock the carousel.
  _isMoving = false;
  PlaceAtOnce();
  if (ArmyCrownSelectionView* crowns = _crownView.Get())
    _crownListener = crowns->OnSelectItem.Add(*this, [this](const Item& i) { OnCrownSelected(i); });
  RefreshStatView();
  RefreshKingView(true);
  RefreshSkin();
}

void ArmyController::OnQuitMenu() {
  if (QuickPurchaseController* dialog = QuickPurchaseController::Instance())
    dialog->OnPurchaseOver.Remove(_purchaseListener);
  if (ArmyCrownSelectionView* crowns = _crownView.Get())
    crowns->OnSelectItem.Remove(_crownListener);
  _purchaseListener = _crownListener = 0;
  // This controller asks for a save only here, on leaving, not at each change of a stat, crown or
  // skin.
  if (UserDataManager* data = UserDataManager::Instance()) (void)data->SaveArmyProfile();
}

void ArmyController::PlaceAtOnce() {
  for (TweenHandle& move : _moves) move.Cancel();
  _moves.clear();
  const int n = static_cast<int>(_armyViews.size());
  for (int i = 0; i < n; ++i) {
    ArmyPieceView* card = Card(i);
    if (!card) continue;
    // With five cards and index 0, card 0 goes to the centre, 1 to the in node, 4 to the out node,
    // and 2 and 3 wait at the far-in node.
    Node* at = _farInNode.Get();
    if (i == Wrap(_currentPieceIndex))
      at = _centerNode.Get();
    else if (i == Wrap(_currentPieceIndex + 1))
      at = _inNode.Get();
    else if (i == Wrap(_currentPieceIndex - 1))
      at = _outNode.Get();
    if (at) card->node().localPosition = at->localPosition;
  }
}

// ---- the stat panel ----

void ArmyController::RefreshStatView() {
  ArmyPieceView* card = CenterCard();
  UserProfile* profile = Profile();
  if (!card || !profile) return;
  const PieceType kind = card->Type();
  const bool king = kind == PieceType::King;
  if (_statsView) _statsView->SetActive(!king);
  if (_itemView) _itemView->SetActive(king);
  if (_currentPieceName) _currentPieceName->text = Localize(card->Name);
  const int speed = profile->GetPieceSpeed(kind), cooldown = profile->GetPieceCooldown(kind);
  const int maxSpeed = _gameDataManager ? _gameDataManager->GetPieceMaxSpeed(kind) : 1;
  const int maxCooldown = _gameDataManager ? _gameDataManager->GetPieceMaxCooldown(kind) : 1;
  // Each slider spans exactly the storable levels of this kind, and a redraw never stores:
  // a range that stopped short of a stored level would clamp it and lower it.
  auto show = [](ui::Slider* slider, ui::Text* label, int level, int max) {
    // With a maximum of 10 and level 3 the slider runs from 0 to 9; with a stored level of 12 it
    // runs to 12, while the label reads 12 / 9.
    const int top = std::max(max - 1, std::max(level, 0));
    if (slider) {
      slider->minValue = 0.0f;
      slider->maxValue = static_cast<float>(top);
      slider->wholeNumbers = true;
      slider->SetValue(static_cast<float>(level), false);
    }
    if (label) label->text = std::to_string(level) + " / " + std::to_string(std::max(max - 1, 0));
  };
  show(_speedSlider.Get(), _speedValue.Get(), speed, maxSpeed);
  show(_cooldownSlider.Get(), _cooldownValue.Get(), cooldown, maxCooldown);
  if (_currentPieceLevel)
    _currentPieceLevel->text =
        Localize("txt_lvlnbr", {std::to_string(profile->GetPieceLevel(kind))});
  const int points = profile->AvailablePoint();
  if (points != 0) {
    if (_pointAvailable) _pointAvailable->SetActive(true);
    if (_noPointAvailable) _noPointAvailable->SetActive(false);
    if (_availablePoint) _availablePoint->text = std::to_string(points);
  } else {
    if (_pointAvailable) _pointAvailable->SetActive(false);
    if (_noPointAvailable && !_noPointAvailable->activeSelf()) _noPointAvailable->SetActive(true);
  }
}

void ArmyController::OnSpeedValueChange(float value) {
  OnStatValueChange(Stat::Speed, value);
}

void ArmyController::OnCooldownValueChange(float value) {
  OnStatValueChange(Stat::Cooldown, value);
}

// Decides whether a slider's new value is stored. With level 3, a maximum of 10 and 2 points, 5 is
// stored, 6 costs too much and 10 is past the last level, 9; 2 is stored whatever the points.
void ArmyController::OnStatValueChange(Stat stat, float value) {
  ArmyPieceView* card = CenterCard();
  UserProfile* profile = Profile();
  if (!card || !profile || !std::isfinite(value)) {
    RefreshStatView();
    return;
  }
  const PieceType kind = card->Type();
  const bool speed = stat == Stat::Speed;
  const int stored = speed ? profile->GetPieceSpeed(kind) : profile->GetPieceCooldown(kind);
  const int points = profile->AvailablePoint();
  // Stays 0 without game data, so a raise is refused as past the table while a lowering still goes
  // through.
  int max = 0;
  if (_gameDataManager)
    max = speed ? _gameDataManager->GetPieceMaxSpeed(kind)
                : _gameDataManager->GetPieceMaxCooldown(kind);
  auto store = [&](float v) {
    const int level = static_cast<int>(v);
    if (speed)
      profile->SetPieceSpeed(kind, level);
    else
      profile->SetPieceCooldown(kind, level);
  };
  const float level = static_cast<float>(stored);
  if (value >= 0.0f && value < level) {
    // A lowering frees points, even from a level above today's table.
    Play(_onRemovePoint);
    store(value);
  } else if (value >= static_cast<float>(max)) {
    // Past the table's last step: nothing to buy.
  } else if (value > level) {
    // A raise costs one point a level, and a jump that costs more than there are is refused whole
    // rather than cut to fit.
    if (points <= 0) {
      if (Animator* a = _noPointAnimator.Get()) a->SetTrigger("NoPoint");
    } else if (value - level <= static_cast<float>(points)) {
      Play(_onAddPoint);
      store(value);
    }
  }
  // Runs after a refusal too: the slider may already have moved, and this sets it back to the
  // stored level.
  RefreshStatView();
}

void ArmyController::Nudge(ui::Slider* slider, float by) {
  // Leaves out the false that RefreshStatView passes, so a button press is judged like a drag of
  // the slider.
  if (slider) slider->SetValue(slider->value() + by);
}

void ArmyController::OnSpeedPlusClick() {
  Nudge(_speedSlider.Get(), 1.0f);
}
void ArmyController::OnSpeedMinusClick() {
  Nudge(_speedSlider.Get(), -1.0f);
}
void ArmyController::OnCooldownPlusClick() {
  Nudge(_cooldownSlider.Get(), 1.0f);
}
void ArmyController::OnCooldownMinusClick() {
  Nudge(_cooldownSlider.Get(), -1.0f);
}

// ---- the carousel ----

void ArmyController::OnDrag(const ui::PointerData& event) {
  // Movements of 20 or less are ignored. A swipe may send several events, and those that arrive
  // during a move are dropped by _isMoving.
  if (event.delta.x < -20.0f)
    CallGoToNextPosition();
  else if (event.delta.x > 20.0f)
    CallGoToPrevPosition();
}

void ArmyController::CallGoToNextPosition() {
  if (!_isMoving) StartRoutine(Move(1));
}

void ArmyController::CallGoToPrevPosition() {
  if (!_isMoving) StartRoutine(Move(-1));
}

// Slides the ring by one card; `by` is 1 or -1. Going from card 0 to 1 of five, card 1 goes to the
// centre, 2 to the in node, 0 to the out node and 4 to the far-out node.
Routine ArmyController::Move(int by) {
  if (_isMoving || _armyViews.empty()) co_return;
  _isMoving = true;
  _currentPieceIndex = Wrap(_currentPieceIndex + by);
  TweenRunner& tweens = TweenRunner::Of(scene());
  // The routine waits only for the move at the front of the list, so others may still be under
  // way; they are brought to their ends before new ones start.
  for (TweenHandle& move : _moves) move.Complete();
  _moves.clear();
  auto move = [&](ArmyPieceView* card, const Handle<Node>& to) {
    if (card && to) {
      _moves.push_back(tweens.Move(card->node(), to->localPosition, _moveSeconds, Ease::OutCubic,
                                   {.unscaledTime = true, .owner = this}));
    }
  };
  auto jump = [](ArmyPieceView* card, const Handle<Node>& to) {
    if (card && to) card->node().localPosition = to->localPosition;
  };
  const int c = _currentPieceIndex;
  if (by > 0) {
    move(Card(c), _centerNode);
    // The entering card may be resting on the far-out side, so it is set on the far-in node first
    // and slides in from there.
    jump(Card(c + 1), _farInNode);
    move(Card(c + 1), _inNode);
    move(Card(c - 1), _outNode);
    // With three cards, c - 2 and c + 1 are the same card, which would get two moves at once.
    if (_armyViews.size() > 3) move(Card(c - 2), _farOutNode);
  } else {
    move(Card(c), _centerNode);
    jump(Card(c - 1), _farOutNode);
    move(Card(c - 1), _outNode);
    move(Card(c + 1), _inNode);
    if (_armyViews.size() > 3) move(Card(c + 2), _farInNode);
  }
  RefreshStatView();
  TweenHandle centre = _moves.empty() ? TweenHandle{} : _moves.front();
  while (centre.IsRunning()) co_await NextFrame{};
  _isMoving = false;
}

// ---- the king and its crown ----

void ArmyController::RefreshKingView(bool noAnim) {
  ArmyPieceView* kingCard = nullptr;
  for (const Handle<ArmyPieceView>& card : _armyViews)
    if (card && card->Type() == PieceType::King) kingCard = card.Get();
  UserProfile* profile = Profile();
  const GameDataManager* data = _gameDataManager;
  if (!data || !profile) return;
  if (!_currentItem) _currentItem = data->GetEquippedItem();
  if (!_currentItem) {
    // An equipped crown the king's list no longer holds: show the one a match would use.
    log().Warning("army: the equipped crown \"" + profile->KingEquippedCrown() +
                  "\" is not one the king can wear; showing the default crown");
    _currentItem = data->DefaultCrown();
  }
  std::vector<const Item*> crowns;
  // A crown hidden from the store is still listed for a player who owns it.
  if (const PieceData* king = data->GetPieceData(PieceType::King))
    for (const Item* item : king->AvailableItems())
      if (item && (!item->HideInStore || profile->Owns(item->Id))) crowns.push_back(item);
  if (ArmyCrownSelectionView* browser = _crownView.Get()) browser->Show(crowns, _currentItem);
  if (kingCard) {
    const SkinSet* set = data->GetCurrentSkinSet();
    // A set with no away skin is shown in its home skin in either mode.
    kingCard->SetSkin(set ? (_useHome || !set->SkinAway ? set->SkinHome : set->SkinAway) : nullptr);
    kingCard->SetItem(_currentItem, noAnim);
  }
}

void ArmyController::OnCrownSelected(const Item& item) {
  UserProfile* profile = Profile();
  const bool owned = profile && profile->Owns(item.Id);
  // Only the pointer is kept, so the item must live as long as it stays selected here.
  _currentItem = &item;
  RefreshKingView(false);
  // Browsing previews a crown; only an owned one is put on.
  if (owned) profile->SetKingEquippedCrown(item.Id);
}

void ArmyController::OnPurchaseOver(const std::string& itemId) {
  UserProfile* profile = Profile();
  // Ownership, not the event itself, decides: if the player does not own the item afterwards, the
  // crown stays as it was.
  if (profile && profile->Owns(itemId)) {
    // A crown bought here is worn at once; a skin set bought here waits for the skin button.
    if (_gameDataManager && _gameDataManager->GetItem(itemId)) {
      profile->SetKingEquippedCrown(itemId);
      _currentItem = _gameDataManager->GetItem(itemId);
    }
  }
  RefreshKingView(false);
}

// ---- skins ----

void ArmyController::RefreshSkin() {
  const SkinSet* set = _gameDataManager ? _gameDataManager->GetCurrentSkinSet() : nullptr;
  if (!set) return;
  if (ui::Picture* button = _skinBtnImage.Get()) button->color = set->BtnColor;
  if (_skinSetName) _skinSetName->text = Localize(set->Name);
  const Skin* skin = _useHome || !set->SkinAway ? set->SkinHome : set->SkinAway;
  for (const Handle<ArmyPieceView>& card : _armyViews)
    if (card) card->SetSkin(skin);
}

void ArmyController::ToggleSkinMode() {
  _useHome = !_useHome;
  RefreshSkin();
}

void ArmyController::SelectNextSkin() {
  UserProfile* profile = Profile();
  if (!profile || !_gameDataManager) return;
  if (profile->GetSkinSetCount() < 2) {
    if (ErrorPopupController* error = ErrorPopupController::Instance())
      error->ShowError("txt_noskingotoshop", true);
    return;
  }
  const std::vector<const SkinSet*>& sets = _gameDataManager->SkinSets();
  const SkinSet* current = _gameDataManager->GetCurrentSkinSet();
  const auto at = std::find(sets.begin(), sets.end(), current);
  const size_t n = sets.size();
  // A current set missing from the list counts as the last one, so the search begins at index 0.
  const size_t start = at == sets.end() ? n - 1 : static_cast<size_t>(at - sets.begin());
  // Of four sets with 0 and 2 owned and 2 current, it tests 3, then 0, and equips 0. With no sets
  // the loop does not run, so the modulo is never by zero.
  for (size_t step = 1; step <= n; ++step) {
    const SkinSet* next = sets[(start + step) % n];
    if (next && profile->Owns(next->Id)) {
      profile->SetEquippedSkinSet(next->Id);
      break;
    }
  }
  RefreshSkin();
}

}  // namespace tavlo
