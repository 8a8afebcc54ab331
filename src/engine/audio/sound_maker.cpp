/*
 * Renders the built-in scores one by one on a worker thread, adding each clip to the bank as soon
 * as it is ready.
 */
#include "engine/audio/sound_maker.h"

#include "engine/audio/synth.h"

namespace tavlo {

// The thread is the last member declared, so the flags and the error exist before Run can touch
// them.
SoundMaker::SoundMaker(SoundBank& bank, int sampleRate)
    : thread_([this, &bank, sampleRate] { Run(bank, sampleRate); }) {}

SoundMaker::~SoundMaker() {
  stop_.store(true, std::memory_order_relaxed);
  if (thread_.joinable()) thread_.join();
}

void SoundMaker::Run(SoundBank& bank, int sampleRate) {
  for (const SynthScore& score : BuiltInScores()) {
    if (stop_.load(std::memory_order_relaxed)) break;
    auto clip = Synthesize(score, sampleRate);
    if (!clip) {
      std::lock_guard<std::mutex> hold(errorLock_);
      error_ = clip.error();
      break;
    }
    bank.Add(std::move(clip.value()));
  }
  // Set last, after any error has been stored, and also when the run was stopped early.
  done_.store(true, std::memory_order_release);
}

std::string SoundMaker::error() const {
  std::lock_guard<std::mutex> hold(errorLock_);
  return error_;
}

void SoundMaker::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tavlo
