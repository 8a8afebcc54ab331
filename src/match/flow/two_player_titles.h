#pragma once
// TwoPlayerTitles: in a match of two players at one screen, the round banner and the
// outro name the side that won ("White wins"), since a victory for one of them is a
// defeat for the other and both read the same words.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class FlowController;
class TextSlot;

class TwoPlayerTitles : public Component {
 public:
  // Set in the editor.
  Handle<TextSlot> _bannerText;
  Handle<TextSlot> _outroTitle;

  // The side that won the last round; none before the first round ends.
  bool HasWinner() const { return _hasWinner; }
  bool LastWinnerWhite() const { return _lastWinnerWhite; }

 protected:
  void LateUpdate() override;

 private:
  Handle<FlowController> _flow;
  int _white = 0, _black = 0;
  bool _hasWinner = false;
  bool _lastWinnerWhite = true;
};

}  // namespace tavlo
