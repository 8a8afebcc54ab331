/*
 * Turns a ring of items by one unwrapped angle, which drags and tweens write and LateUpdate
 * projects onto the item nodes when it has changed. A drag or a step first stops the front item's
 * clip while `_itemIndex` still names it, then settles on a multiple of the step, takes the new
 * index from that angle, plays the new clip and starts a tween. Drawing follows the angle alone,
 * so the index already names the new item while the ring is still turning.
 */
#include "menus/main_menu_selector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "menus/online_shells.h"

namespace tavlo {
namespace {

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as the ring's snapping expects.
float RoundEven(float v) {
  // Ties go to even only in the default floating-point rounding mode.
  return std::nearbyint(v);
}

}  // namespace

int MainMenuSelector::Step() const {
  const int n = static_cast<int>(_items.size());
  // An empty ring counts as one full turn, so dividing by the step stays defined; 4 items give 90.
  return n > 0 ? 360 / n : 360;
}

float MainMenuSelector::RingAngle() const {
  float a = std::fmod(_angle, 360.0f);
  // fmod keeps the sign, so -90 arrives here negative and becomes 270.
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which has to read as 0 to stay in
  // range.
  return a >= 360.0f ? 0.0f : a;
}

void MainMenuSelector::SetRingAngle(float degrees) {
  _angle = degrees;
}

void MainMenuSelector::Created() {
  SetFirstLoginEnabled(false);
}

void MainMenuSelector::Enabled() {
  // The offline set-up is done once; later enablings only replay the front item's clip.
  if (_firstEnabled) {
    _firstEnabled = false;
    Refresh(false);
    UpdateEntryValues();
  }
  PlaySelected();
}

void MainMenuSelector::PlaySelected() {
  if (_itemIndex < 0 || _itemIndex >= static_cast<int>(_anims.size())) return;
  if (Animation* a = _anims[static_cast<size_t>(_itemIndex)].Get()) a->Play(selectedClip);
}

void MainMenuSelector::StopSelected() {
  if (_itemIndex < 0 || _itemIndex >= static_cast<int>(_anims.size())) return;
  Animation* a = _anims[static_cast<size_t>(_itemIndex)].Get();
  if (!a) return;
  a->Stop();
  // Posed at the clip's start, so the item does not keep the pose in which it was stopped.
  SampleFirstFrame(a, selectedClip);
}

void MainMenuSelector::SampleFirstFrame(Animation* anim, const std::string& clipName) {
  if (anim) anim->Sample(clipName, 0.0f);
}

void MainMenuSelector::Refresh(bool connected) {
  _isOnline = connected;
  for (const Handle<Node>& n : _activateOnOffline)
    if (n) n->SetActive(!connected);
  for (const Handle<Node>& n : _deactivateOnOffline)
    if (n) n->SetActive(connected);
}

void MainMenuSelector::UpdateEntryValues() {
  if (!_entryFeeCount) return;
  const int fee = 0;  // no mode charges an entry fee
  if (_entryFeeObject) _entryFeeObject->SetActive(fee > 0);
  if (fee > 0) _entryFeeCount->text = std::to_string(fee);
}

void MainMenuSelector::SetFirstLoginEnabled(bool enabled) {
  _firstLogin = enabled;
  if (_firstLoginTrainingArrow) _firstLoginTrainingArrow->SetActive(enabled);
  if (_firstLoginBlocker) _firstLoginBlocker->SetActive(enabled);
}

void MainMenuSelector::OnQuitMenu() {
  SetFirstLoginEnabled(false);
}

void MainMenuSelector::RankedMatchmaking(bool searching) {
  if (_rankedFound) _rankedFound->SetActive(false);
  if (_rankedNormal) _rankedNormal->SetActive(!searching);
  if (_rankedSearching) _rankedSearching->SetActive(searching);
}

void MainMenuSelector::MatchFound() {
  if (_rankedFound) _rankedFound->SetActive(true);
  if (_rankedNormal) _rankedNormal->SetActive(false);
  if (_rankedSearching) _rankedSearching->SetActive(false);
}

int MainMenuSelector::IndexForAngle(int a) const {
  const int s = Step();
  // With 4 items, -90 becomes 270 and gives index 3, while 0 and 360 both give 0.
  int wrapped = (a <= 0 ? a + 360 : a) % 360;
  // Needed below -360: -450 leaves -90 above, and this makes it 270.
  if (wrapped < 0) wrapped += 360;
  const int last = static_cast<int>(_anims.size()) - 1;
  return std::clamp(wrapped / s, 0, std::max(last, 0));
}

void MainMenuSelector::TurnTo(float degrees, float seconds, Ease ease) {
  // The old tween has to end first, or two would write the angle in the same frame.
  _tween.Cancel();
  const float from = _angle;
  _tween = TweenRunner::Of(scene()).Value(from, degrees, seconds, ease,
                                          [this](float v) { _angle = v; }, {.owner = this});
}

void MainMenuSelector::OnBeginDrag(ui::PointerData& event) {
  StopSelected();
  // OnPointerClick returns on this flag, so letting go of a drag does not also count as a tap.
  event.eligibleForClick = false;
  if (MatchmakingPanel* panel = scene().FindObjectOfType<MatchmakingPanel>()) panel->Close();
  const float s = static_cast<float>(Step());
  _rotationValue = RingAngle();
  // The item nearest to the front when the drag begins: at 100 degrees with a step of 90 it is 90.
  // Near a full turn it can be 360, which IndexForAngle wraps to item 0.
  _startValue = RoundEven(_rotationValue / s) * s;
  _tween.Cancel();
  // The wrapped angle draws the same ring as the unwrapped one and keeps the numbers small over
  // many turns.
  _angle = _rotationValue;
}

void MainMenuSelector::OnDrag(ui::PointerData& event) {
  event.eligibleForClick = false;
  const float width = event.canvas ? event.canvas->ScreenSize().x : 0.0f;
  // A minimised window or a canvas before its first layout has no width to measure by.
  if (!(width > 0.0f)) return;
  // Dragging left raises the angle and brings the next item forward: at a sensitivity of 150, half
  // the screen's width turns the ring by 75 degrees.
  _rotationValue -= _sensitivity * (event.delta.x / width);
  _angle = _rotationValue;
}

void MainMenuSelector::OnEndDrag(ui::PointerData& /*event*/) {
  const float s = static_cast<float>(Step());
  float k;
  // Starting from 90 with a step of 90 and a threshold of 20, letting go at 115 leads to 180 and
  // at 105 back to 90. However far the drag went, it moves on by one item at most.
  if (std::fabs(_rotationValue - _startValue) > _treshold) {
    const float target = _rotationValue - _startValue > 0.0f ? _startValue + s : _startValue - s;
    k = RoundEven(target / s);
  } else {
    k = RoundEven(_startValue / s);
  }
  const int a = static_cast<int>(k) * Step();
  _itemIndex = IndexForAngle(a);
  PlaySelected();
  TurnTo(static_cast<float>(a), 0.2f, Ease::OutCirc);
}

void MainMenuSelector::StepBy(int direction) {
  if (_anims.empty()) return;
  // The index is brought into range before StopSelected uses it to find the clip to stop.
  _itemIndex = std::clamp(_itemIndex, 0, static_cast<int>(_anims.size()) - 1);
  StopSelected();
  const float s = static_cast<float>(Step());
  _rotationValue = RingAngle();
  // Counted from the item nearest to the present angle, even in mid-turn: at 130 with a step of
  // 90, next goes to 180 and previous to 0.
  _startValue = RoundEven(_rotationValue / s) * s;
  _angle = _rotationValue;
  const int a =
      static_cast<int>(RoundEven((_startValue + static_cast<float>(direction) * s) / s)) * Step();
  _itemIndex = IndexForAngle(a);
  PlaySelected();
  TurnTo(static_cast<float>(a), 0.5f, Ease::OutBack);
}

void MainMenuSelector::OnClickNext() {
  StepBy(1);
}

void MainMenuSelector::OnClickPrevious() {
  StepBy(-1);
}

void MainMenuSelector::OnClickSelected() {
  // A ring without an action for the front item (a list set up short) does nothing.
  if (_itemIndex < 0 || _itemIndex >= static_cast<int>(_onItemClick.size()) ||
      !_onItemClick[static_cast<size_t>(_itemIndex)]) {
    log().Warning("MainMenuSelector: item " + std::to_string(_itemIndex) + " has no action");
    return;
  }
  _onItemClick[static_cast<size_t>(_itemIndex)]();
}

void MainMenuSelector::OnPointerClick(ui::PointerData& event) {
  if (!event.eligibleForClick) return;
  // A tap on an item at the side turns it to the front; on the front item it runs it.
  for (size_t i = 0; i < _items.size(); ++i) {
    Node* item = _items[i].Get();
    // The press may have landed on a child of the item, such as its picture or text, so
    // descendants count too.
    if (!item || !event.pressNode ||
        !(event.pressNode == item || event.pressNode->IsDescendantOf(item)))
      continue;
    if (static_cast<int>(i) == _itemIndex) {
      OnClickSelected();
    } else {
      // Project places items right of the front at positive x. One tap turns the ring by one step,
      // even when the tapped item is two places away.
      const float x = item->localPosition.x;
      StepBy(x >= 0.0f ? 1 : -1);
    }
    return;
  }
}

void MainMenuSelector::LateUpdate() {
  // `_projectedAngle` starts far outside the usual angles, so the first frame projects as well.
  if (_angle != _projectedAngle) Project();
}

void MainMenuSelector::Project() {
  _projectedAngle = _angle;
  const float s = static_cast<float>(Step());
  struct Placed {
    Node* node;
    float depth;
  };
  std::vector<Placed> placed;
  placed.reserve(_items.size());
  for (size_t i = 0; i < _items.size(); ++i) {
    Node* item = _items[i].Get();
    if (!item) continue;
    // Item 1 with a step of 90 and the ring at 90 gets 0 here: it stands in front, at full scale,
    // x 0 and y 20. An item opposite has scale 0.55 and y -20.
    const float theta = (static_cast<float>(i) * s - _angle) * std::numbers::pi_v<float> / 180.0f;
    const float depth = std::cos(theta);  // 1 in front, -1 behind
    const float near = (depth + 1.0f) * 0.5f;
    const float scale = 0.55f + 0.45f * near;
    item->localPosition = {radius * std::sin(theta), 40.0f * near - 20.0f, 0.0f};
    item->localScale = {scale, scale, 1.0f};
    if (auto* group = item->GetComponent<ui::TapBlockingGroup>())
      group->alpha = 0.3f + 0.7f * near * near;
    placed.push_back({item, depth});
  }
  // Sorted from back to front, so nearer items get higher sibling indices and are drawn later;
  // ties keep the list's order.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
  for (size_t i = 0; i < placed.size(); ++i) placed[i].node->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace tavlo
