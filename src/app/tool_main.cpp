// tavlo_tool: the headless front door. `tavlo_tool demo` runs the demo scene; later
// layers add their tools (content check, sim, replay) as subcommands here; `perft`
// counts move sequences to check the move rules.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/content_command.h"
#include "app/data_dir.h"
#include "app/demo_scene.h"
#include "app/perft_command.h"
#include "app/sounds_tool.h"
#include "app/text_command.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace {

int Usage(FILE* out) {
  std::fprintf(out,
               "usage: tavlo_tool COMMAND [options]\n"
               "  demo [--seconds S] [--data DIR]   run the headless demo scene\n"
               "  content check [DIR]               check the content files (default assets/content)\n"
               "  content keys [DIR]                list the text keys the content uses\n"
               "  perft DEPTH [--position FILE] [--divide]\n"
               "                                    count the move sequences of DEPTH moves\n"
               "  sounds --out DIR [--rate HZ]      write the built-in sounds as WAV files\n"
               "  text check [TABLE] [CONTENT_DIR]  check the text table's languages and arguments\n");
  return out == stderr ? 2 : 0;
}

int RunDemo(std::vector<std::string> args) {
  std::string error;
  const std::string dataDir = tavlo::TakeDataDir(args, error);
  if (!error.empty()) {
    std::fprintf(stderr, "tavlo: %s\n", error.c_str());
    return 2;
  }
  double seconds = 4.0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--seconds" && i + 1 < args.size()) {
      seconds = std::atof(args[++i].c_str());
    } else {
      std::fprintf(stderr, "tavlo: unknown option for demo: %s\n", args[i].c_str());
      return 2;
    }
  }
  tavlo::Scene scene;
  tavlo::StderrSink stderrSink;
  scene.log().AddSink(&stderrSink);
  tavlo::RegisterDemoScene(scene);
  tavlo::Runner runner(scene);
  scene.LoadSceneNow("scn_demo");
  runner.StepSeconds(seconds);
  std::printf("Tavlo has no window yet: this is the headless demo scene (data folder %s).\n",
              dataDir.c_str());
  for (const auto& line : runner.log().Lines()) std::printf("  %s\n", line.text.c_str());
  std::printf("%lld frames at 30 per second, %zu components.\n",
              static_cast<long long>(scene.time().frameCount), scene.ComponentCount());
  return 0;
}

}  // namespace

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
  if (command == "sounds") return tavlo::RunSoundsTool(args);
  std::fprintf(stderr, "tavlo: unknown command %s\n", command.c_str());
  return Usage(stderr);
}
