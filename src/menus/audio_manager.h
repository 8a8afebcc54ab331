#pragma once
// AudioManager: the menus' two music tracks and every sound effect of the game, obeying
// the two mute options. The options are read from the settings store once and cached;
// the settings screen writes them through here, so playing a clip never queries the
// store.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class AudioSource;

inline constexpr const char* kMuteMusicKey = "MuteMusic";
inline constexpr const char* kMuteSfxSettingKey = "MuteSFX";

class AudioManager : public Component {
 public:
  static AudioManager* Instance() { return instance_; }

  Handle<AudioSource> _mainMusicSource;
  Handle<AudioSource> _secondaryMusicSource;  // may be none
  std::vector<AudioClipPtr> _preloadedSfx;
  // The pool for effects; its size bounds how many sound at once.
  std::vector<Handle<AudioSource>> _sources;
  // The music by its name in the scene's sound bank, for a bank made after the scene
  // (the page makes its sounds once the first frame shows): looked up when first played.
  std::string _mainMusicName, _secondaryMusicName;

  void PlayMainMusic();
  void PlaySecondaryMusic();
  void StopMusic();
  void SetMuteMusic(bool mute);
  // Plays once on the first idle source of the pool; dropped when every source is busy.
  void Play(const AudioClipPtr& sfx);
  void PlayButtonSfx(int clipIndex);
  void StopAllSFX();
  void SetMuteSFX(bool mute);

  // The stored options ("MuteMusic", "MuteSFX" hold 1 when off), as cached.
  bool MusicMuted() const { return _musicMuted; }
  bool SfxMuted() const { return _sfxMuted; }
  // Stores an option and updates the cache (the settings screen).
  void StoreMusicMuted(bool muted);
  void StoreSfxMuted(bool muted);

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  void ReadOptions();
  void FindClip(AudioSource& source, const std::string& name);
  static inline thread_local AudioManager* instance_ = nullptr;
  bool _musicMuted = false;
  bool _sfxMuted = false;
};

// A control's own clips, played through the audio service.
class PlaySfx : public Component {
 public:
  std::vector<AudioClipPtr> _sfx;
  void PlayButtonSfx(int clipIndex);
  // Hides its own object (for animation events).
  void DisableObject();
};

}  // namespace tavlo
