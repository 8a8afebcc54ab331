#include "match/flow/storm_modifier.h"

#include "engine/core/scene.h"
#include "match/flow/match_clock.h"
#include "profile/result_holder.h"

namespace tavlo {

float StormModifier::GetNextTick() {
  return random().looks.Range(_intervalMin, _intervalMax);
}

void StormModifier::SetStormView(bool on) {
  _stormOn = on;
  if (Node* storm = _stormCamera.Get()) storm->SetActive(on);
  if (Node* lit = _mainCamera.Get()) lit->SetActive(!on);
}

bool StormModifier::ResultKnown() {
  ResultHolder* res = FindCached(scene(), _resHolder);
  return res && res->GetLastResult() != GameResultStatus::none;
}

void StormModifier::Enabled() {
  if (_started) return;
  _started = true;
  _timer = GetNextTick();
  SetStormView(true);
}

void StormModifier::Update() {
  if (ResultKnown()) {
    // The match is over: the lit view for good, and no flash until a retry consumes the
    // result (a flash ending now would bring the storm back for a frame).
    if (_stormOn && !_flashing) {
      SetStormView(false);
      if (Node* rain = _rainFX.Get()) rain->SetActive(false);
    }
    return;
  }
  if (_intervalMax <= 0.0f || _flashing) return;  // one flash at a time
  const MatchClock* clock = FindCached(scene(), _clock);
  _timer -= time().deltaTime * (clock ? clock->LogicTimeScale() : 0.0f);
  if (_timer <= 0.0f) StartRoutine(PlayFlash());
}

Routine StormModifier::PlayFlash() {
  _flashing = true;
  ++_flashesStarted;
  SetStormView(false);
  co_await WaitSeconds{random().looks.Range(_flashDurationMin, _flashDurationMax)};
  SetStormView(true);
  if (Node* rain = _rainFX.Get(); rain && !rain->activeSelf()) rain->SetActive(true);
  if (!_isSecondFlash && random().looks.Range(0, 100) <= 49) {
    _isSecondFlash = true;
    _timer = 0.15f;
  } else {
    _isSecondFlash = false;
    _timer = GetNextTick();
  }
  _flashing = false;
}

}  // namespace tavlo
