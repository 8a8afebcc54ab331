// A frame of the main menu as a phone shows it (720 x 1280): the scene's step, the draw
// list and the raster, with the ring of modes being flung back and forth, and with nothing
// moving. Real fonts and the shipped texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/content_loader.h"
#include "content/text_asset.h"
#include "engine/core/back_key.h"
#include "engine/core/node.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "engine/platform/frame_presenter.h"
#include "engine/store/memory_store.h"
#include "engine/text/native_text_engine.h"
#include "engine/ui/canvas.h"
#include "match/flow/tavlo_photon_manager.h"
#include "menus/main_menu_selector.h"
#include "menus/menu_flow_controller.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/persistent_objects.h"

namespace tavlo {
namespace {

std::shared_ptr<const Content> Shipped() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

const TextAsset& Texts() {
  static const TextAsset table = [] {
    auto read = ReadTextAsset(std::string(TAVLO_SOURCE_DIR) + "/assets/text/strings.tsv");
    return read.ok() ? read.value() : TextAsset{};
  }();
  return table;
}

// The menu scene over a store that has seen a first start, on the main menu at rest.
class MenuFrame {
 public:
  explicit MenuFrame(MemoryStore& s) : store(s) {
    scene.SetService<SettingsStore>(&store);
    scene.SetService<DeviceServices>(&device);
    scene.SetService<BackKey>(&backKey);
    if (auto created = text::NativeTextEngine::Create(); created.ok()) {
      fonts = std::move(created.value());
      scene.SetService<text::TextEngine>(fonts.get());
    }
    presenter = std::make_unique<platform::FramePresenter>(scene);
    presenter->screen() = {720, 1280};
    scene.random().Seed(5, 6);
    objects = CreatePersistentObjects(scene, Shipped(), &Texts());
    RegisterMatchScenes(scene);
    scene.RegisterScene(kMenuSceneName, [](Scene& sc) { BuildMenuScene(sc, {}); });
    scene.LoadSceneNow(kMenuSceneName);
    runner.StepUntil(
        [] {
          return MenuFlowController::Instance() &&
                 !MenuFlowController::Instance()->IsTransitionning();
        },
        120);
    Frame(30 * 6);  // past the front card's breathing: the menu at rest
  }
  ~MenuFrame() { presenter.reset(); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runner.Step();
      presenter->Draw();
    }
  }
  bool Ready() const {
    return fonts && MenuFlowController::Instance() &&
           MenuFlowController::Instance()->CurrentSubMenu() == SubMenu::MainMenu;
  }
  Vec2 RingPoint() const {
    Node* ring = scene.FindNode("Menu")->Find("View/Screens/MainMenu/Ring");
    return ring->GetComponentInParent<ui::Canvas>()->NodeToScreen(*ring).Apply({0, 0});
  }

  MemoryStore& store;
  HeadlessDeviceServices device;
  BackKey backKey;
  std::unique_ptr<text::NativeTextEngine> fonts;
  Scene scene;
  Runner runner{scene};
  std::unique_ptr<platform::FramePresenter> presenter;
  PersistentObjects objects;
};

std::unique_ptr<MenuFrame> OpenMenu(MemoryStore& store, benchmark::State& state) {
  { MenuFrame first(store); }  // the first start's guidance is over
  auto menu = std::make_unique<MenuFrame>(store);
  if (!menu->Ready()) {
    state.SkipWithError("the menu did not open on the main menu with fonts");
    return nullptr;
  }
  return menu;
}

// The ring is dragged a quarter of the way round and let go, one way then the other, over
// and over: every frame of the cycle has the ring moving, under the finger or turning on.
void BM_MenuFrameRingFlung(benchmark::State& state) {
  MemoryStore store;
  auto menu = OpenMenu(store, state);
  if (!menu) return;
  const Vec2 at = menu->RingPoint();
  constexpr int kCycle = 16;  // frames of one fling: down, four moves, up, the turn
  int frame = 0;
  float direction = -1.0f;
  int unchanged = 0;
  for (auto _ : state) {
    const int k = frame++ % kCycle;
    if (k == 0) {
      direction = -direction;
      menu->runner.PointerDown(at);
    } else if (k <= 4) {
      menu->runner.PointerMove({at.x + direction * 40.0f * static_cast<float>(k), at.y});
    } else if (k == 5) {
      menu->runner.PointerUp({at.x + direction * 160.0f, at.y});
    }
    menu->runner.Step();
    if (!menu->presenter->Draw()) ++unchanged;
  }
  state.counters["still frames"] =
      benchmark::Counter(static_cast<double>(unchanged), benchmark::Counter::kAvgIterations);
}

// The main menu with nothing moving (the front card has done breathing): the step finds
// nothing to do and the draw list equals the last one, so nothing is drawn.
void BM_MenuFrameIdle(benchmark::State& state) {
  MemoryStore store;
  auto menu = OpenMenu(store, state);
  if (!menu) return;
  int drawn = 0;
  for (auto _ : state) {
    menu->runner.Step();
    if (menu->presenter->Draw()) ++drawn;
  }
  state.counters["drawn frames"] =
      benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_MenuFrameRingFlung)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameIdle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
