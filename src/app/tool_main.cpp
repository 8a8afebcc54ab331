// tavlo_tool: the headless front door: the demo scenes, content and text checks, perft,
// headless play, replay, sounds and the balance simulator, each a subcommand.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_args.h"
#include "app/content_command.h"
#include "app/data_dir.h"
#include "app/demo_scene.h"
#include "app/native_text.h"
#include "app/perft_command.h"
#include "app/play_command.h"
#include "app/replay_command.h"
#include "app/sim_command.h"
#include "app/sounds_tool.h"
#include "app/text_command.h"
#include "app/widget_demo.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/text/native_text_engine.h"
#include "engine/ui/canvas.h"

namespace {

// Prints the command list and answers the exit code that goes with it: 2 on stderr, after a usage
// error, and 0 on stdout, where help was asked for.
int Usage(FILE* out) {
  std::fprintf(
      out,
      "usage: tavlo_tool COMMAND [options]\n"
      "  demo [--seconds S] [--data DIR]   run the headless demo scene\n"
      "  demo-shot --out FILE [--size WxH] [--seconds S] [--popup]\n"
      "                                    render the widget demo headless to a PNG\n"
      "  content check [DIR]               check the content files (default assets/content)\n"
      "  content keys [DIR]                list the text keys the content uses\n"
      "  perft DEPTH [--position FILE] [--divide]\n"
      "                                    count the move sequences of DEPTH moves\n"
      "  play [--level ID] [--seconds S] [--record FILE]\n"
      "                                    run a level headless, print its event log\n"
      "  replay FILE [--content DIR]       play a match record, print its event log\n"
      "  sounds --out DIR [--rate HZ]      write the built-in sounds as WAV files\n"
      "  text check [TABLE] [CONTENT_DIR]  check the text table's languages and arguments\n"
      "  sim [--level ID | --chapter N] [--matches N] [--white TUNING|passive] [--black TUNING]\n"
      "      [--seed S] [--minutes M] [--jobs N] [--json FILE]\n"
      "                                    play whole matches, white played by a tuning\n");
  return out == stderr ? 2 : 0;
}

int RunDemo(std::vector<std::string> args) {
  std::string error;
  // Runs before the option loop because that loop has no branch for --data and would report it as
  // unknown.
  const std::string dataDir = tavlo::TakeDataDir(args, error);
  if (!error.empty()) {
    std::fprintf(stderr, "tavlo: %s\n", error.c_str());
    return 2;
  }
  double seconds = 4.0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--seconds") {
      auto value = tavlo::OptionValue(args, i);
      // A missing value and a malformed one are folded into one Result, so a single branch below
      // prints either message.
      auto parsed = value ? tavlo::ParseSeconds("--seconds", *value)
                          : tavlo::Result<double>::Error(value.error());
      if (!parsed) {
        std::fprintf(stderr, "tavlo: %s\n", parsed.error().c_str());
        return 2;
      }
      seconds = *parsed;
    } else {
      std::fprintf(stderr, "tavlo: unknown option for demo: %s\n", args[i].c_str());
      return 2;
    }
  }
  tavlo::Scene scene;
  tavlo::StderrSink stderrSink;
  // Attached before the scene is registered and loaded, so that what those steps log reaches
  // stderr.
  scene.log().AddSink(&stderrSink);
  tavlo::RegisterDemoScene(scene);
  tavlo::Runner runner(scene);
  scene.LoadSceneNow("scn_demo");
  runner.StepSeconds(seconds);
  std::printf(
      "The headless demo scene (data folder %s); `./tavlo play` opens the game in a window.\n",
      dataDir.c_str());
  for (const auto& line : runner.log().Lines()) std::printf("  %s\n", line.text.c_str());
  std::printf("%lld frames at 30 per second, %zu components.\n",
              static_cast<long long>(scene.time().frameCount), scene.ComponentCount());
  return 0;
}

