/*
 * Loads one content folder and either reports that it is sound or prints the text keys it uses.
 * Both subcommands share the path through folder choice, loading and error listing, so keys are
 * printed only from content that loaded without errors. Errors and usage go to stderr and results
 * to stdout, which keeps a piped key list free of messages.
 */
#include "app/content_command.h"

#include <cstdio>
#include <filesystem>

#include "content/content_loader.h"

namespace tavlo {

namespace {

// The game's content lives in assets/content; a folder that holds a "content" folder is
// taken to mean that one, so both `assets` and `assets/content` work.
std::string ContentFolder(const std::vector<std::string>& args) {
  std::string dir = args.size() > 1 ? args[1] : "assets";
  // With ec, a missing or unreadable folder answers false instead of throwing, so a bad path goes
  // on unchanged to the loader. "assets" becomes "assets/content"; "assets/content" stays unless
  // it holds a "content" folder itself.
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::path(dir) / "content", ec)) {
    dir = (std::filesystem::path(dir) / "content").string();
  }
  return dir;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tavlo_tool content check [DIR]   check every content file (default "
               "assets/content)\n"
               "       tavlo_tool content keys [DIR]    list the text keys the content uses\n");
  return 2;
}

}  // namespace

int RunContentCommand(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return Usage();
  const bool check = args[0] == "check";
  if (!check && args[0] != "keys") return Usage();
  const std::string dir = ContentFolder(args);
  const ContentLoad load = LoadContentDirectory(dir);
  for (const ContentError& error : load.errors) {
    std::fprintf(stderr, "%s\n", error.ToString().c_str());
  }
  if (!load.ok()) {
    std::fprintf(stderr, "%zu content error%s in %s\n", load.errors.size(),
                 load.errors.size() == 1 ? "" : "s", dir.c_str());
    return 1;
  }
  if (check) {
    // The ok() test above has already returned on errors, so the content can be dereferenced here.
    // Its ranked part may still be absent, and then counts as 0 set-ups.
    const Content& c = *load.content;
    std::printf(
        "%s: content is sound (%zu levels, %zu chapters, %zu crowns, %zu skin sets, %zu ranks, "
        "%zu opponent tunings, %zu ranked set-ups, %zu text keys)\n",
        dir.c_str(), c.levels.size(), c.chapters.size(), c.crowns.size(), c.skinSets.size(),
        c.ranks.size(), c.opponents.size(), c.ranked ? c.ranked->boardSetups.size() : size_t{0},
        c.textKeys.size());
  } else {
    for (const std::string& key : load.content->textKeys) std::printf("%s\n", key.c_str());
  }
  return 0;
}

}  // namespace tavlo
