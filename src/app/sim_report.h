#pragma once
// The balance simulator's figures as a table on the terminal and as a JSON file.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "scenes/sim_figures.h"

namespace tavlo {

struct SimReport {
  std::string white;
  int matchesPerLevel = 0;
  long seed = 1;
  int minutes = 15;
  int jobs = 1;
  double wallSeconds = 0.0;
  std::vector<LevelFigures> levels;
};

void PrintReport(const SimReport& report, std::FILE* out);

// Writes every figure; the file is replaced whole (written beside it, then renamed), so
// a failed run never leaves half a file.
Status WriteReportJson(const SimReport& report, const std::string& path);

}  // namespace tavlo
