#pragma once
// The balance simulator's figures as a table on the terminal and as a JSON file.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "scenes/sim_figures.h"

namespace tavlo {

// Levels played together: a chapter, or the levels asked for by name.
struct ReportGroup {
  std::string name;
  std::vector<LevelFigures> levels;
  std::vector<std::string> players;  // per level: what the white side held (the policy)
  bool chapter = false;
};

struct SimReport {
  std::string white;
  int matchesPerLevel = 0;
  long seed = 1;
  int minutes = 15;
  int jobs = 1;
  double wallSeconds = 0.0;
  std::string policy;  // the spending policy, in words
  std::vector<ReportGroup> groups;
  std::vector<LevelFigures> passive;  // --all: every level against a white that never moves
  int passiveMatches = 0;
  double passiveSeconds = 0.0;
  std::vector<std::string> failures;  // --all: every goal missed
  bool checked = false;
};

void PrintReport(const SimReport& report, std::FILE* out);

// Writes every figure; the file is replaced whole (written beside it, then renamed), so
// a failed run never leaves half a file.
Status WriteReportJson(const SimReport& report, const std::string& path);

}  // namespace tavlo
