#pragma once
// Tints a picture or a text of the match screen with a side's colour: its skin's main
// colour, or the colour of its rank. Each waits until the match controller knows the
// side's skin, then tints once.
#include "engine/core/component.h"

namespace tavlo {

class ColorTarget;

class ColorWithPlayerSkin : public Component {
 public:
  bool _localPlayer = true;  // else the opponent
  ColorTarget* _image = nullptr;
  ColorTarget* _text = nullptr;
  bool IsSet() const { return _isSet; }

 protected:
  void Update() override;

 private:
  bool _isSet = false;
};

class ColorWithPlayerRank : public Component {
 public:
  bool _localPlayer = true;
  ColorTarget* _image = nullptr;
  ColorTarget* _text = nullptr;
  bool IsSet() const { return _isSet; }

 protected:
  void Update() override;

 private:
  void Tint(int rating);
  bool _isSet = false;
};

}  // namespace tavlo
