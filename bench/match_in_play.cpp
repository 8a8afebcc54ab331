/*
 * Brings the training match to the start of play and draws its scene for the frame benchmarks. A
 * benchmark first gets its match here, then builds a BenchFrame on that match's scene and renders
 * draw lists through it.
 */
#include "match_in_play.h"

#include <string>

#include "content/content_loader.h"

namespace tavlo {

std::shared_ptr<const Content> ShippedContent() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

std::unique_ptr<HeadlessMatch> TrainingInPlay(benchmark::State& state, bool computerOpponent) {
  auto opened =
      HeadlessMatch::Open(ShippedContent(), "training_open", 1, 1.0 / 30.0, computerOpponent);
  // WaitForPlay is reached only when opening succeeded; either failure ends in the same skip.
  if (!opened || !(*opened)->WaitForPlay()) {
    state.SkipWithError("the training level did not start");
    return nullptr;
  }
  return std::move(opened.value());
}

BenchFrame::BenchFrame(Scene& scene, const benchmark::State& state)
    : presenter(scene),
      width(static_cast<int>(state.range(0))),
      height(static_cast<int>(state.range(1))) {
  // Uses the size Render passes on, so the presenter's screen and the raster agree.
  presenter.screen() = {width, height};
}

bool BenchFrame::Render(gfx::FrameRenderer& renderer, gfx::DrawList& list) const {
  return renderer.Render(list, width, height, presenter.clearColor);
}

}  // namespace tavlo
