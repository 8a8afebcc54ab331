// Feeds arbitrary bytes to the match record reader. Whatever it accepts must write back
// to text that reads again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "match/record/match_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto record = tavlo::ParseMatchRecord(text, "fuzz");
  if (!record) return 0;
  const std::string written = tavlo::WriteMatchRecord(record.value());
  // Times written to the last bit may make a record near the size limit longer.
  if (written.size() > tavlo::kMaxMatchRecordBytes) return 0;
  auto again = tavlo::ParseMatchRecord(written, "fuzz");
  if (!again || !(again.value() == record.value())) std::abort();
  return 0;
}
