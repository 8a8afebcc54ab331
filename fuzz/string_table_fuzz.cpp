// Feeds arbitrary bytes to the text table reader and formats every text it keeps, as
// Localize would with and without arguments.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/composite_format.h"
#include "content/string_table.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavlo::Log log;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tavlo::StringTable table = tavlo::ParseStringTable(text, "fuzz.tsv", log);
  for (const auto& [key, texts] : table.entries) {
    for (const auto& t : texts) {
      if (!t) continue;
      (void)tavlo::FormatComposite(*t, {1, "two", 3.5});
      (void)tavlo::CompositeItems(*t);
    }
  }
  return 0;
}
