#pragma once
// SkillController: the skill button of the local player's crown (white's; with two players
// at one screen black has a second one for its own crown). Active crowns fire from
// the button (on every piece of the chosen sides, or on one piece the player taps) and
// then cool down on the match clock; the Commander crown is passive and answers whether
// a cooling-down piece may be given an order in advance.
#include <string>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class PieceBase;
class PieceOwner;
struct Item;

namespace ui {
class Button;
}

class SkillController : public Component {
 public:
  // White's skill button.
  static SkillController* Instance() { return instance_; }
  // The skill button that serves `white`'s side, if the scene has one.
  static SkillController* For(Scene& scene, bool white);
  // The button whose crown is waiting for its target to be tapped, if any.
  static SkillController* Choosing(Scene& scene);

  // Set in the scene; optional.
  Handle<ui::Button> _button;
  bool _forWhite = true;  // the side it serves

  const Item* CurrentItem() const { return _currentItem; }
  Skill CurrentSkill() const;
  // The picture the button shows: the crown's in-game icon.
  const std::string& IconSprite() const;
  bool IsCoolingDown() const { return _cooldownTimer > 0.0f; }
  float CooldownTimer() const { return _cooldownTimer; }
  // The button's cooldown fill, 0 when ready.
  float CooldownFill() const { return _cooldownFill; }
  bool Interactable() const { return _interactable; }
  // A one-piece crown is waiting for the player to tap its target.
  bool IsChoosingTarget() const { return _choosingTarget; }
  // The side whose crown it fires.
  PieceOwner* Player() const { return _player.Get(); }

  void SetPlayer(PieceOwner* player, const Item* crownItem);
  void OnClick();
  void SelectOne(TargetFaction targetFaction);
  void PieceSelected(PieceBase* piece);
  void ActivateSkill(PieceBase* piece);
  bool EvaluateCommanderSkill(const PieceBase& piece) const;

 protected:
  void Created() override;
  void Update() override;
  void Destroyed() override;

 private:
  bool Passive() const;
  void SetInteractable(bool on);
  bool Matches(const PieceOwner& side, TargetFaction faction) const;

  static inline thread_local SkillController* instance_ = nullptr;
  Handle<PieceOwner> _player;
  const Item* _currentItem = nullptr;
  float _cooldownTimer = 0.0f;
  float _cooldownFill = 0.0f;
  bool _interactable = false;
  bool _choosingTarget = false;
};

}  // namespace tavlo
