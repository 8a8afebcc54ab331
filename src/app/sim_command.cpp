#include "app/sim_command.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "scenes/match_sim.h"

namespace tavlo {

namespace {

constexpr const char* kUsage =
    "usage: sim [--level ID] [--matches N] [--white TUNING] [--black TUNING] [--seed S] "
    "[--minutes M] [--content DIR]";
// The tuning that stands in for an average player unless --white names another.
constexpr const char* kDefaultWhite = "ai_steady";

int Fail(const std::string& message) {
  std::fprintf(stderr, "tavlo sim: %s\n%s\n", message.c_str(), kUsage);
  return 2;
}

bool ParseCount(const std::string& text, long min, long max, long& out) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::strtol(text.c_str(), nullptr, 10);
  return out >= min && out <= max;
}

}  // namespace

int RunSim(const std::vector<std::string>& args) {
  std::string levelId, whiteName = kDefaultWhite, blackName, dir = "assets/content";
  long matches = 200, seed = 1, minutes = 15;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--level" && hasValue) {
      levelId = args[++i];
    } else if (a == "--white" && hasValue) {
      whiteName = args[++i];
    } else if (a == "--black" && hasValue) {
      blackName = args[++i];
    } else if (a == "--content" && hasValue) {
      dir = args[++i];
    } else if (a == "--matches" && hasValue) {
      if (!ParseCount(args[++i], 1, 100000, matches)) return Fail("--matches needs 1 to 100000");
    } else if (a == "--seed" && hasValue) {
      if (!ParseCount(args[++i], 0, 999999999, seed)) return Fail("--seed needs a whole number");
    } else if (a == "--minutes" && hasValue) {
      if (!ParseCount(args[++i], 1, 600, minutes)) return Fail("--minutes needs 1 to 600");
    } else {
      return Fail("unexpected argument \"" + a + "\"");
    }
  }
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::path(dir) / "content", ec))
    dir = (std::filesystem::path(dir) / "content").string();
  const ContentLoad load = LoadContentDirectory(dir);
  if (!load.ok()) {
    for (const ContentError& e : load.errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "tavlo sim: the content in %s has errors; fix them first\n", dir.c_str());
    return 1;
  }
  const Content& content = *load.content;
  const AITemplateData* white = content.FindOpponent(whiteName);
  if (!white) return Fail("no opponent tuning named \"" + whiteName + "\" in " + dir);
  const AITemplateData* black = nullptr;
  if (!blackName.empty()) {
    black = content.FindOpponent(blackName);
    if (!black) return Fail("no opponent tuning named \"" + blackName + "\" in " + dir);
  }

  std::vector<const LevelData*> levels;
  if (!levelId.empty()) {
    const LevelData* level = content.FindLevel(levelId);
    if (!level) return Fail("no level named \"" + levelId + "\" in " + dir);
    if (level->objective == GameObjective::Tutorial)
      return Fail("\"" + levelId + "\" is a tutorial: its script and its player end it, not a sim");
    levels.push_back(level);
  } else if (!content.chapters.empty()) {
    // A tutorial is played by its script and its player, not by two opponents.
    for (const LevelData* level : content.chapters.front()->Levels)
      if (level->objective != GameObjective::Tutorial) levels.push_back(level);
  }
  if (levels.empty()) return Fail("no level to play: the content has no chapter");

  std::printf("white: %s, %ld matches a level, seed %ld, at most %ld min of match time\n",
              whiteName.c_str(), matches, seed, minutes);
  std::printf("%-22s %-10s %8s %8s %10s %9s\n", "level", "black", "white_win", "undecided",
              "avg_length", "captures");
  for (const LevelData* level : levels) {
    int wins = 0, undecided = 0;
    double seconds = 0.0;
    long captures = 0;
    for (long m = 0; m < matches; ++m) {
      const Result<SimResult> played =
          SimulateMatch(load.content, *level, *white, static_cast<uint64_t>(seed * 100003 + m),
                        static_cast<double>(minutes) * 60.0, black);
      if (!played) {
        std::fprintf(stderr, "tavlo sim: %s\n", played.error().c_str());
        return 1;
      }
      const SimResult& r = played.value();
      wins += r.whiteWon ? 1 : 0;
      undecided += r.decided ? 0 : 1;
      seconds += r.matchSeconds;
      captures += r.captures;
    }
    const double n = static_cast<double>(matches);
    std::printf(
        "%-22s %-10s %7.1f%% %9d %9.1fs %9.1f\n", level->Name.c_str(),
        black ? black->Name.c_str() : (level->AITemplate ? level->AITemplate->Name.c_str() : "-"),
        100.0 * wins / n, undecided, seconds / n, static_cast<double>(captures) / n);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace tavlo
