// Text layout costs: a button label laid out every frame (from the cache), the same label
// when it must be laid out again, and a wrapped paragraph.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/text/native_text_engine.h"

namespace tavlo::text {
namespace {

NativeTextEngine& Engine() {
  static std::unique_ptr<NativeTextEngine> engine = [] {
    auto created = NativeTextEngine::Create();
    if (!created) {
      std::fprintf(stderr, "%s\n", created.error().c_str());
      std::exit(1);
    }
    return std::move(created.value());
  }();
  return *engine;
}

constexpr const char* kLabel = "Play ranked";
constexpr Vec2 kButton{220, 64};
constexpr const char* kParagraph =
    "Each side moves any ready piece at any moment. Pieces travel at their own speed, "
    "capture when they arrive or run into an enemy, and then wait out a cooldown before "
    "they may move again. Plan ahead: a fast knight can strike before a slow rook returns.";

TextStyle LabelStyle() {
  TextStyle style;
  style.size = 30;
  style.bold = true;
  style.shrinkToFit = true;
  style.wrap = false;
  return style;
}

void BM_ButtonLabelCached(benchmark::State& state) {
  NativeTextEngine& engine = Engine();
  const TextStyle style = LabelStyle();
  engine.Layout(kLabel, kButton, style);
  for (auto _ : state) benchmark::DoNotOptimize(engine.Layout(kLabel, kButton, style));
}
BENCHMARK(BM_ButtonLabelCached);

// A layout-cache miss (a new box size) with the shaped text and glyphs still cached.
void BM_ButtonLabelNewBox(benchmark::State& state) {
  NativeTextEngine& engine = Engine();
  const TextStyle style = LabelStyle();
  // More distinct widths than the layout cache holds, so every call misses it.
  float width = 200;
  for (auto _ : state) {
    width = width >= 264 ? 200 : width + 1.0f / 64.0f;
    benchmark::DoNotOptimize(engine.Layout(kLabel, {width, kButton.y}, style));
  }
}
BENCHMARK(BM_ButtonLabelNewBox);

// Nothing cached: decode, shape, break, rasterize every glyph.
void BM_ButtonLabelCold(benchmark::State& state) {
  NativeTextEngine& engine = Engine();
  const TextStyle style = LabelStyle();
  for (auto _ : state) {
    engine.ClearCaches();
    benchmark::DoNotOptimize(engine.Layout(kLabel, kButton, style));
  }
}
BENCHMARK(BM_ButtonLabelCold);

void BM_ParagraphWrapped(benchmark::State& state) {
  NativeTextEngine& engine = Engine();
  TextStyle style;
  style.size = 22;
  style.hAlign = HAlign::Left;
  const bool cold = state.range(0) != 0;
  for (auto _ : state) {
    if (cold) engine.ClearCaches();
    benchmark::DoNotOptimize(engine.Layout(kParagraph, {400, 600}, style));
  }
}
BENCHMARK(BM_ParagraphWrapped)->Arg(0)->Arg(1)->ArgNames({"cold"});

void BM_ArabicParagraphCold(benchmark::State& state) {
  NativeTextEngine& engine = Engine();
  TextStyle style;
  style.size = 22;
  style.hAlign = HAlign::Right;
  const char* text =
      "حرّك أي قطعة جاهزة في أي لحظة، وكل قطعة تسير بسرعتها الخاصة ثم تنتظر "
      "قليلاً قبل أن تتحرك من جديد.";
  for (auto _ : state) {
    engine.ClearCaches();
    benchmark::DoNotOptimize(engine.Layout(text, {300, 600}, style));
  }
}
BENCHMARK(BM_ArabicParagraphCold);

}  // namespace
}  // namespace tavlo::text
BENCHMARK_MAIN();
