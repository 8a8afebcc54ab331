#pragma once
// CurrencyController: shows changes of the pawn balance. The balance itself changes with
// whatever caused it (a purchase takes the price and adds the item in one step); this
// only refreshes the top bar and floats a "+25" or "-100" label that rises and fades.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Animation;
class Node;

class CurrencyController : public Component {
 public:
  static CurrencyController* Instance() { return instance_; }

  Handle<Node> _animParent;
  // Object templates of the floating label, each with a text in its tree and an
  // Animation holding `_labelClip`, played once.
  std::string _gainTemplate = "CurrencyGainLabel";
  std::string _lossTemplate = "CurrencyLossLabel";
  std::string _labelClip = "CurrencyFloat";

  // Changes the balance by `gain` and shows it.
  void PlayModifyCurrency(int gain);
  // Shows a change the balance has already taken.
  void ShowModifyCurrency(int gain);

  // How a change reads: a sign before the digits ("+25", "-100", and "0" for none).
  static std::string FormatGain(int gain);

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  static inline thread_local CurrencyController* instance_ = nullptr;
};

// A floating label: destroyed in the first frame its animation no longer plays.
class FloatingLabel : public Component {
 public:
  Handle<Animation> animation;

 protected:
  void LateUpdate() override;
};

}  // namespace tavlo
