#include "match/flow/countdown.h"

#include <cmath>

#include "content/records.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/game_parameter.h"

namespace tavlo {

GameParameter* Countdown::Parameter() {
  if (!_parameter) _parameter = scene().FindObjectOfType<GameParameter>(true);
  return _parameter.Get();
}

bool Countdown::IsOffline() const {
  auto* p = scene().FindObjectOfType<GameParameter>(true);
  return !p || p->IsOffline;
}

void Countdown::StartCountdown(int startTime, std::function<void()> onCountDownEnd) {
  GameParameter* p = Parameter();
  const LevelData* level = p ? p->LevelData : nullptr;
  if (level && level->Modifier == LevelModifier::Tutorial) {
    if (onCountDownEnd) onCountDownEnd();
    return;
  }
  node().SetActive(true);
  if (_noRegenModifier) _noRegenModifier->SetActive(level && level->noRegenWhiteBetweenRound);
  _countdownTimer = static_cast<float>(startTime);
  _onCountDownEnd = std::move(onCountDownEnd);
  _fill = 0.0f;
  _counting = true;
}

void Countdown::Update() {
  if (_countdownTimer > 0.0f) {
    if (_root && !_root->activeSelf()) _root->SetActive(true);
    _countdownTimer -= time().unscaledDeltaTime;
    _text = std::to_string(static_cast<int>(std::ceil(std::max(_countdownTimer, 0.0f))));
    // A total of zero or less (a bad editor value) shows the fill full instead of
    // dividing by it.
    _fill = _startTime > 0.0f ? (_startTime - _countdownTimer) / _startTime : 1.0f;
    return;
  }
  // Tracked by a flag rather than by the root's visibility, so a countdown without a
  // root (or one hidden by something else) still ends.
  if (_counting) {
    _counting = false;
    if (_root) _root->SetActive(false);
    auto callback = std::move(_onCountDownEnd);
    _onCountDownEnd = nullptr;
    if (callback) callback();
  }
}

}  // namespace tavlo
