// Feeds arbitrary bytes to the stored-profile reader. Whatever it accepts must write back
// to text that reads again to the same profile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "profile/profile_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavlo::Log log;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto profile = tavlo::DeserializeProfile(text, &log);
  if (!profile) return 0;
  std::string written = tavlo::SerializeProfile(profile.value());
  auto again = tavlo::DeserializeProfile(written, &log);
  if (!again) std::abort();
  if (tavlo::SerializeProfile(again.value()) != written) std::abort();
  return 0;
}
