/*
 * Turns piece events into one-shot sounds, with separate move sounds for the player's own pieces
 * and the opponent's. The event methods all end in Play, which chooses the clip, checks the mute
 * setting and needs an audio source to be heard.
 */
#include "match/pieces/piece_sound_player.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "match/pieces/piece_base.h"

namespace tavlo {

void PieceSoundPlayer::StartMoving(bool isMine) {
  if (isMine)
    Play(_onStartMovingMine, sounds::kMoveStartMine);
  else
    Play(_onStartMovingOpponent, sounds::kMoveStartOpponent);
}

void PieceSoundPlayer::StopMoving(bool isMine) {
  if (isMine)
    Play(_onEndMovingMine, sounds::kMoveEndMine);
  else
    Play(_onEndMovingOpponent, sounds::kMoveEndOpponent);
}

void PieceSoundPlayer::Die() {
  Play(_onDie, sounds::kCapture);
}

void PieceSoundPlayer::Select() {
  Play(_onSelected, sounds::kSelect);
}

void PieceSoundPlayer::PlayOnSelectButCooldown() {
  Play(_onSelectButCooldown, sounds::kRefusal);
}

void PieceSoundPlayer::PlayStopMoving() {
  const PieceBase* piece = node().GetComponent<PieceBase>();
  // White counts as the player's own side; without a PieceBase on the node the opponent's sound
  // plays.
  StopMoving(piece && piece->IsWhite());
}

bool PieceSoundPlayer::Muted() const {
  const SettingsStore* store = scene().Service<SettingsStore>();
  return store && store->GetInt(kMuteSfxKey, 0) == 1;
}

void PieceSoundPlayer::Play(const AudioClipPtr& clip, std::string_view builtIn) {
  // A clip set on the component wins over the built-in one; with neither, the call is silent.
  const AudioClipPtr chosen = clip ? clip : (bank_ ? bank_->Get(builtIn) : nullptr);
  if (!chosen || Muted()) return;
  if (AudioSource* source = _source.Get()) source->PlayOneShot(chosen);
}

}  // namespace tavlo
