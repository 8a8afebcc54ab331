#pragma once
// NextRoundAnimation: the banner after each round, in the winner's colour, with the
// objective's icon and its victory or defeat text.
#include <string>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class ImageSlot;
class Node;
class TextSlot;
struct Skin;

class NextRoundAnimation : public Component {
 public:
  Handle<ImageSlot> _icon;
  Handle<TextSlot> _text;
  std::string _animWinName = "RoundWin";
  std::string _animLoseName = "RoundLose";
  // Shown from Play until its clip has played (editor); none leaves visibility alone.
  Handle<Node> _showWhilePlaying;

  void Play(bool lose, const Skin* useSkin, GameObjective objective);
  int PlayCount() const { return _playCount; }

 protected:
  void LateUpdate() override;

 private:
  int _playCount = 0;
};

}  // namespace tavlo
