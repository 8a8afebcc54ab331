// The web entry point: the scene, its browser backend and the renderer, living as long as
// the page. Until the match screens land it shows the widget demo, as the desktop does.
#include <optional>

#include "app/web_content.h"
#include "app/web_session.h"
#include "app/widget_demo.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/core/scene.h"
#include "engine/platform/frame_presenter.h"
#include "engine/platform/web/web_log_sink.h"
#include "engine/platform/web/web_platform.h"

namespace {

struct WebApp {
  tavlo::Scene scene;
  tavlo::web::WebPlatform platform{scene};
  tavlo::platform::FramePresenter presenter{scene};
  tavlo::web::ConsoleSink console;
#ifdef TAVLO_WEB_TEST_HOOK
  tavlo::web::TestHookSink testHook;
#endif
  tavlo::Mixer mixer;
  std::optional<tavlo::SoundBank> sounds;  // rendered once the first frame is on screen
  tavlo::WebContent content;

  void Start() {
    scene.log().AddSink(&console);
#ifdef TAVLO_WEB_TEST_HOOK
    scene.log().AddSink(&testHook);
#endif
    content = tavlo::LoadWebContent(scene.log());
    // The canvas's size is the screen the interface lays out on; a resized canvas is blank
    // and takes the next frame in full.
    platform.OnResize.Add([this](int w, int h) {
      presenter.screen() = {w, h};
      presenter.Invalidate();
    });
    platform.SetFrameSource([this]() -> const tavlo::gfx::ImageRGBA* {
      return presenter.Draw() ? &presenter.frame() : nullptr;
    });
    platform.OnFirstFrameShown.Add([this] {
      auto bank = tavlo::SoundBank::MakeBuiltIn(mixer.sampleRate());
      if (bank) {
        sounds = std::move(bank.value());
      } else {
        scene.log().Error("sounds: " + bank.error());
      }
    });
    scene.SetService<tavlo::Mixer>(&mixer);
    platform.audio().SetRender(
        [this](float* out, int frames) { mixer.Mix(out, static_cast<size_t>(frames)); },
        mixer.sampleRate());
    platform.Start();

    tavlo::Node* session = scene.CreateNode("WebSession");
    scene.DontDestroyOnLoad(session);
    session->AddComponent<tavlo::WebSession>().sounds = [this](std::string_view name) {
      return sounds ? sounds->Get(name) : tavlo::AudioClipPtr();
    };
    tavlo::RegisterWidgetDemo(scene);
    scene.LoadSceneNow("scn_widgets");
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
