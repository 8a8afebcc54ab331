#include "match/pieces/piece_sound_player.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "match/pieces/piece_base.h"

namespace tavlo {

void PieceSoundPlayer::UseClips(const SoundBank& bank) {
  _onStartMovingMine = bank.Get(sounds::kMoveStartMine);
  _onEndMovingMine = bank.Get(sounds::kMoveEndMine);
  _onStartMovingOpponent = bank.Get(sounds::kMoveStartOpponent);
  _onEndMovingOpponent = bank.Get(sounds::kMoveEndOpponent);
  _onSelected = bank.Get(sounds::kSelect);
  _onSelectButCooldown = bank.Get(sounds::kRefusal);
  _onDie = bank.Get(sounds::kCapture);
}

void PieceSoundPlayer::PlayStopMoving() {
  const PieceBase* piece = node().GetComponent<PieceBase>();
  StopMoving(piece && piece->IsWhite());
}

bool PieceSoundPlayer::Muted() const {
  const SettingsStore* store = scene().Service<SettingsStore>();
  return store && store->GetInt(kMuteSfxKey, 0) == 1;
}

void PieceSoundPlayer::Play(const AudioClipPtr& clip) {
  if (!clip || Muted()) return;
  if (AudioSource* source = _source.Get()) source->PlayOneShot(clip);
}

}  // namespace tavlo
