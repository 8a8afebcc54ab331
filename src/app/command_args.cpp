/*
 * Turns command-line words into checked values, with failures returned as messages that name the
 * option. TakeMatchArg handles one option per call: it recognises the name, has OptionValue fetch
 * the word after it, and stores the result in MatchArgs, passing a seed through ParseSeed first.
 * The caller's index is shared by reference, so whoever consumes a value also moves the index.
 */
#include "app/command_args.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tavlo {

// On success i rests on the value, not past it, so the caller's loop still has to step once. On an
// error i is unchanged. The caller must pass an i below args.size().
Result<std::string> OptionValue(const std::vector<std::string>& args, size_t& i) {
  const std::string& option = args[i];
  if (i + 1 >= args.size()) return Result<std::string>::Error(option + " needs a value");
  const std::string& value = args[i + 1];
  if (value.empty())
    return Result<std::string>::Error(option + " needs a value, not an empty text");
  if (value.rfind("--", 0) == 0)
    return Result<std::string>::Error(option + " needs a value, but is followed by the option " +
                                      value);
  ++i;
  return value;
}

Result<double> ParseSeconds(const std::string& option, const std::string& text) {
  constexpr double kDay = 24 * 3600.0;
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // Text left over after the number is refused, so "1.5s" fails at the "s"; 86400 itself is still
  // accepted.
  if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(seconds) ||
      !(seconds > 0.0) || seconds > kDay) {
    return Result<double>::Error(option + " wants a number of seconds above 0 and at most " +
                                 std::to_string(static_cast<int>(kDay)) + ", not \"" + text + "\"");
  }
  return seconds;
}

Result<uint64_t> ParseSeed(const std::string& option, const std::string& text) {
  char* end = nullptr;
  // strtoull sets errno on overflow but never clears it, so a stale ERANGE would reject a good
  // seed.
  errno = 0;
  const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
  // strtoull takes a leading minus (and wraps it) and clamps a number too large: refuse both.
  if (text.empty() || text[0] == '-' || text[0] == '+' || !end || *end || errno == ERANGE)
    return Result<uint64_t>::Error(option + " wants a whole number of 0 or more, not " + text);
  return static_cast<uint64_t>(seed);
}

// False means the option belongs to someone else, with i and out untouched; true means it was
// stored.
Result<bool> TakeMatchArg(const std::vector<std::string>& args, size_t& i, MatchArgs& out) {
  const std::string option = args[i];
  std::string* text = option == "--level"     ? &out.level
                      : option == "--setup"   ? &out.setupName
                      : option == "--content" ? &out.contentDir
                                              : nullptr;
  if (!text && option != "--seed") return false;
  auto value = OptionValue(args, i);
  if (!value) return Result<bool>::Error(value.error());
  if (text) {
    *text = *value;
    return true;
  }
  auto seed = ParseSeed(option, *value);
  if (!seed) return Result<bool>::Error(seed.error());
  out.seed = *seed;
  return true;
}

}  // namespace tavlo
