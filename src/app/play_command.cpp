#include "app/play_command.h"

#include <cstdio>
#include <cstdlib>

#include "app/command_args.h"
#include "content/content_loader.h"
#include "scenes/headless_match.h"

namespace tavlo {
namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: tavlo_tool play [--level ID] [--seconds S] [--record FILE] [--content DIR]\n");
  return 2;
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
  std::string level, recordPath, contentDir = "assets/content";
  double seconds = 30.0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string option = args[i];
    if (option != "--level" && option != "--record" && option != "--content" &&
        option != "--seconds") {
      std::fprintf(stderr, "tavlo: unknown option for play: %s\n", option.c_str());
      return Usage();
    }
    auto value = OptionValue(args, i);
    if (!value) {
      std::fprintf(stderr, "tavlo: %s\n", value.error().c_str());
      return 2;
    }
    if (option == "--level") {
      level = *value;
    } else if (option == "--record") {
      recordPath = *value;
    } else if (option == "--content") {
      contentDir = *value;
    } else {
      auto parsed = ParseSeconds(option, *value);
      if (!parsed) {
        std::fprintf(stderr, "tavlo: %s\n", parsed.error().c_str());
        return 2;
      }
      seconds = *parsed;
    }
  }
  const ContentLoad load = LoadContentDirectory(contentDir);
  if (!load.ok()) {
    for (const ContentError& e : load.errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "tavlo: the content in %s has errors\n", contentDir.c_str());
    return 1;
  }
  if (level.empty()) {
    if (!load.content->trainingLevel) {
      std::fprintf(stderr, "tavlo: the content names no training level; pass --level ID\n");
      return 2;
    }
    level = load.content->trainingLevel->Name;
  }
  auto opened = HeadlessMatch::Open(load.content, level, 1);
  if (!opened) {
    std::fprintf(stderr, "tavlo: %s\n", opened.error().c_str());
    return 2;
  }
  HeadlessMatch& m = *opened.value();
  std::printf(
      "Tavlo has no window here: level %s runs headless for %.0f s; the computer opponent "
      "plays black, white stands still.\n",
      level.c_str(), seconds);
  m.StepSeconds(seconds);
  for (const std::string& line : m.EventLog()) std::printf("%s\n", line.c_str());
  if (!recordPath.empty()) {
    if (Status s = SaveMatchRecord(m.Record(), recordPath); !s) {
      std::fprintf(stderr, "tavlo: %s\n", s.message().c_str());
      return 1;
    }
    std::printf("record written to %s\n", recordPath.c_str());
  }
  return 0;
}

}  // namespace tavlo
