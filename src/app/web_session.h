#pragma once
// The page's own part of the game: it asks for the frame rate and the single pointer the
// game wants, saves its own data when the page is hidden (the match's pause and the
// profile's save are the suspend handler's), counts taps in the settings store (so a
// reload shows what was kept), and clicks on each tap. It lives across scene loads and
// logs every action, which the browser tests read.
#include <functional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/pointer_event.h"

namespace tavlo {

class WebSession : public Component {
 public:
  static constexpr std::string_view kTapCountKey = "webTapCount";
  // Sounds by name when they play (none yet: silence), through the scene's Mixer.
  std::function<AudioClipPtr(std::string_view)> sounds;

 protected:
  void Start() override;

 private:
  void OnPointer(const PointerEvent& e);
  void Save();

  int64_t taps_ = 0;
  bool pressed_ = false;
  Vec2 pressAt_;
};

}  // namespace tavlo
