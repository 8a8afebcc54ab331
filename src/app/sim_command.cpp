/*
 * Plays many headless matches per level and turns them into figures, a printed report and, if
 * asked, a JSON file and a plot. RunSim reads the options, gathers levels into groups, gives each
 * level a player profile, and lays all matches out as one flat job list. Results are cut back into
 * levels by position, so groups, jobs and results must keep one order. With --all a second run
 * with a motionless white follows, and both sets of figures are checked against the goals.
 */
#include "app/sim_command.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/sim_plot.h"
#include "app/sim_report.h"
#include "content/content.h"
#include "content/content_loader.h"
#include "engine/text/native_text_engine.h"
#include "profile/profile_json.h"
#include "profile/spending_policy.h"
#include "scenes/sim_figures.h"
#include "scenes/sim_goals.h"
#include "scenes/sim_pool.h"

namespace tavlo {

namespace {

constexpr const char* kUsage =
    "usage: sim [--level ID | --chapter N | --all] [--matches N] [--white TUNING|passive] "
    "[--black TUNING] [--seed S] [--minutes M] [--jobs N] [--new-player] [--json FILE] "
    "[--plot FILE] [--content DIR]";
// The tuning that stands in for an average player unless --white names another.
constexpr const char* kDefaultWhite = "ai_steady";
// A white side that never moves: what a player who does nothing meets.
constexpr const char* kPassiveWhite = "passive";
// Such a player loses every level within this much match time.
constexpr double kPassiveSeconds = 180.0;
// An upper bound: the passive run plays the smaller of this and the matches per level.
constexpr long kPassiveMatches = 100;

// Descriptive text for the report only; the profiles come from StoryPlayerProfile, so a change of
// policy there needs a change of wording here.
constexpr const char* kPolicyText =
    "white has won every story level before this one at the first try; after each win it "
    "spends every upgrade point at once, round the upgrades in the order queen speed, "
    "knight cooldown, tower speed, bishop cooldown, pawn speed, queen cooldown, knight "
    "speed, tower cooldown, bishop speed, pawn cooldown, king cooldown, king speed (the "
    "least raised first); buys the swift crown, then the frost crown, as soon as its pawns "
    "cover the price, and no skin set; wears the frost, swift or rider crown, the first it "
    "owns, and uses its skill when ready; stages of a boss chain and levels outside the "
    "story are played with the profile of the chain's first stage or a new profile";

// For mistakes in what was asked: prints the usage too and answers 2, where failures of loading,
// playing or writing answer 1.
int Fail(const std::string& message) {
  std::fprintf(stderr, "tavlo sim: %s\n%s\n", message.c_str(), kUsage);
  return 2;
}

// Takes digits only, so a sign, a space or an empty text is refused. The limit of nine digits
// keeps the value within even a 32-bit long, so strtol cannot overflow. Note that out is already
// overwritten when the range check fails; use it only after true.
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
    // Redraws at most five times a second, but lets the last update through so that the line ends
    // at the full count. As lastShown_ starts at -1, the first update passes as well.
    if (done < total && seconds - lastShown_ < 0.2) return;
    lastShown_ = seconds;
    // With 50 of 200 matches done after 10 s the rate is 5 a second and 150 / 5 = 30 s remain,
    // shown as 0:30. The zero checks cover the first call, before any time or match has been
    // counted.
    const double rate = seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0;
    const double left = rate > 0.0 ? static_cast<double>(total - done) / rate : 0.0;
    // The trailing spaces wipe what a longer line left behind, since \r only moves the cursor
    // back.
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

// The name for the report: the --black tuning if given, since it replaces the level's own, else
// the level's, or a dash when it has neither.
std::string BlackName(const LevelData& level, const AITemplateData* black) {
  if (black) return black->Name;
  return level.AITemplate ? level.AITemplate->Name : "-";
}

// Where each story level stands when the chapters are laid end to end.
std::map<const LevelData*, int> StoryIndices(const Content& content) {
  std::map<const LevelData*, int> out;
  int index = 0;
  // If the first chapter has 10 levels, the second chapter starts at index 10. A level listed
  // twice keeps its first index, because emplace does not overwrite, though the count still moves
  // on.
  for (const auto& chapter : content.chapters)
    for (const LevelData* level : chapter->Levels) out.emplace(level, index++);
  return out;
}

// Levels reported together. The chapter flag decides whether the --all check holds them to a
// chapter's curve or treats them as single levels.
struct Group {
  std::string name;
  std::vector<const LevelData*> levels;
  bool chapter = false;
};

}  // namespace

// Answers 0 when the run succeeds, 2 for a bad request, and 1 when loading, playing or writing
// fails or when --all finds a missed goal.
int RunSim(const std::vector<std::string>& args) {
  std::string levelId, whiteName = kDefaultWhite, blackName, dir = "assets/content", jsonPath,
                       plotPath;
  // A negative matches means not given; its default depends on --all and is filled in after the
  // loop.
  long matches = -1, seed = 1, minutes = 15, chapter = 0;
  long jobs = std::max(1u, std::thread::hardware_concurrency());
  bool all = false, newPlayer = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but stands last matches no branch and ends in the "unexpected
    // argument" error.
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
    } else if (a == "--plot" && hasValue) {
      plotPath = args[++i];
    } else if (a == "--all") {
      all = true;
    } else if (a == "--new-player") {
      newPlayer = true;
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
  // Each term is 0 or 1, so the sum counts the choices made; none at all is allowed and plays the
  // first chapter.
  if ((!levelId.empty()) + (chapter != 0) + all > 1)
    return Fail("give one of --level, --chapter and --all");
  if (all && whiteName != kDefaultWhite)
    return Fail("--all checks the goals with the default white (" + std::string(kDefaultWhite) +
                ")");
  // The goals are stated for 400 matches a level.
  if (matches < 0) matches = all ? 400 : 200;
  std::error_code ec;
  // Lets --content name the directory above as well: given assets, it uses assets/content when
  // that exists. The error_code form answers false instead of throwing, which leaves a bad path to
  // the loader's own errors.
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
  // The passive white is no tuning in the content, so it skips the lookup and leaves the pointer
  // null, the same setting the passive run uses below.
  if (whiteName != kPassiveWhite) {
    white = content.FindOpponent(whiteName);
    if (!white) return Fail("no opponent tuning named \"" + whiteName + "\" in " + dir);
  }
  const AITemplateData* black = nullptr;
  if (!blackName.empty()) {
    black = content.FindOpponent(blackName);
    if (!black) return Fail("no opponent tuning named \"" + blackName + "\" in " + dir);
  }

  std::vector<Group> groups;
  auto addChapter = [&](size_t c) {
    const ChapterData& ch = *content.chapters[c];
    // A tutorial is played by its script and its player, not by two opponents.
    std::vector<const LevelData*> levels;
    for (const LevelData* level : ch.Levels)
      if (level->objective != GameObjective::Tutorial) levels.push_back(level);
    groups.push_back({ch.Name, levels, true});
  };
  if (!levelId.empty()) {
    const LevelData* level = content.FindLevel(levelId);
    if (!level) return Fail("no level named \"" + levelId + "\" in " + dir);
    if (level->objective == GameObjective::Tutorial)
      return Fail("\"" + levelId + "\" is a tutorial: its script and its player end it, not a sim");
    groups.push_back({"level " + levelId, {level}, false});
  } else if (chapter) {
    // Chapters count from 1 on the command line and from 0 in the vector; ParseCount has already
    // refused 0.
    if (static_cast<size_t>(chapter) > content.chapters.size())
      return Fail("the content has " + std::to_string(content.chapters.size()) + " chapters");
    addChapter(static_cast<size_t>(chapter - 1));
  } else if (all) {
    for (size_t c = 0; c < content.chapters.size(); ++c) addChapter(c);
    if (content.trainingLevel) groups.push_back({"training", {content.trainingLevel}, false});
  } else if (!content.chapters.empty()) {
    addChapter(0);
  }
  if (groups.empty() || groups.front().levels.empty())
    return Fail("no level to play: the content has no chapter");

  // The white side of each level: a player who has come this far by the policy.
  const std::map<const LevelData*, int> story = StoryIndices(content);
  auto storyIndex = [&](const LevelData* level) {
    auto it = story.find(level);
    // A later stage of a boss chain is not in a chapter's list itself, so it takes the index of
    // the chain's first stage. A level with neither counts as 0, which gives the same profile as
    // --new-player.
    if (it == story.end() && level->FirstRound) it = story.find(level->FirstRound);
    return it == story.end() ? 0 : it->second;
  };
  std::map<const LevelData*, std::pair<std::string, std::string>> players;  // stored, described
  for (const Group& g : groups)
    for (const LevelData* level : g.levels) {
      UserProfile p = StoryPlayerProfile(content, newPlayer ? 0 : storyIndex(level));
      // Serialized once per level, so the level's matches all start from the same stored profile;
      // the description is kept for the report.
      players[level] = {SerializeProfile(p), DescribeProfile(p)};
    }

  // Match m of a level plays with the same seed whatever else is played, so a level's
  // figures do not change when it is run alone.
  std::vector<SimJob> simJobs;
  std::vector<const LevelData*> order;
  for (const Group& g : groups)
    for (const LevelData* level : g.levels) {
      order.push_back(level);
      // With seed 1 the matches get 100003, 100004 and so on, and seed 2 starts at 200006. As
      // --matches stops at 100000, less than the factor, neighbouring seeds do not share match
      // seeds.
      for (long m = 0; m < matches; ++m)
        simJobs.push_back({level, static_cast<uint64_t>(seed * 100003 + m), players[level].first});
    }
  const long passiveMatches = all ? std::min(matches, kPassiveMatches) : 0;
  // Marks where the passive jobs begin. They go in behind the main ones, level by level in the
  // same order, and reuse the level's first seeds and its profile.
  const size_t mainJobs = simJobs.size();
  for (const LevelData* level : order)
    for (long m = 0; m < passiveMatches; ++m)
      simJobs.push_back({level, static_cast<uint64_t>(seed * 100003 + m), players[level].first});

  // Flushed before the matches start, so the heading shows during a long run even when stdout is a
  // pipe.
  std::printf(
      "white: %s, %ld matches a level, seed %ld, at most %ld min of match time, %ld jobs%s\n",
      whiteName.c_str(), matches, seed, minutes, jobs,
      newPlayer ? ", a new profile" : ", profiles by the spending policy");
  std::fflush(stdout);
  // Shown only on a terminal, so that a log file does not fill with rewritten lines. Its clock
  // also supplies the wall time of the report.
  ProgressLine progress(isatty(STDERR_FILENO) != 0);
  auto report = [&](size_t done, size_t total) { progress.Update(done, total); };
  SimSettings settings;
  settings.white = white;
  settings.black = black;
  settings.maxMatchSeconds = static_cast<double>(minutes) * 60.0;
  const std::vector<SimJob> first(simJobs.begin(), simJobs.begin() + static_cast<long>(mainJobs));
  Result<std::vector<SimResult>> played =
      RunSimJobs(load.content, first, settings, static_cast<int>(jobs), report);
  if (!played) {
    std::fprintf(stderr, "tavlo sim: %s\n", played.error().c_str());
    return 1;
  }
  std::vector<SimResult> passiveResults;
  if (passiveMatches > 0) {
    // Everything but the white side and the time limit stays as in the main run, including a
    // --black tuning.
    SimSettings still = settings;
    still.white = nullptr;
    still.maxMatchSeconds = kPassiveSeconds;
    const std::vector<SimJob> rest(simJobs.begin() + static_cast<long>(mainJobs), simJobs.end());
    auto p = RunSimJobs(load.content, rest, still, static_cast<int>(jobs), report);
    if (!p) {
      std::fprintf(stderr, "tavlo sim: %s\n", p.error().c_str());
      return 1;
    }
    passiveResults = std::move(p.value());
  }

  SimReport out;
  out.white = whiteName;
  out.matchesPerLevel = static_cast<int>(matches);
  out.seed = seed;
  out.minutes = static_cast<int>(minutes);
  out.jobs = static_cast<int>(jobs);
  out.wallSeconds = progress.Elapsed();
  out.policy = newPlayer ? "a new profile for every level" : kPolicyText;
  size_t at = 0;
  for (const Group& g : groups) {
    ReportGroup rg{g.name, {}, {}, g.chapter};
    for (const LevelData* level : g.levels) {
      // This slicing needs one result per job, in job order. With 200 matches a level, the third
      // level owns results 400 to 599, and at runs on across groups.
      const auto begin = played.value().begin() + static_cast<long>(at);
      rg.levels.push_back(Summarize(level->Name, BlackName(*level, black),
                                    std::vector<SimResult>(begin, begin + matches)));
      rg.players.push_back(players[level].second);
      at += static_cast<size_t>(matches);
    }
    out.groups.push_back(std::move(rg));
  }
  // The passive results are one flat list over all groups, so level l starts at l *
  // passiveMatches: with 100 each, level 2 starts at 200.
  for (size_t l = 0; l < order.size() && passiveMatches > 0; ++l) {
    const auto begin = passiveResults.begin() + static_cast<long>(l) * passiveMatches;
    out.passive.push_back(Summarize(order[l]->Name, BlackName(*order[l], black),
                                    std::vector<SimResult>(begin, begin + passiveMatches)));
  }
  out.passiveMatches = static_cast<int>(passiveMatches);
  out.passiveSeconds = kPassiveSeconds;
  if (all) {
    std::vector<ChapterFigures> chapters;
    std::vector<LevelFigures> others;
    for (const ReportGroup& g : out.groups) {
      // The training level lands in others, as its group is not a chapter.
      if (g.chapter)
        chapters.push_back({g.name, g.levels});
      else
        others.insert(others.end(), g.levels.begin(), g.levels.end());
    }
    out.failures = CheckCurve(chapters, others);
    for (std::string& f : CheckPassiveLosses(out.passive, kPassiveSeconds))
      out.failures.push_back(std::move(f));
    // Tells a run that met its goals from one that was not checked, since failures is empty in
    // both.
    out.checked = true;
  }
  PrintReport(out, stdout);
  if (!newPlayer) std::printf("spending policy: %s\n", kPolicyText);
  if (!jsonPath.empty()) {
    if (Status s = WriteReportJson(out, jsonPath); !s) {
      std::fprintf(stderr, "tavlo sim: %s\n", s.message().c_str());
      return 1;
    }
  }
  if (!plotPath.empty()) {
    std::vector<ChapterFigures> chapters;
    // Every group gets a panel here, so a single level or the training level is plotted like a
    // chapter.
    for (const ReportGroup& g : out.groups) chapters.push_back({g.name, g.levels});
    auto text = text::NativeTextEngine::Create();
    // Missing labels are only a warning: the plot is still drawn, with a null text engine.
    if (!text)
      std::fprintf(stderr, "tavlo sim: the plot has no labels: %s\n", text.error().c_str());
    if (Status s = WriteSimPlot(chapters, text ? text.value().get() : nullptr, plotPath); !s) {
      std::fprintf(stderr, "tavlo sim: %s\n", s.message().c_str());
      return 1;
    }
  }
  // Missed goals fail the command only after the report and files are written, so a script can act
  // on the exit code and still have the figures.
  return out.checked && !out.failures.empty() ? 1 : 0;
}

}  // namespace tavlo
