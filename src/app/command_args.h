#pragma once
// Reading the values of command-line options the same way in every front door: a value
// is refused when it is missing, empty or is itself an option, so "--data --seconds 3"
// never takes "--seconds" for a folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace tavlo {

// The value after args[i] (the option's name), moving `i` onto it.
Result<std::string> OptionValue(const std::vector<std::string>& args, size_t& i);

// A number of seconds above 0 and at most a day; "nan", "inf" and trailing text refused.
Result<double> ParseSeconds(const std::string& option, const std::string& text);

// A random seed: a whole number from 0 to 2^64 - 1, nothing before or after it.
Result<uint64_t> ParseSeed(const std::string& option, const std::string& text);

// What every front door that plays a match reads from its command line: the board (a
// level or a ranked set-up), the seed and the content folder.
struct MatchArgs {
  std::string level;
  std::string setupName;
  std::optional<uint64_t> seed;
  std::string contentDir = "assets/content";
};

// Takes args[i] when it is one of MatchArgs' options (--level, --setup, --seed,
// --content), moving `i` onto its value. Answers whether it was one of them, or the
// error of a missing or bad value.
Result<bool> TakeMatchArg(const std::vector<std::string>& args, size_t& i, MatchArgs& out);

}  // namespace tavlo
