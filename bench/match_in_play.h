#pragma once
// What the benchmarks of a match frame share: the shipped content, the training match
// brought into play, and a frame presenter at the size a benchmark's two arguments give.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/content.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/frame_renderer.h"
#include "engine/platform/frame_presenter.h"
#include "scenes/headless_match.h"

namespace tavlo {

// Loaded once per program: every benchmark reads the same content.
std::shared_ptr<const Content> ShippedContent();

// The training level (seed 1, 1/30 s frames) stepped to the start of play; null, with the
// benchmark skipped and the reason given, when it does not start.
std::unique_ptr<HeadlessMatch> TrainingInPlay(benchmark::State& state,
                                              bool computerOpponent = true);

// The match's scene drawn at state.range(0) x state.range(1) pixels.
class BenchFrame {
 public:
  BenchFrame(Scene& scene, const benchmark::State& state);
  platform::FramePresenter presenter;
  int width;
  int height;
  // Rasterizes `list` at this size with the presenter's clear colour; whether it drew.
  bool Render(gfx::FrameRenderer& renderer, gfx::DrawList& list) const;
};

}  // namespace tavlo
