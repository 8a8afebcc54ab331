// The web entry point: the scene, its browser backend and the renderer, living as long as
// the page. It starts the game as the desktop does: the objects that outlive scene
// changes, the scenes, the menus (`?widgets` shows the widget scene).
#include <string>

#include "app/web_content.h"
#include "app/web_online_session.h"
#include "app/web_session.h"
#ifdef TAVLO_WEB_TEST_HOOK
#include "app/web_test_game_hook.h"
#endif
#include "app/widget_demo.h"
#include "content/content.h"
#include "content/game_data_manager.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/core/scene.h"
#include "engine/platform/frame_presenter.h"
#include "engine/platform/web/web_js.h"
#include "engine/platform/web/web_log_sink.h"
#include "engine/platform/web/web_platform.h"
#include "match/flow/game_parameter.h"
#include "match/flow/tavlo_photon_manager.h"
#include "scenes/game_scene.h"
#include "scenes/persistent_objects.h"

namespace {

bool WantsWidgets() {
  return tavlo_web_query_has("widgets") != 0;
}

std::string QueryValue(const char* name) {
  int len = 0;
  return tavlo::web::TakeJsText(tavlo_web_query_value(name, &len), len);
}

// `?level=ID` opens that level at once, as the desktop's --level does.
std::string LevelAsked() {
  return QueryValue("level");
}

struct WebApp {
  tavlo::Scene scene;
  tavlo::web::WebPlatform platform{scene};
  tavlo::platform::FramePresenter presenter{scene};
  tavlo::web::ConsoleSink console;
#ifdef TAVLO_WEB_TEST_HOOK
  tavlo::web::TestHookSink testHook;
#endif
  tavlo::Mixer mixer;
  // Handed to the scene at once and filled once the first frame is on screen: whatever is
  // built before then (the menus, a level opened at once) finds its sounds here later.
  tavlo::SoundBank sounds;
  tavlo::WebContent content;
  tavlo::PersistentObjects objects;

  void Start() {
    scene.log().AddSink(&console);
#ifdef TAVLO_WEB_TEST_HOOK
    scene.log().AddSink(&testHook);
    tavlo::SetTestGameScene(&scene);
    tavlo::SetTestFrame(&presenter.frame());
#endif
    content = tavlo::LoadWebContent(scene.log());
    // The canvas's size is the screen the interface lays out on; a resized canvas is blank
    // and takes the next frame in full.
    platform.OnResize.Add([this](int w, int h) {
      presenter.screen() = {w, h};
      presenter.Invalidate();
    });
    platform.SetFrameSource([this]() -> tavlo::web::WebPlatform::ShownFrame {
      if (!presenter.Draw()) return {};
      return {&presenter.frame(), presenter.changed().y0, presenter.changed().y1};
    });
    platform.OnFirstFrameShown.Add([this] {
      auto bank = tavlo::SoundBank::MakeBuiltIn(mixer.sampleRate());
      if (bank) {
        for (const auto& [name, clip] : bank.value().clips()) sounds.Add(clip);
      } else {
        scene.log().Error("sounds: " + bank.error());
      }
    });
    scene.SetService<tavlo::Mixer>(&mixer);
    scene.SetService<tavlo::SoundBank>(&sounds);
    platform.audio().SetRender(
        [this](float* out, int frames) { mixer.Mix(out, static_cast<size_t>(frames)); },
        mixer.sampleRate());
    platform.Start();

    tavlo::Node* session = scene.CreateNode("WebSession");
    scene.DontDestroyOnLoad(session);
    session->AddComponent<tavlo::WebSession>().sounds = [this](std::string_view name) {
      return sounds.Get(name);
    };
    if (WantsWidgets() || !content.content.ok()) {
      if (!content.content.ok()) scene.log().Error("the game cannot start: its content has errors");
      tavlo::RegisterWidgetDemo(scene);
      scene.LoadSceneNow("scn_widgets");
      return;
    }
    objects = tavlo::CreatePersistentObjects(scene, content.content.content,
                                             content.strings ? &*content.strings : nullptr);
    tavlo::RegisterMatchScenes(scene);
    // `?twoplayers`: two players at one tablet, black from the top edge, on the level
    // asked for or the training level. A level asked for opens at once and the menus come
    // after it, as after any match (opening them first would reset the match asked for).
    // `?online=friend|quick` or `?join=CODE`: a match with a player elsewhere, through the
    // game server that served this page.
    auto& online = session->AddComponent<tavlo::WebOnlineSession>();
    online.content = content.content.content;
    online.parameter = objects.parameter;
    online.launcher = objects.launcher;
    scene.SetService<tavlo::OnlineRooms>(&online);
    const std::string join = QueryValue("join");
    const std::string mode = QueryValue("online");
    if (!join.empty() || !mode.empty()) {
      // A friend's link goes straight to the match (no menus, no first-start tutorial in
      // between); the menus come after it, as after any match.
      online.Begin(join.empty() ? mode : "join", join);
      return;
    }
    const bool twoPlayers = tavlo_web_query_has("twoplayers") != 0;
    const std::string asked = LevelAsked();
    if (asked.empty() && !twoPlayers) {
      scene.LoadSceneNow("scn_menu");
      return;
    }
    const tavlo::LevelData* level = asked.empty() ? content.content.content->trainingLevel
                                                  : content.content.content->FindLevel(asked);
    if (!level) {
      scene.log().Error("the page asks for level \"" + asked + "\", which the content lacks");
      return;
    }
    objects.parameter->LevelData = level;
    objects.parameter->IsStoryMode = false;
    objects.parameter->TwoPlayers = twoPlayers;
    objects.launcher->StartOfflineMode();
  }
};

}  // namespace

int main() {
  // The page owns the game until it is closed; main returns and the browser keeps
  // calling the frame loop.
  auto* app = new WebApp();
  app->Start();
  return 0;
}
