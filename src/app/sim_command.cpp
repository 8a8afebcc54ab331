#include "app/sim_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/sim_report.h"
#include "content/content.h"
#include "content/content_loader.h"
#include "scenes/sim_figures.h"
#include "scenes/sim_pool.h"

namespace tavlo {

namespace {

constexpr const char* kUsage =
    "usage: sim [--level ID | --chapter N | --all] [--matches N] [--white TUNING|passive] "
    "[--black TUNING] [--seed S] [--minutes M] [--jobs N] [--json FILE] [--content DIR]";
// The tuning that stands in for an average player unless --white names another.
constexpr const char* kDefaultWhite = "ai_steady";
// A white side that never moves: what a player who does nothing meets.
constexpr const char* kPassiveWhite = "passive";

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

// A line on the terminal that rewrites itself: matches done, matches a second, time left.
class ProgressLine {
 public:
  explicit ProgressLine(bool shown) : shown_(shown), start_(std::chrono::steady_clock::now()) {}
  void Update(size_t done, size_t total) {
    if (!shown_) return;
    const double seconds = Elapsed();
    if (done < total && seconds - lastShown_ < 0.2) return;
    lastShown_ = seconds;
    const double rate = seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0;
    const double left = rate > 0.0 ? static_cast<double>(total - done) / rate : 0.0;
    std::fprintf(stderr, "\r%zu/%zu matches, %.1f a second, %d:%02d left   ", done, total, rate,
                 static_cast<int>(left) / 60, static_cast<int>(left) % 60);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  double Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  bool shown_;
  std::chrono::steady_clock::time_point start_;
  double lastShown_ = -1.0;
};

std::string BlackName(const LevelData& level, const AITemplateData* black) {
  if (black) return black->Name;
  return level.AITemplate ? level.AITemplate->Name : "-";
}

}  // namespace

int RunSim(const std::vector<std::string>& args) {
  std::string levelId, whiteName = kDefaultWhite, blackName, dir = "assets/content", jsonPath;
  long matches = 200, seed = 1, minutes = 15, chapter = 0;
  long jobs = std::max(1u, std::thread::hardware_concurrency());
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
    } else if (a == "--json" && hasValue) {
      jsonPath = args[++i];
    } else if (a == "--chapter" && hasValue) {
      if (!ParseCount(args[++i], 1, 1000, chapter)) return Fail("--chapter needs a chapter number");
    } else if (a == "--matches" && hasValue) {
      if (!ParseCount(args[++i], 1, 100000, matches)) return Fail("--matches needs 1 to 100000");
    } else if (a == "--seed" && hasValue) {
      if (!ParseCount(args[++i], 0, 999999999, seed)) return Fail("--seed needs a whole number");
    } else if (a == "--minutes" && hasValue) {
      if (!ParseCount(args[++i], 1, 600, minutes)) return Fail("--minutes needs 1 to 600");
    } else if (a == "--jobs" && hasValue) {
      if (!ParseCount(args[++i], 1, 1024, jobs)) return Fail("--jobs needs 1 to 1024");
    } else {
      return Fail("unexpected argument \"" + a + "\"");
    }
  }
  if (!levelId.empty() && chapter) return Fail("give --level or --chapter, not both");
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
  const AITemplateData* white = nullptr;
  if (whiteName != kPassiveWhite) {
    white = content.FindOpponent(whiteName);
    if (!white) return Fail("no opponent tuning named \"" + whiteName + "\" in " + dir);
  }
  const AITemplateData* black = nullptr;
  if (!blackName.empty()) {
    black = content.FindOpponent(blackName);
    if (!black) return Fail("no opponent tuning named \"" + blackName + "\" in " + dir);
  }

  std::vector<const LevelData*> levels;
  if (!levelId.empty()) {
    const LevelData* level = content.FindLevel(levelId);
    if (!level) return Fail("no level named \"" + levelId + "\" in " + dir);
    levels.push_back(level);
  } else if (chapter) {
    if (static_cast<size_t>(chapter) > content.chapters.size())
      return Fail("the content has " + std::to_string(content.chapters.size()) + " chapters");
    levels = content.chapters[static_cast<size_t>(chapter - 1)]->Levels;
  } else if (!content.chapters.empty()) {
    levels = content.chapters.front()->Levels;
  }
  if (levels.empty()) return Fail("no level to play: the content has no chapter");

  // Match m of a level plays with the same seed whatever else is played, so a level's
  // figures do not change when it is run alone.
  std::vector<SimJob> simJobs;
  simJobs.reserve(levels.size() * static_cast<size_t>(matches));
  for (const LevelData* level : levels)
    for (long m = 0; m < matches; ++m)
      simJobs.push_back({level, static_cast<uint64_t>(seed * 100003 + m), {}});
  SimSettings settings;
  settings.white = white;
  settings.black = black;
  settings.maxMatchSeconds = static_cast<double>(minutes) * 60.0;

  std::printf("white: %s, %ld matches a level, seed %ld, at most %ld min of match time, %ld jobs\n",
              whiteName.c_str(), matches, seed, minutes, jobs);
  std::fflush(stdout);
  ProgressLine progress(isatty(STDERR_FILENO) != 0);
  const Result<std::vector<SimResult>> played =
      RunSimJobs(load.content, simJobs, settings, static_cast<int>(jobs),
                 [&](size_t done, size_t total) { progress.Update(done, total); });
  if (!played) {
    std::fprintf(stderr, "tavlo sim: %s\n", played.error().c_str());
    return 1;
  }

  SimReport report;
  report.white = whiteName;
  report.matchesPerLevel = static_cast<int>(matches);
  report.seed = seed;
  report.minutes = static_cast<int>(minutes);
  report.jobs = static_cast<int>(jobs);
  report.wallSeconds = progress.Elapsed();
  for (size_t l = 0; l < levels.size(); ++l) {
    const auto first = played.value().begin() + static_cast<long>(l) * matches;
    const std::vector<SimResult> results(first, first + matches);
    report.levels.push_back(Summarize(levels[l]->Name, BlackName(*levels[l], black), results));
  }
  PrintReport(report, stdout);
  if (!jsonPath.empty()) {
    const Status written = WriteReportJson(report, jsonPath);
    if (!written) {
      std::fprintf(stderr, "tavlo sim: %s\n", written.message().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace tavlo
