#pragma once
// Plays many independent simulated matches on a pool of threads. Every match has its own
// scene, store and services (their Instance pointers are per thread), and its seed comes
// from its place in the list, never from the thread that plays it, so the figures are the
// same with one thread or many.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "scenes/match_sim.h"

namespace tavlo {

struct Content;
struct LevelData;
struct AITemplateData;

struct SimJob {
  const LevelData* level = nullptr;
  uint64_t seed = 1;
  // The stored profile the match starts with (the white side's upgrades and crown);
  // empty for a new profile.
  std::string profile;
};

struct SimSettings {
  const AITemplateData* white = nullptr;  // null: white never moves
  const AITemplateData* black = nullptr;  // null: the level's own tuning
  double maxMatchSeconds = 900.0;
};

// Answers once per finished match, on the calling thread, with the number done so far.
using SimProgress = std::function<void(size_t done, size_t total)>;

// Plays every job on `threads` threads (at least one) and answers the results in the
// order of `jobs`. The first failure (in list order) is the answer when any match fails.
Result<std::vector<SimResult>> RunSimJobs(std::shared_ptr<const Content> content,
                                          const std::vector<SimJob>& jobs,
                                          const SimSettings& settings, int threads,
                                          const SimProgress& progress = {});

}  // namespace tavlo
