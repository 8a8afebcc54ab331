#pragma once
// InGameIntro: one intro or outro card. It plays its in clip, idles until the player taps
// it (or the idle clip ends by itself), then plays its out clip.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

struct IntroCardData;
class TextSlot;

class InGameIntro : public Component {
 public:
  // Set in the editor. The clips are played on the Animation of the card's node; a card
  // without one, or a clip it does not hold, skips that step.
  std::string animIn = "In";
  std::string animIdle = "Idle";
  std::string animOut = "Out";
  bool useBlur = false;

  // Takes the card's clips, blur and texts from its content record.
  void Configure(const IntroCardData& data);
  Routine Play();
  std::string title, body;  // localised
  // Where the card shows them (editor); none shows nothing.
  Handle<TextSlot> titleText, bodyText;
  void OnDismiss() { _dismiss = true; }
  bool UseBlur() const { return useBlur; }
  bool Dismiss() const { return _dismiss; }
  void SetDismiss(bool dismiss) { _dismiss = dismiss; }

 private:
  bool _dismiss = false;
};

}  // namespace tavlo
