// Engine frame costs: a scene of many updating components, and many waiting routines.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

// A single multiply and add is all the component does itself, so its own work stays small.
struct Spin : Component {
  float angle = 0;
  void Update() override { angle += 10.0f * time().deltaTime; }
};

// Holds no state and has no update of its own; it is there for StartRoutine to be called on.
struct Host : Component {};

void BM_FrameOf1000UpdatingNodes(benchmark::State& state) {
  Scene scene;
  scene.drawEnabled = false;
  Node* root = scene.CreateNode("root");
  for (int i = 0; i < 1000; ++i) root->AddChild("n" + std::to_string(i))->AddComponent<Spin>();
  // One step runs untimed, so work done only on the first frame stays out of the figure.
  scene.Step(1.0 / 30);
  for (auto _ : state) scene.Step(1.0 / 30);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000UpdatingNodes);

// The loop never finishes, so the same 1,000 routines are still waiting at every timed step and
// none is started again.
Routine Forever() {
  for (;;) co_await NextFrame{};
}

void BM_Resume1000WaitingRoutines(benchmark::State& state) {
  Scene scene;
  scene.drawEnabled = false;
  auto& host = scene.CreateNode("host")->AddComponent<Host>();
  for (int i = 0; i < 1000; ++i) host.StartRoutine(Forever());
  for (auto _ : state) scene.Step(1.0 / 30);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Resume1000WaitingRoutines);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
