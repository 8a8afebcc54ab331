#include "app/play_command.h"

#include <cstdio>
#include <cstdlib>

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
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--level" && hasValue) {
      level = args[++i];
    } else if (args[i] == "--record" && hasValue) {
      recordPath = args[++i];
    } else if (args[i] == "--content" && hasValue) {
      contentDir = args[++i];
    } else if (args[i] == "--seconds" && hasValue) {
      char* end = nullptr;
      seconds = std::strtod(args[++i].c_str(), &end);
      if (!end || *end || !(seconds > 0.0) || seconds > 24 * 3600.0) {
        std::fprintf(stderr, "tavlo: --seconds wants a number of seconds above 0, not %s\n",
                     args[i].c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "tavlo: unknown option for play: %s\n", args[i].c_str());
      return Usage();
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
      "Tavlo has no window here: level %s runs headless for %.0f s; the black side "
      "stands still.\n",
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
