// A frame of the story map while the player flings it, as a phone shows it: the scene's
// step (the fling moving the map) and the frame drawn, at the page's frame sizes (a 3x
// phone under budgets of 1280 x 720 and of 960 x 540 pixels). The map is the shipped
// story at the second chapter, with its 25 nodes and both chapters in the scroll area.
#include <benchmark/benchmark.h>

#include <string>

#include "content/content_loader.h"
#include "content/text_asset.h"
#include "engine/audio/mixer.h"
#include "engine/core/back_key.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "engine/platform/frame_presenter.h"
#include "engine/store/memory_store.h"
#include "engine/text/native_text_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "match/flow/tavlo_photon_manager.h"
#include "menus/menu_flow_controller.h"
#include "menus/story/story_mode_controller.h"
#include "profile/user_data_manager.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/persistent_objects.h"

namespace tavlo {
namespace {

void BM_StoryMapFlungFrame(benchmark::State& state) {
  auto load = LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content");
  auto table = ReadTextAsset(std::string(TAVLO_SOURCE_DIR) + "/assets/text/strings.tsv");
  auto engine = text::NativeTextEngine::Create();
  if (!load.ok() || !table.ok() || !engine.ok()) {
    state.SkipWithError("the content, the text table or the fonts did not load");
    return;
  }
  MemoryStore store;
  Scene scene;
  Runner runner{scene};
  scene.SetService<SettingsStore>(&store);
  scene.SetService<text::TextEngine>(engine.value().get());
  HeadlessDeviceServices device;
  BackKey backKey;
  Mixer mixer;
  scene.SetService<DeviceServices>(&device);
  scene.SetService<BackKey>(&backKey);
  scene.SetService<Mixer>(&mixer);
  platform::FramePresenter presenter(scene);
  presenter.screen().width = static_cast<int>(state.range(0));
  presenter.screen().height = static_cast<int>(state.range(1));
  scene.random().Seed(3, 4);
  // The objects that outlive scene loads (the catalogue, the profile service, ...).
  [[maybe_unused]] PersistentObjects objects =
      CreatePersistentObjects(scene, load.content, &table.value());
  RegisterMatchScenes(scene);
  // A returning player's menu: the first start would open the beginner tutorial instead.
  scene.RegisterScene(kMenuSceneName, [](Scene& s) {
    MenuSceneOptions options;
    options.firstLoginTutorial = false;
    BuildMenuScene(s, options);
  });
  scene.LoadSceneNow(kMenuSceneName);
  runner.StepUntil([] { return MenuFlowController::Instance() != nullptr; }, 30);
  runner.StepSeconds(1.0);
  UserDataManager::Instance()->Profile()->CurrentLevel = 12;
  MenuFlowController::Instance()->GoToSubMenu(SubMenu::StoryMode);
  runner.StepSeconds(2.0);
  auto* story = scene.FindObjectOfType<StoryModeController>();
  ui::ScrollView* scroll = story ? story->_scrollRect.Get() : nullptr;
  if (!scroll) {
    state.SkipWithError("the story map did not open");
    return;
  }
  presenter.Invalidate();
  presenter.Draw();
  const ui::Canvas* canvas = scroll->node().GetComponentInParent<ui::Canvas>();
  const Vec2 centre = canvas->NodeToScreen(scroll->node()).Apply({0, 0});
  float direction = 1.0f;
  int frame = 0;
  for (auto _ : state) {
    // A quick swipe whenever the map has come to rest or hit an end, up and down in turn.
    if (!scroll->IsDragging() && scroll->velocity().SqrLength() < 100.0f) {
      direction = -direction;
      runner.PointerDown(centre);
      runner.Step();
      for (int i = 1; i <= 3; ++i) {
        runner.PointerMove({centre.x, centre.y + direction * 60.0f * static_cast<float>(i)});
        runner.Step();
      }
      runner.PointerUp({centre.x, centre.y + direction * 180.0f});
    }
    runner.Step();
    benchmark::DoNotOptimize(presenter.Draw());
    ++frame;
  }
  state.SetLabel(std::to_string(frame) + " frames");
}

BENCHMARK(BM_StoryMapFlungFrame)
    ->Args({653, 1412})
    ->Args({489, 1059})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
