// The web entry point: the scene and its browser backend, living as long as the page.
#include <optional>

#include "app/web_content.h"
#include "app/web_demo_scene.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/core/scene.h"
#include "engine/platform/web/web_log_sink.h"
#include "engine/platform/web/web_platform.h"

namespace {

struct WebApp {
  tavlo::Scene scene;
  tavlo::web::WebPlatform platform{scene};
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
    tavlo::RegisterWebDemoScene(scene, platform.frame(), [this](std::string_view name) {
      return sounds ? sounds->Get(name) : tavlo::AudioClipPtr();
    });
    platform.Start();
    scene.LoadSceneNow("scn_webdemo");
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
