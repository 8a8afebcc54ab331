/*
 * Runs the menu scene headlessly for tests. The constructor hands the scene its services, builds
 * the persistent objects and registers the scenes but loads none, so Start has to come before any
 * lookup or tap. Nodes are then found by path under the "Menu" root, turned into screen points and
 * pressed through the runner.
 */
#include "scenes/menu_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/content_loader.h"
#include "content/text_asset.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "match/flow/game_parameter.h"
#include "match/flow/tavlo_photon_manager.h"
#include "scenes/game_scene.h"

namespace tavlo::testing {

std::shared_ptr<const Content> ShippedMenuContent() {
  static std::shared_ptr<const Content> content = [] {
    ContentLoad load = LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content");
    EXPECT_TRUE(load.ok());
    return load.content;
  }();
  return content;
}

namespace {

// The static outlives every world, which matters because the persistent objects are given its
// address. A failed read still yields a valid, empty table.
const TextAsset& ShippedTable() {
  static const TextAsset table = [] {
    auto read = ReadTextAsset(std::string(TAVLO_SOURCE_DIR) + "/assets/text/strings.tsv");
    EXPECT_TRUE(read.ok());
    return read.ok() ? read.value() : TextAsset{};
  }();
  return table;
}

}  // namespace

MenuWorld::MenuWorld(MemoryStore* sharedStore, MenuSceneOptions options,
                     std::shared_ptr<const Content> content)
    : store(sharedStore ? *sharedStore : ownStore) {
  // The scene gets addresses of members declared before it, so they are destroyed after it. A
  // shared store belongs to the caller and must outlive this world.
  scene.SetService<SettingsStore>(&store);
  scene.SetService<DeviceServices>(&device);
  scene.SetService<BackKey>(&backKey);
  scene.SetService<Mixer>(&mixer);
  for (std::string_view name : {sounds::kMusicMain, sounds::kMusicMap, sounds::kButton}) {
    auto clip = AudioClip::Create(std::string(name), 8000, 1, std::vector<float>(800, 0.1f));
    if (clip.ok()) sounds.Add(clip.value());
  }
  scene.SetService<SoundBank>(&sounds);
  scene.SetService<text::TextEngine>(&text);
  scene.SetService<ui::Screen>(&screen);
  scene.random().Seed(11, 12);
  objects = CreatePersistentObjects(
      scene, std::const_pointer_cast<Content>(content ? content : ShippedMenuContent()),
      &ShippedTable());
  RegisterMatchScenes(scene);
  // `options` is copied because the builder runs again at each menu load, after the constructor
  // has returned.
  scene.RegisterScene(kMenuSceneName, [options](Scene& s) { BuildMenuScene(s, options); });
}

MenuWorld::~MenuWorld() = default;

void MenuWorld::Start() {
  scene.LoadSceneNow(kMenuSceneName);
  runner.Step();
  Settle();
}

bool MenuWorld::Settle(int maxFrames) {
  // The instance is tested first because nav() dereferences it.
  return runner.StepUntil(
      [&] { return MenuFlowController::Instance() && !nav().IsTransitionning(); }, maxFrames);
}

Node* MenuWorld::At(const std::string& path) const {
  Node* root = scene.FindNode("Menu");
  return root ? root->Find(path) : nullptr;
}

Vec2 MenuWorld::ScreenPoint(const Node& node) const {
  const ui::Canvas* canvas = node.GetComponentInParent<ui::Canvas>();
  EXPECT_NE(canvas, nullptr) << node.name;
  if (!canvas) return {};
  return canvas->NodeToScreen(node).Apply({0.0f, 0.0f});
}

void MenuWorld::TapNode(const Node& node) {
  runner.Tap(ScreenPoint(node));
}

void MenuWorld::Tap(const std::string& path) {
  Node* n = At(path);
  // ASSERT_NE returns from this function only; the calling test goes on.
  ASSERT_NE(n, nullptr) << path;
  TapNode(*n);
}

void MenuWorld::PressBack() {
  backKey.Release(scene.time());
  runner.Step();
}

void MenuWorld::DragBy(Vec2 at, float dx, int moves) {
  // Movement before a drag begins is no drag: every move passes the 10 pixel threshold.
  moves = std::clamp(static_cast<int>(std::fabs(dx) / 11.0f), 1, std::max(moves, 1));
  // With dx = -40 and moves = 4, 40 / 11 truncates to 3, giving three moves of about 13.3 pixels.
  runner.PointerDown(at);
  runner.Step();
  for (int i = 1; i <= moves; ++i) {
    runner.PointerMove({at.x + dx * static_cast<float>(i) / static_cast<float>(moves), at.y});
    runner.Step();
  }
  runner.PointerUp({at.x + dx, at.y});
  runner.Step();
}

void MenuWorld::ReturnFromMatch(const std::function<void(ResultHolder&)>& fill) {
  if (!objects.parameter->LevelData)
    objects.parameter->LevelData = ShippedMenuContent()->trainingLevel;
  scene.LoadSceneNow(kGameSceneName);
  runner.Step();
  // `fill` needs the record to exist after one frame, and writes it before the menu is built.
  if (fill) fill(*scene.FindObjectOfType<ResultHolder>(true));
  scene.LoadSceneNow(kMenuSceneName);
  runner.Step();
  Settle();
}

// A missing node also reads as not shown, so a false result does not prove that the path exists.
bool MenuWorld::Shown(const std::string& path) const {
  Node* n = At(path);
  return n && n->activeInHierarchy();
}

}  // namespace tavlo::testing
