#pragma once
// Checks a text table the way translators need it checked: every required key present,
// every language filled, and every translation taking the same {n} arguments as the
// English text. Each problem is one line naming the key and the language.
#include <string>
#include <vector>

#include "content/string_table.h"

namespace tavlo {

std::vector<std::string> CheckTextTable(const StringTable& table,
                                        const std::vector<std::string>& requiredKeys);

}  // namespace tavlo
