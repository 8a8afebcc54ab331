#include "app/command_args.h"

#include <cmath>
#include <cstdlib>

namespace tavlo {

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
  if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(seconds) ||
      !(seconds > 0.0) || seconds > kDay) {
    return Result<double>::Error(option + " wants a number of seconds above 0 and at most " +
                                 std::to_string(static_cast<int>(kDay)) + ", not \"" + text + "\"");
  }
  return seconds;
}

}  // namespace tavlo
