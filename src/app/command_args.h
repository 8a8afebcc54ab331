#pragma once
// Reading the values of command-line options the same way in every front door: a value
// is refused when it is missing, empty or is itself an option, so "--data --seconds 3"
// never takes "--seconds" for a folder.
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace tavlo {

// The value after args[i] (the option's name), moving `i` onto it.
Result<std::string> OptionValue(const std::vector<std::string>& args, size_t& i);

// A number of seconds above 0 and at most a day; "nan", "inf" and trailing text refused.
Result<double> ParseSeconds(const std::string& option, const std::string& text);

}  // namespace tavlo
