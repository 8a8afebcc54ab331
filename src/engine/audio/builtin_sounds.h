#pragma once
// The game's own sounds, made by the synthesizer at start-up: piece moves and landings,
// captures, the refusal buzz, the countdown, the survival alarm, win and lose stings,
// interface clicks and two music loops. Nothing is loaded from files.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/core/result.h"

namespace tavlo {

namespace sounds {
inline constexpr std::string_view kMoveStartMine = "move_start_mine";
inline constexpr std::string_view kMoveEndMine = "move_end_mine";
inline constexpr std::string_view kMoveStartOpponent = "move_start_opponent";
inline constexpr std::string_view kMoveEndOpponent = "move_end_opponent";
inline constexpr std::string_view kSelect = "select";
inline constexpr std::string_view kRefusal = "refusal";
inline constexpr std::string_view kCapture = "capture";
inline constexpr std::string_view kCountdownTick = "countdown_tick";
inline constexpr std::string_view kCountdownGo = "countdown_go";
inline constexpr std::string_view kAlarm = "alarm";
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kLose = "lose";
inline constexpr std::string_view kButton = "button";
inline constexpr std::string_view kAddPoint = "add_point";
inline constexpr std::string_view kRemovePoint = "remove_point";
inline constexpr std::string_view kMusicMain = "music_main";  // loops
inline constexpr std::string_view kMusicMap = "music_map";    // loops
}  // namespace sounds

// Every built-in sound's score, in a fixed order.
std::vector<SynthScore> BuiltInScores();

// Named clips. A bank may be filled on another thread while the game uses it (see
// SoundMaker): a sound not there yet is simply missing.
class SoundBank {
 public:
  // Renders every built-in sound; an error names the sound whose score is wrong.
  static Result<SoundBank> MakeBuiltIn(int sampleRate);

  // None (and no crash) for a name the bank lacks.
  AudioClipPtr Get(std::string_view name) const;
  // A copy of every clip the bank holds now.
  std::map<std::string, AudioClipPtr, std::less<>> clips() const;
  void Add(AudioClipPtr clip);

 private:
  struct Shelf {
    mutable std::mutex lock;
    std::map<std::string, AudioClipPtr, std::less<>> clips;
  };
  std::shared_ptr<Shelf> shelf_ = std::make_shared<Shelf>();
};

}  // namespace tavlo
