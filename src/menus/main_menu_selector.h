#pragma once
// MainMenuSelector: the main menu's ring of game modes. The ring turns about its vertical
// axis; each item is drawn where the turn puts it (a projection: items behind are smaller,
// fainter and drawn first). A drag turns it and, once let go, it swings to the nearest
// item, or to the neighbour when the drag turned it by more than the threshold; the
// arrows step one item; a tap on the front item runs that item's action.
//
// Adding a mode: add an item node, its Animation (with `selectedClip`) and its action, at
// the same index in `_items`, `_anims` and `_onItemClick`.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer.h"
#include "menus/screen_messages.h"

namespace tavlo {

class Animation;
class Node;
namespace ui {
class Text;
}

class MainMenuSelector : public Component, public ui::PointerHandler, public ScreenMessages {
 public:
  std::vector<Handle<Animation>> _anims;
  std::vector<Handle<Node>> _items;
  Handle<Node> _root;
  std::vector<Handle<Node>> _activateOnOffline;
  std::vector<Handle<Node>> _deactivateOnOffline;
  Handle<Node> _rankedNormal, _rankedSearching, _rankedFound;
  float _sensitivity = 150.0f;  // degrees for a drag across the whole screen width
  float _treshold = 20.0f;      // degrees a drag must turn to reach the neighbour
  std::vector<std::function<void()>> _onItemClick;
  Handle<Node> _firstLoginTrainingArrow;
  Handle<Node> _firstLoginBlocker;
  Handle<ui::Text> _entryFeeCount;
  Handle<Node> _entryFeeObject;
  std::string selectedClip = "ItemSelected";
  // The projection: the ring's radius and the front item's lift, in the root's units.
  float radius = 220.0f;

  void OnClickPrevious();
  void OnClickNext();
  void OnClickSelected();
  void Refresh(bool connected);
  void UpdateEntryValues();
  void SetFirstLoginEnabled(bool enabled);
  void OnQuitMenu() override;
  void RankedMatchmaking(bool searching);
  void MatchFound();
  void SampleFirstFrame(Animation* anim, const std::string& clipName);

  // Pointer handlers of the ring's area.
  bool HandlesDrag() const override { return true; }
  bool CatchesTapsInRect() const override { return true; }
  void OnBeginDrag(ui::PointerData& event) override;
  void OnDrag(ui::PointerData& event) override;
  void OnEndDrag(ui::PointerData& event) override;
  void OnPointerClick(ui::PointerData& event) override;

  int ItemIndex() const { return _itemIndex; }
  // The ring's angle as the engine reports a rotation: degrees in [0, 360).
  float RingAngle() const;
  // The angle the ring is turned to, unwrapped (what the projection draws).
  float RawAngle() const { return _angle; }
  void SetRingAngle(float degrees);
  int Step() const;
  bool IsTurning() const { return _tween.IsRunning(); }
  bool FirstLoginEnabled() const { return _firstLogin; }

 protected:
  void Created() override;
  void Enabled() override;
  void LateUpdate() override;

 private:
  void PlaySelected();
  void StopSelected();
  int IndexForAngle(int wholeDegrees) const;
  void TurnTo(float degrees, float seconds, Ease ease);
  void StepBy(int direction);
  void Project();

  bool _isOnline = false;
  int _itemIndex = 0;
  float _rotationValue = 0.0f;
  float _startValue = 0.0f;
  float _angle = 0.0f;
  float _projectedAngle = -1e9f;
  bool _firstEnabled = true;
  bool _firstLogin = false;
  TweenHandle _tween;
};

}  // namespace tavlo
