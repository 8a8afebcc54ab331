#pragma once
// StormModifier: a level's storm. The match is seen through the dark storm view with
// rain, lit up by short lightning flashes at random pauses of match time, half of the
// single flashes followed by a second one. It changes only looks: its randomness is the
// looks stream, so it can never change a match. Once the match's result is saved the lit
// view returns.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace tavlo {

class MatchClock;
class ResultHolder;

class StormModifier : public Component {
 public:
  float _intervalMin = 2.0f;        // seconds of match time before the next flash
  float _intervalMax = 8.0f;        // 0 or less: no flashes, a permanent storm view
  float _flashDurationMin = 0.25f;  // seconds of engine time
  float _flashDurationMax = 0.75f;
  Handle<Node> _rainFX;
  // The two views: the storm view (dark) and the normal lit view; each optional.
  Handle<Node> _stormCamera;
  Handle<Node> _mainCamera;

  bool StormViewInForce() const { return _stormOn; }
  bool IsFlashing() const { return _flashing; }
  bool IsSecondFlash() const { return _isSecondFlash; }
  float Timer() const { return _timer; }
  int FlashesStarted() const { return _flashesStarted; }

  float GetNextTick();

 protected:
  void Enabled() override;
  void Update() override;

 private:
  Routine PlayFlash();
  void SetStormView(bool on);
  bool ResultKnown();

  float _timer = 0.0f;
  bool _isSecondFlash = false;
  bool _flashing = false;
  bool _started = false;
  bool _stormOn = false;
  int _flashesStarted = 0;
  Handle<ResultHolder> _resHolder;
  Handle<MatchClock> _clock;
};

}  // namespace tavlo
