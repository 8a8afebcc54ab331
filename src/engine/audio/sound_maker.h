#pragma once
// SoundMaker: renders the built-in sounds on a worker thread into a bank the game already
// uses, so start-up never waits for the synthesizer. Short effects come first, the music
// loops last; until a sound is made the bank lacks it and whoever asks skips it.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/builtin_sounds.h"

namespace tavlo {

class SoundMaker {
 public:
  // Starts at once. `bank` must outlive the maker.
  SoundMaker(SoundBank& bank, int sampleRate);
  // Stops after the sound in hand and waits for the thread.
  ~SoundMaker();
  SoundMaker(const SoundMaker&) = delete;
  SoundMaker& operator=(const SoundMaker&) = delete;

  // True once every sound is made, or one failed (see error).
  bool Done() const { return done_.load(std::memory_order_acquire); }
  // Why a sound could not be made ("" when none failed); the sounds after it are not made.
  std::string error() const;
  // Waits until Done (tests and tools; the game never waits).
  void Wait();

 private:
  void Run(SoundBank& bank, int sampleRate);

  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  mutable std::mutex errorLock_;
  std::string error_;
  std::thread thread_;
};

}  // namespace tavlo
