// tavlo_desktop: the game in a desktop window. Until the match screens land it shows the
// widget demo scene.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "app/widget_demo.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/text/native_text_engine.h"

namespace {

int Usage(FILE* out) {
  std::fprintf(out,
               "usage: tavlo_desktop [--data DIR] [--size WxH] [--seconds S [--screenshot FILE]]\n"
               "  --size WxH        window size in screen points (default 720x1280)\n"
               "  --seconds S       close by itself after S seconds\n"
               "  --screenshot FILE with --seconds: write the last frame as PNG\n");
  return out == stderr ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::string dataDir = tavlo::TakeDataDir(args, error);
  if (!error.empty()) {
    std::fprintf(stderr, "tavlo: %s\n", error.c_str());
    return 2;
  }
  tavlo::platform::WindowOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--help" || a == "-h") return Usage(stdout);
    if (a == "--size" && hasValue) {
      int w = 0, h = 0;
      if (std::sscanf(args[++i].c_str(), "%dx%d", &w, &h) != 2 || w < 90 || h < 160 || w > 8192 ||
          h > 8192) {
        std::fprintf(stderr,
                     "tavlo: --size wants WIDTHxHEIGHT between 90x160 and 8192x8192, not %s\n",
                     args[i].c_str());
        return 2;
      }
      options.width = w;
      options.height = h;
    } else if (a == "--seconds" && hasValue) {
      char* end = nullptr;
      options.quitAfterSeconds = std::strtod(args[++i].c_str(), &end);
      if (!end || *end || options.quitAfterSeconds <= 0.0) {
        std::fprintf(stderr, "tavlo: --seconds wants a positive number, not %s\n", args[i].c_str());
        return 2;
      }
    } else if (a == "--screenshot" && hasValue) {
      options.screenshotPath = args[++i];
    } else {
      std::fprintf(stderr, "tavlo: unknown option %s\n", a.c_str());
      return Usage(stderr);
    }
  }
  if (!options.screenshotPath.empty() && options.quitAfterSeconds <= 0.0) {
    std::fprintf(stderr,
                 "tavlo: --screenshot needs --seconds (the frame written is the last one)\n");
    return 2;
  }

  tavlo::Scene scene;
  tavlo::StderrSink sink;
  scene.log().AddSink(&sink);
  auto window = tavlo::platform::SdlWindow::Open(scene, options);
  if (!window.ok()) {
    std::fprintf(
        stderr,
        "tavlo: %s.\n"
        "The game needs a graphical desktop. Without one you can:\n"
        "  - run it in a virtual display:  xvfb-run -s '-screen 0 720x1280x24' ./tavlo play\n"
        "  - render the demo to a picture: ./tavlo tool demo-shot --out demo.png\n"
        "  - run the headless demo:        ./tavlo tool demo\n",
        window.error().c_str());
    return 1;
  }
  (void)dataDir;  // the profile store arrives with the profile layer
  tavlo::text::NativeTextOptions textOptions;
  textOptions.log = &scene.log();
  auto textEngine = tavlo::text::NativeTextEngine::Create(textOptions);
  if (textEngine.ok())
    scene.SetService<tavlo::text::TextEngine>(textEngine.value().get());
  else
    scene.log().Warning("no text will be shown: " + textEngine.error());
  tavlo::RegisterWidgetDemo(scene);
  scene.LoadSceneNow("scn_widgets");
  return (*window)->Run();
}
