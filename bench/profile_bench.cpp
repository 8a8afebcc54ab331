// Cost of the profile's stored form and of text lookups, the two things the menus do
// most: every save writes the whole profile; every label passes through Localize.
#include <benchmark/benchmark.h>

#include "content/localize.h"
#include "content/string_database.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "profile/profile_json.h"

namespace tavlo {
namespace {

// The sizes are fixed, 40 inventory entries and 60 level entries, so each run works on the same
// profile and its timings can be compared with earlier ones.
UserProfile BigProfile() {
  UserProfile p(false);
  p.DisplayName = "Guest123456";
  p.xp = 12345;
  for (int i = 0; i < 40; ++i) p.Inventory.push_back("item_" + std::to_string(i));
  for (int i = 0; i < 60; ++i) p.LevelAttempt["level_" + std::to_string(i)] = i;
  p.ratingHistory = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  return p;
}

void BM_SerializeProfile(benchmark::State& state) {
  // Built once ahead of the loop, so that filling the containers stays out of the measured time.
  UserProfile p = BigProfile();
  for (auto _ : state) benchmark::DoNotOptimize(SerializeProfile(p));
}
BENCHMARK(BM_SerializeProfile);

void BM_DeserializeProfile(benchmark::State& state) {
  UserProfile p = BigProfile();
  // The reader gets text made by SerializeProfile, so this measures the path of a well-formed
  // profile, not that of rejected input.
  std::string text = SerializeProfile(p);
  for (auto _ : state) benchmark::DoNotOptimize(DeserializeProfile(text, nullptr));
  // Iterations times text length lets the library report bytes per second: 1000 passes over a
  // 2000-byte text count as 2,000,000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DeserializeProfile);

void BM_LocalizeWithArgument(benchmark::State& state) {
  Scene scene;
  MemoryStore store;
  scene.SetService<SettingsStore>(&store);
  store.SetInt("language", 5);
  {
    // The batch lives only in this inner scope, so it has ended before the timed loop makes its
    // first lookup.
    Scene::BuildBatch batch(scene);
    auto& db = scene.CreateNode("strings")->AddComponent<StringDatabase>();
    auto table = ReadTextAsset(std::string(TAVLO_SOURCE_DIR) + "/assets/text/strings.tsv");
    if (table) db._stringsFile = table.value();
  }
  for (auto _ : state) benchmark::DoNotOptimize(Localize("txt_lvlnbr", {7}));
}
BENCHMARK(BM_LocalizeWithArgument);

}  // namespace
}  // namespace tavlo
BENCHMARK_MAIN();
