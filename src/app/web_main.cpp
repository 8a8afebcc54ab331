// The web entry point: the scene and its browser backend, living as long as the page.
#include "app/web_demo_scene.h"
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
  tavlo::DemoClick click;

  void Start() {
    scene.log().AddSink(&console);
#ifdef TAVLO_WEB_TEST_HOOK
    scene.log().AddSink(&testHook);
#endif
    platform.audio().SetRender([this](float* out, int frames) { click.Render(out, frames); },
                               tavlo::DemoClick::kSampleRate);
    tavlo::RegisterWebDemoScene(scene, platform.frame(), click);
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
