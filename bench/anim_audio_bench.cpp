// Presentation costs: mixing a second of sound with many voices, and one frame of many
// running tweens.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

// 16 voices (two music loops and fourteen effects, all looping so none ends), mixed in
// device-sized blocks of 1024 frames; one iteration is one second of audio.
void BM_MixOneSecondOf16Voices(benchmark::State& state) {
  auto bank = SoundBank::MakeBuiltIn(Mixer::kDefaultSampleRate);
  Mixer mixer;
  std::vector<AudioClipPtr> clips;
  for (auto& [name, clip] : bank.value().clips()) clips.push_back(clip);
  for (int i = 0; i < 16; ++i)
    mixer.Play(clips[static_cast<size_t>(i) % clips.size()],
               i < 2 ? AudioBus::Music : AudioBus::Effects, {.volume = 0.5f, .loop = true});
  std::vector<float> block(1024 * 2);
  for (auto _ : state) {
    for (int done = 0; done < Mixer::kDefaultSampleRate; done += 1024) {
      mixer.Mix(block.data(), 1024);
      benchmark::DoNotOptimize(block.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * Mixer::kDefaultSampleRate);
}
BENCHMARK(BM_MixOneSecondOf16Voices)->Unit(benchmark::kMillisecond);

// One frame of 1,000 running tweens (moves, scales, turns, mixed easings) on 1,000 nodes;
// the tweens are long enough that none ends while measured.
void BM_FrameOf1000Tweens(benchmark::State& state) {
  Scene scene;
  scene.drawEnabled = false;
  TweenRunner& tweens = TweenRunner::Of(scene);
  Node* root = scene.CreateNode("root");
  const Ease eases[] = {Ease::Linear,  Ease::OutQuad,   Ease::InOutCubic,
                        Ease::OutBack, Ease::OutBounce, Ease::OutElastic};
  for (int i = 0; i < 1000; ++i) {
    Node* n = root->AddChild("n" + std::to_string(i));
    const Ease e = eases[i % 6];
    switch (i % 3) {
      case 0:
        tweens.Move(*n, {100, 50, 0}, 1e6f, e);
        break;
      case 1:
        tweens.Scale(*n, {2, 2, 1}, 1e6f, e);
        break;
      default:
        tweens.Rotate(*n, 360, 1e6f, e);
    }
  }
  scene.Step(1.0 / 30);
  for (auto _ : state) scene.Step(1.0 / 30);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
