#pragma once
// ArmyController: the army screen. A carousel of one card per piece kind; the centre card
// is the one edited. For every kind but the king two sliders hold its speed and cooldown
// levels, each level costing one of the points earned by levelling up; the king's card
// shows the crown browser instead, where an owned crown is equipped by browsing to it and
// one not owned can be bought. The skin controls step through the owned skin sets and
// preview their home or away look.
//
// Every accepted change goes to the profile in memory at once; the profile is saved when
// the screen is left (and, like any state, when the application goes out of sight).
#include <vector>

#include "content/types.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "menus/screen_messages.h"

namespace tavlo {

class Animator;
class ArmyCrownSelectionView;
class ArmyPieceView;
class GameDataManager;
class Node;
struct Item;
namespace ui {
class Picture;
class Slider;
class Text;
struct PointerData;
}  // namespace ui

class ArmyController : public Component, public ScreenMessages {
 public:
  Handle<ui::Text> _availablePoint;
  std::vector<Handle<ArmyPieceView>> _armyViews;
  Handle<Node> _farInNode, _inNode, _centerNode, _outNode, _farOutNode;
  Handle<ui::Text> _currentPieceName;
  Handle<ui::Text> _currentPieceLevel;
  Handle<ui::Slider> _speedSlider, _cooldownSlider;
  Handle<ui::Text> _speedValue, _cooldownValue;  // "2 / 4" beside each slider
  Handle<Node> _statsView;
  Handle<Node> _itemView;
  Handle<ArmyCrownSelectionView> _crownView;
  Handle<Node> _pointAvailable, _noPointAvailable;
  Handle<ui::Picture> _skinBtnImage;
  Handle<ui::Text> _skinSetName;
  AudioClipPtr _onAddPoint, _onRemovePoint;
  Handle<Animator> _noPointAnimator;
  float _moveSeconds = 0.25f;

  void OnEnterMenu() override;
  void OnQuitMenu() override;

  void CallGoToNextPosition();
  void CallGoToPrevPosition();
  void OnDrag(const ui::PointerData& event);

  void OnSpeedValueChange(float value);
  void OnCooldownValueChange(float value);
  void OnSpeedPlusClick();
  void OnSpeedMinusClick();
  void OnCooldownPlusClick();
  void OnCooldownMinusClick();

  void OnCrownSelected(const Item& item);
  void OnPurchaseOver(const std::string& itemId);
  void SelectNextSkin();
  void ToggleSkinMode();

  void RefreshStatView();
  void RefreshKingView(bool noAnim);
  void RefreshSkin();

  ArmyPieceView* CenterCard() const;
  int CurrentPieceIndex() const { return _currentPieceIndex; }
  bool IsMoving() const { return _isMoving; }
  bool UseHome() const { return _useHome; }
  const Item* CurrentItem() const { return _currentItem; }

 private:
  enum class Stat { Speed, Cooldown };
  void OnStatValueChange(Stat stat, float value);
  static void Nudge(ui::Slider* slider, float by);
  ArmyPieceView* Card(int index) const;
  int Wrap(int index) const;
  void PlaceAtOnce();
  Routine Move(int by);
  void Play(const AudioClipPtr& clip);

  int _currentPieceIndex = 0;
  bool _isMoving = false;
  GameDataManager* _gameDataManager = nullptr;
  bool _useHome = true;
  const Item* _currentItem = nullptr;
  ListenerId _purchaseListener = 0;
  ListenerId _crownListener = 0;
  std::vector<TweenHandle> _moves;
};

}  // namespace tavlo
