#pragma once
// Animation: a component that holds named clips and plays one at a time on its node
// (screens' entry and exit clips, cards, banners). Playing a clip replaces the one that
// plays. Time is the scene's scaled engine time, or the unscaled one for menus that must
// move while the match clock stands still.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/clip_binding.h"
#include "engine/core/component.h"

namespace tavlo {

class Animation : public Component {
 public:
  bool useUnscaledTime = false;
  // Plays the first clip when the component starts.
  bool playAutomatically = false;

  // A clip that fails its content checks is refused with an error in the log.
  bool AddClip(std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* GetClip(std::string_view name) const;

  // Starts `name` from its first frame (posed at once). An unknown name is a warning
  // and leaves the current playback alone.
  bool Play(std::string_view name);
  void Stop();  // the pose stays where it is
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const;
  // Ends the playing clip at its last frame (a tap that skips an animation).
  void JumpToEnd();
  // Poses the node at a moment of a clip without playing it: 0 is the first frame, 1
  // the last. Whatever played stops.
  bool Sample(std::string_view name, float normalizedTime);

  const std::string& CurrentClipName() const;
  float ClipTime() const { return time_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<const AnimationClip> Find(std::string_view name) const;

  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  ClipBinding binding_;
  float time_ = 0.0f;
  bool playing_ = false;
  int64_t playFrame_ = -1;
  unsigned generation_ =
      0;  // changes when a clip is bound, so an event that plays another stops the rest
};

}  // namespace tavlo
