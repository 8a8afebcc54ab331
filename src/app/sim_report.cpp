/*
 * Turns one finished SimReport into two views: aligned tables on a stream, and an ordered JSON
 * document on disk. PrintReport and WriteReportJson only read the report and share no state, so
 * either can run without the other. Both take the groups first, then the passive levels if there
 * are any, then the goals if they were checked. PrintLevels lays out a group's table, while
 * LevelJson builds the object for group levels and passive ones alike.
 */
#include "app/sim_report.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

void PrintLevels(const std::vector<LevelFigures>& levels, std::FILE* out) {
  std::fprintf(out, "%-22s %-16s %9s %15s %9s %8s %8s %8s\n", "level", "black", "white_win",
               "95%_interval", "undecided", "median", "average", "captures");
  for (const LevelFigures& f : levels) {
    // Rates are held as fractions and scaled only for printing: a winRate of 0.534 shows as 53.4%.
    std::fprintf(out, "%-22s %-16s %8.1f%% %6.1f-%5.1f%% %9d %7.1fs %7.1fs %8.1f\n",
                 f.level.c_str(), f.black.c_str(), 100.0 * f.winRate, 100.0 * f.winLow,
                 100.0 * f.winHigh, f.undecided, f.medianSeconds, f.meanSeconds, f.captures);
  }
}

// Keeps the rates as fractions, unlike the table. ordered_json writes keys in insertion order, so
// the order of these lines is the order in the file.
nlohmann::ordered_json LevelJson(const LevelFigures& f) {
  nlohmann::ordered_json l;
  l["level"] = f.level;
  l["black"] = f.black;
  l["matches"] = f.matches;
  l["whiteWins"] = f.whiteWins;
  l["undecided"] = f.undecided;
  l["winRate"] = f.winRate;
  l["winLow"] = f.winLow;
  l["winHigh"] = f.winHigh;
  l["undecidedShare"] = f.undecidedShare();
  l["medianSeconds"] = f.medianSeconds;
  l["meanSeconds"] = f.meanSeconds;
  l["longestSeconds"] = f.longestSeconds;
  l["captures"] = f.captures;
  return l;
}

}  // namespace

void PrintReport(const SimReport& report, std::FILE* out) {
  for (const ReportGroup& g : report.groups) {
    std::fprintf(out, "\n%s\n", g.name.c_str());
    PrintLevels(g.levels, out);
  }
  if (!report.passive.empty()) {
    std::fprintf(out, "\nwhite never moves (%d matches a level, at most %.0f s)\n",
                 report.passiveMatches, report.passiveSeconds);
    std::fprintf(out, "%-22s %8s %9s %10s\n", "level", "lost", "undecided", "longest");
    // Lost is what remains after wins and undecided matches: 20 matches with 0 wins and 3
    // undecided give 17.
    for (const LevelFigures& f : report.passive)
      std::fprintf(out, "%-22s %8d %9d %9.1fs\n", f.level.c_str(),
                   f.matches - f.whiteWins - f.undecided, f.undecided, f.longestSeconds);
  }
  size_t levels = 0;
  for (const ReportGroup& g : report.groups) levels += g.levels.size();
  std::fprintf(out, "\n%zu levels, %d matches each, %d jobs, %.1f s\n", levels,
               report.matchesPerLevel, report.jobs, report.wallSeconds);
  if (report.checked) {
    if (report.failures.empty()) {
      std::fprintf(out, "every goal is met\n");
    } else {
      std::fprintf(out, "%zu goals missed:\n", report.failures.size());
      for (const std::string& f : report.failures) std::fprintf(out, "  %s\n", f.c_str());
    }
  }
  std::fflush(out);
}

Status WriteReportJson(const SimReport& report, const std::string& path) {
  nlohmann::ordered_json j;
  j["white"] = report.white;
  j["matchesPerLevel"] = report.matchesPerLevel;
  j["seed"] = report.seed;
  j["minutes"] = report.minutes;
  j["jobs"] = report.jobs;
  j["wallSeconds"] = report.wallSeconds;
  j["spendingPolicy"] = report.policy;
  nlohmann::ordered_json groups = nlohmann::ordered_json::array();
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const ReportGroup& g : report.groups) {
    nlohmann::ordered_json group;
    group["name"] = g.name;
    group["chapter"] = g.chapter;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (size_t i = 0; i < g.levels.size(); ++i) {
      nlohmann::ordered_json l = LevelJson(g.levels[i]);
      // A group may hold fewer players than levels; a level past the end of that list gets no
      // "white" key.
      if (i < g.players.size()) l["white"] = g.players[i];
      // Copied here and moved below, so the level stands both in its group and in the flat list;
      // the other way round, this would push an emptied value.
      levels.push_back(l);
      all.push_back(std::move(l));
    }
    group["levels"] = std::move(levels);
    groups.push_back(std::move(group));
  }
  j["groups"] = std::move(groups);
  j["levels"] = std::move(all);
  if (!report.passive.empty()) {
    nlohmann::ordered_json passive = nlohmann::ordered_json::array();
    for (const LevelFigures& f : report.passive) passive.push_back(LevelJson(f));
    j["passive"] = {{"matchesPerLevel", report.passiveMatches},
                    {"maxSeconds", report.passiveSeconds},
                    {"levels", std::move(passive)}};
  }
  // The key is absent when the goals were not checked, while an empty array means they were
  // checked and met.
  if (report.checked) j["goalsMissed"] = report.failures;

  const std::string temp = path + ".part";
  {
    // The block closes the stream before the rename, as some systems refuse to rename an open
    // file.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return Status::Error("cannot write " + temp);
    file << j.dump(2) << '\n';
    // Small writes can sit in the stream's buffer, so a full disk may show only after the flush.
    file.flush();
    if (!file) return Status::Error("writing " + temp + " failed (is the disk full?)");
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return Status::Error("cannot replace " + path + ": " + ec.message());
  }
  return Status::Ok();
}

}  // namespace tavlo