// Renders the widget scene to an image without a window. The arguments are checked in full before
// the scene is built, so a usage error (2) costs no rendering; a failed screenshot answers 1.
int RunDemoShot(const std::vector<std::string>& args) {
  std::string out;
  int w = 720, h = 1280;
  double seconds = 1.0;
  bool popup = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // Used for --out and --size: given last, they fall through to the unknown-option message. For
    // --seconds a missing value is left to OptionValue, which supplies its own error.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--out" && hasValue) {
      out = args[++i];
    } else if (args[i] == "--size" && hasValue) {
      // Both numbers must be read: 720x1280 gives 2 conversions, while 720 alone gives 1 and is
      // refused. Each side must lie within 1 to 8192.
      if (std::sscanf(args[++i].c_str(), "%dx%d", &w, &h) != 2 || w < 1 || h < 1 || w > 8192 ||
          h > 8192) {
        std::fprintf(stderr, "tavlo: --size wants WIDTHxHEIGHT up to 8192x8192, not %s\n",
                     args[i].c_str());
        return 2;
      }
    } else if (args[i] == "--seconds") {
      auto value = tavlo::OptionValue(args, i);
      auto parsed = value ? tavlo::ParseSeconds("--seconds", *value)
                          : tavlo::Result<double>::Error(value.error());
      if (!parsed) {
        std::fprintf(stderr, "tavlo: %s\n", parsed.error().c_str());
        return 2;
      }
      seconds = *parsed;
    } else if (args[i] == "--popup") {
      popup = true;
    } else {
      std::fprintf(stderr, "tavlo: unknown option for demo-shot: %s\n", args[i].c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "tavlo: demo-shot needs --out FILE.png\n");
    return 2;
  }
  tavlo::Scene scene;
  tavlo::StderrSink sink;
  scene.log().AddSink(&sink);
  // The platform and the text engine are set up before the scene loads, so they are in place when
  // its widgets are built. Locals are destroyed in reverse order, so the scene, declared first,
  // outlives what was built on it.
  tavlo::platform::HeadlessPlatform platform(scene, w, h);
  const auto textEngine = tavlo::InstallNativeText(scene);
  tavlo::RegisterWidgetDemo(scene);
  scene.LoadSceneNow("scn_widgets");
  platform.StepSeconds(seconds);
  // Comes after the timed steps, so the tap meets a scene that has already run. If the play node
  // or the canvas is not found, the picture is taken without the tap and no error is reported.
  if (popup) {
    // Tap the play button as a player would.
    if (tavlo::Node* play = scene.FindNode("play")) {
      if (auto* canvas = scene.FindObjectOfType<tavlo::ui::Canvas>()) {
        platform.runner().Tap(canvas->NodeToScreen(*play).Apply({0, 0}));
        // Lets the scene react to the tap before the picture is taken.
        platform.Step(2);
      }
    }
  }
  if (tavlo::Status st = platform.WriteScreenshot(out); !st.ok()) {
    std::fprintf(stderr, "tavlo: %s\n", st.message().c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d, %d frames drawn)\n", out.c_str(), w, h,
              platform.presenter().framesDrawn());
  return 0;
}

}  // namespace

// Picks the subcommand by its first word and answers that command's exit code. The word is removed
// first, so a handler sees only its own options: sim --jobs 4 reaches RunSim as --jobs and 4.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage(stderr);
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") return Usage(stdout);
  if (command == "demo") return RunDemo(args);
  if (command == "content") return tavlo::RunContentCommand(args);
  if (command == "text") return tavlo::RunTextCommand(args);
  if (command == "perft") return tavlo::RunPerft(args);
  if (command == "replay") return tavlo::RunReplayCommand(args);
  if (command == "play") return tavlo::RunPlayCommand(args);
  if (command == "sounds") return tavlo::RunSoundsTool(args);
  if (command == "sim") return tavlo::RunSim(args);
  if (command == "demo-shot") return RunDemoShot(args);
  // Reached when no name matched: the message comes before the full command list, and the exit
  // code is 2.
  std::fprintf(stderr, "tavlo: unknown command %s\n", command.c_str());
  return Usage(stderr);
}
