// A whole match in the real game scene, headless at 30 frames per second with drawing
// off, with scripted orders on both sides: how many times faster than real time it runs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/content_loader.h"
#include "scenes/headless_match.h"

namespace tavlo {
namespace {

std::shared_ptr<const Content> Shipped() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

// Three rounds of the training level: both sides push pawns and knights about, then a
// quick mate by white, one by black, one by white.
std::vector<ScriptedOrder> Script() {
  std::vector<ScriptedOrder> s;
  auto skirmish = [&] {
    for (int x = 0; x < 8; ++x) {
      s.push_back({0.2, "Pawn" + std::to_string(x) + "white", x, 2});
      s.push_back({0.1, "Pawn" + std::to_string(x) + "black", x, 5});
    }
    s.push_back({0.5, "Knight0white", 2, 2});
    s.push_back({0.1, "Knight1black", 5, 5});
    s.push_back({3.0, "Knight0white", 1, 0});
    s.push_back({0.1, "Knight1black", 6, 7});
  };
  auto whiteMates = [&] {
    s.push_back({3.0, "Pawn4white", 4, 3});
    s.push_back({3.5, "Queen0white", 7, 4});
    s.push_back({8.0, "Queen0white", 5, 6});
    s.push_back({8.0, "Queen0white", 4, 7});
  };
  skirmish();
  whiteMates();
  skirmish();
  s.push_back({3.0, "Pawn4black", 4, 4});
  s.push_back({1.5, "Queen0black", 7, 3});
  s.push_back({4.5, "Queen0black", 5, 1});
  s.push_back({1.5, "Queen0black", 4, 0});
  skirmish();
  whiteMates();
  return s;
}

void BM_WholeMatchHeadless(benchmark::State& state) {
  const std::vector<ScriptedOrder> script = Script();
  double simulated = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    auto opened = HeadlessMatch::Open(Shipped(), "training_open", 1);
    if (!opened) {
      state.SkipWithError(opened.error().c_str());
      return;
    }
    HeadlessMatch& m = *opened.value();
    const bool scripted = m.PlayScript(script);
    const bool ended = m.RunToEnd(600.0);
    if (!scripted || !ended) {
      state.SkipWithError("the scripted match did not play to its end");
      return;
    }
    frames += m.scene().time().frameCount;
    simulated += m.scene().time().unscaledTime;
  }
  state.counters["match_seconds"] =
      benchmark::Counter(simulated / static_cast<double>(state.iterations()));
  // Seconds of game per second of wall time: the factor over real time.
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeMatchHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
