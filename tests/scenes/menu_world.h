#pragma once
// A headless run of the menu scene as a player meets it: the objects that outlive scene
// changes over the shipped content and text table, a settings store (shared between runs
// to play a restart), a fixed frame time, the back key, a mixer to tell what plays, and
// taps and drags on nodes found by their path in the scene.
#include <functional>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/core/back_key.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "engine/store/memory_store.h"
#include "engine/ui/screen.h"
#include "menus/menu_flow_controller.h"
#include "profile/result_holder.h"
#include "scenes/menu_scene.h"
#include "scenes/persistent_objects.h"
#include "support/fake_text_engine.h"

namespace tavlo::testing {

std::shared_ptr<const Content> ShippedMenuContent();

class MenuWorld {
 public:
  // The menu as it ships, except that a first login opens on the main menu's guidance
  // rather than the beginner tutorial, so that screens can be tested from a fresh store.
  static MenuSceneOptions GuidedFirstLogin() {
    MenuSceneOptions o;
    o.firstLoginTutorial = false;
    return o;
  }
  // `content`: the shipped content unless given.
  explicit MenuWorld(MemoryStore* sharedStore = nullptr,
                     MenuSceneOptions options = GuidedFirstLogin(),
                     std::shared_ptr<const Content> content = nullptr);
  ~MenuWorld();

  MemoryStore ownStore;
  MemoryStore& store;
  HeadlessDeviceServices device;
  BackKey backKey;
  Mixer mixer;
  SoundBank sounds;  // short clips under the built-in names
  FakeTextEngine text;
  ui::Screen screen;
  Scene scene;
  Runner runner{scene};
  PersistentObjects objects;

  // Loads the menu scene and steps until its first screen has finished coming in.
  void Start();
  MenuFlowController& nav() const { return *MenuFlowController::Instance(); }
  // Steps until no screen is changing; false if that never happens.
  bool Settle(int maxFrames = 60);
  // A node of the menu by its path under the canvas root ("View/TopBar/MenuButton").
  Node* At(const std::string& path) const;
  // The centre of a node on the screen, in pixels.
  Vec2 ScreenPoint(const Node& node) const;
  void Tap(const std::string& path);
  void TapNode(const Node& node);
  void PressBack();
  // A horizontal drag of `dx` pixels at `at`, in moves that each pass the drag threshold.
  void DragBy(Vec2 at, float dx, int moves = 4);
  // Plays a frame of the training match and comes back, as a finished match does; `fill`
  // writes the match's result into the record the match made.
  void ReturnFromMatch(const std::function<void(ResultHolder&)>& fill = nullptr);
  bool Shown(const std::string& path) const;
};

}  // namespace tavlo::testing
