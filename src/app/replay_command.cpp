/*
 * Turns a command line into one headless replay: it reads the arguments, loads the match record,
 * loads the content, then prints the lines the replay gives. Errors go to stderr and the event log
 * to stdout, so the log can be piped or compared. A bad command line answers 2 and a failed load
 * or replay answers 1.
 */
#include "app/replay_command.h"

#include <cstdio>

#include "app/command_args.h"
#include "content/content_loader.h"
#include "match/record/match_record.h"
#include "scenes/headless_match.h"

namespace tavlo {
namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tavlo_tool replay FILE [--content DIR]   (default assets/content)\n");
  return 2;
}

}  // namespace

int RunReplayCommand(const std::vector<std::string>& args) {
  std::string file;
  std::string contentDir = "assets/content";
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--content") {
      auto value = OptionValue(args, i);
      if (!value) {
        std::fprintf(stderr, "tavlo: %s\n", value.error().c_str());
        return 2;
      }
      // A repeated --content replaces the earlier one, while a second file name is refused.
      contentDir = *value;
    } else if (!args[i].empty() && args[i][0] == '-') {
      std::fprintf(stderr, "tavlo: unknown option for replay: %s\n", args[i].c_str());
      return Usage();
    } else if (file.empty()) {
      file = args[i];
    } else {
      return Usage();
    }
  }
  if (file.empty()) return Usage();
  // The record is read before the content, so an unreadable file is reported without loading a
  // whole directory.
  Result<MatchRecord> record = LoadMatchRecord(file);
  if (!record) {
    std::fprintf(stderr, "tavlo: %s\n", record.error().c_str());
    return 1;
  }
  const ContentLoad load = LoadContentDirectory(contentDir);
  if (!load.ok()) {
    for (const ContentError& e : load.errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "tavlo: the content in %s has errors; nothing replayed\n",
                 contentDir.c_str());
    return 1;
  }
  auto lines = ReplayRecord(load.content, record.value());
  if (!lines) {
    std::fprintf(stderr, "tavlo: %s: %s\n", file.c_str(), lines.error().c_str());
    return 1;
  }
  for (const std::string& line : lines.value()) std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace tavlo
