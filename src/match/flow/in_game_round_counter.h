#pragma once
// The rows of round-win icons: one icon per round a side must win, lit for each win.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavlo {

class ImageSlot;
class Node;

class InGameRoundCounterIcon : public Component {
 public:
  Handle<ImageSlot> _iconOn;
  Handle<ImageSlot> _iconOff;
  ImageSlot* IconOn() const { return _iconOn.Get(); }
  ImageSlot* IconOff() const { return _iconOff.Get(); }
};

class InGameRoundCounter : public Component {
 public:
  Handle<Node> _listRoot;      // editor; the counter's own node when none
  float _iconSpacing = 44.0f;  // icons are laid out in a centred row, this far apart

  void SetRoundCount(int roundCount, const std::string& iconTemplate);
  void SetWin(int winCount, Color color);
  const std::vector<Handle<InGameRoundCounterIcon>>& Icons() const { return _roundIcons; }

 private:
  std::vector<Handle<InGameRoundCounterIcon>> _roundIcons;
};

}  // namespace tavlo
