#pragma once
// The sounds of one piece: start and end of a move (the player's own or the opponent's),
// selection, refusal while cooling down, death. Each clip may be missing; nothing plays
// while the "MuteSFX" setting is 1. A clip set here plays; otherwise the one of that name
// in the built-in sounds, looked up when it is to play: the sounds are still being made
// while the first match starts, and one not made yet is skipped, never waited for.
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "match/flow/match_hooks.h"

namespace tavlo {

class AudioSource;
class SoundBank;

inline constexpr const char* kMuteSfxKey = "MuteSFX";

class PieceSoundPlayer : public PieceSounds {
 public:
  Handle<AudioSource> _source;
  AudioClipPtr _onStartMovingMine;
  AudioClipPtr _onEndMovingMine;
  AudioClipPtr _onStartMovingOpponent;
  AudioClipPtr _onEndMovingOpponent;
  AudioClipPtr _onSelected;
  AudioClipPtr _onSelectButCooldown;
  AudioClipPtr _onDie;

  // Plays the built-in sounds (from `bank`, which outlives this) where no clip is set.
  void UseClips(const SoundBank& bank) { bank_ = &bank; }

  void StartMoving(bool isMine);
  void StopMoving(bool isMine);
  void Die();
  void Select();

  // PieceSounds, as the piece calls them.
  void PlaySelect() override { Select(); }
  void PlayStartMoving(bool mine) override { StartMoving(mine); }
  void PlayStopMoving() override;
  void PlayDeath() override { Die(); }
  void PlayOnSelectButCooldown() override;

 private:
  bool Muted() const;
  void Play(const AudioClipPtr& clip, std::string_view builtIn);

  const SoundBank* bank_ = nullptr;
};

}  // namespace tavlo
