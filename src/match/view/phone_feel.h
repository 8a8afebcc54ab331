#pragma once
// How the match feels on a phone: a short vibration when the player's order is taken,
// a longer one when one of the player's pieces is lost, a double one when an enemy piece
// sets off for the player's king; and the screen kept awake while a round is in play,
// never in the menus, between rounds or after the match. Vibration follows
// view_settings::kHaptics (on by default), and stops with the sound too only when the
// player asks for that (view_settings::kHapticsOffWhenMuted).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace tavlo {

class Board;
class PieceBase;

class PhoneFeel : public Component {
 public:
  Handle<tavlo::Board> board;
  int orderMs = 15;
  int lossMs = 60;
  int kingAttackedMs = 120;

 protected:
  void Start() override;
  void LateUpdate() override;
  void Destroyed() override;

 private:
  bool HapticsOn() const;
  void Vibrate(int ms);
  void KeepScreenOn(bool on);

  struct Watched {
    Handle<PieceBase> piece;
    Handle<Node> destination;
    bool dying = false;
  };
  std::vector<Watched> _watched;
  bool _screenOn = false;
};

}  // namespace tavlo
