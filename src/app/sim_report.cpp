#include "app/sim_report.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace tavlo {

void PrintReport(const SimReport& report, std::FILE* out) {
  std::fprintf(out, "%-22s %-11s %9s %15s %9s %8s %8s %8s\n", "level", "black", "white_win",
               "95%_interval", "undecided", "median", "average", "captures");
  for (const LevelFigures& f : report.levels) {
    std::fprintf(out, "%-22s %-11s %8.1f%% %6.1f-%5.1f%% %9d %7.1fs %7.1fs %8.1f\n",
                 f.level.c_str(), f.black.c_str(), 100.0 * f.winRate, 100.0 * f.winLow,
                 100.0 * f.winHigh, f.undecided, f.medianSeconds, f.meanSeconds, f.captures);
  }
  std::fprintf(out, "%zu levels, %d matches each, %d jobs, %.1f s\n", report.levels.size(),
               report.matchesPerLevel, report.jobs, report.wallSeconds);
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
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelFigures& f : report.levels) {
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
    l["captures"] = f.captures;
    levels.push_back(std::move(l));
  }
  j["levels"] = std::move(levels);

  const std::string temp = path + ".part";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return Status::Error("cannot write " + temp);
    file << j.dump(2) << '\n';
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
