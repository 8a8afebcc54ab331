#pragma once
// Countdown: the start countdown of a round. It counts real frame time down, shows the
// seconds left rounded up and a fill of the time passed, and calls back once at zero.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class GameParameter;
class Node;

class Countdown : public Component {
 public:
  // Set in the editor.
  Handle<Node> _root;             // shown while counting
  Handle<Node> _noRegenModifier;  // notice: lost pieces are not given back
  float _startTime = 3.0f;        // total the fill is measured against

  void StartCountdown(int startTime, std::function<void()> onCountDownEnd);
  bool IsOffline() const;

  const std::string& Text() const { return _text; }
  float Fill() const { return _fill; }
  float Remaining() const { return _countdownTimer; }

 protected:
  void Update() override;

 private:
  GameParameter* Parameter();

  std::string _text;
  float _fill = 0.0f;
  float _countdownTimer = 0.0f;
  bool _counting = false;
  std::function<void()> _onCountDownEnd;
  Handle<GameParameter> _parameter;
};

}  // namespace tavlo
