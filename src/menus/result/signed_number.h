#pragma once
// Gains as the result screen writes them: a sign before every non-zero value ("+75",
// "-5"). Zero is "0" where a count is shown, and a bare "+" where a difference is shown
// (a difference of zero is never played, so it only shows while a panel is hidden).
#include <string>

namespace tavlo {

inline std::string SignedCount(int value) {
  if (value == 0) return "0";
  return (value > 0 ? "+" : "") + std::to_string(value);
}

inline std::string SignedDifference(int value) {
  if (value == 0) return "+";
  return (value > 0 ? "+" : "") + std::to_string(value);
}

}  // namespace tavlo
