#pragma once
// The sounds of one piece: start and end of a move (the player's own or the opponent's),
// selection, refusal while cooling down, death. Each clip may be missing; nothing plays
// while the "MuteSFX" setting is 1.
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

  // Takes every clip from the built-in sounds.
  void UseClips(const SoundBank& bank);

  void StartMoving(bool isMine) { Play(isMine ? _onStartMovingMine : _onStartMovingOpponent); }
  void StopMoving(bool isMine) { Play(isMine ? _onEndMovingMine : _onEndMovingOpponent); }
  void Die() { Play(_onDie); }
  void Select() { Play(_onSelected); }

  // PieceSounds, as the piece calls them.
  void PlaySelect() override { Select(); }
  void PlayStartMoving(bool mine) override { StartMoving(mine); }
  void PlayStopMoving() override;
  void PlayDeath() override { Die(); }
  void PlayOnSelectButCooldown() override { Play(_onSelectButCooldown); }

 private:
  bool Muted() const;
  void Play(const AudioClipPtr& clip);
};

}  // namespace tavlo
