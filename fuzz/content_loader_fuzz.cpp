// Feeds arbitrary bytes to the content loader. The input is cut into files at each NUL
// byte, so cross-file references and duplicate sections get exercised too. The loader
// must answer errors or a catalogue, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "content/content_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<tavlo::ContentFile> files;
  const char* at = reinterpret_cast<const char*>(data);
  const char* const end = at + size;
  while (true) {
    const char* nul =
        at == end ? nullptr
                  : static_cast<const char*>(std::memchr(at, 0, static_cast<size_t>(end - at)));
    const char* stop = nul ? nul : end;
    files.push_back({"f" + std::to_string(files.size()) + ".json", std::string(at, stop)});
    if (!nul) break;
    at = nul + 1;
  }
  const tavlo::ContentLoad load = tavlo::LoadContent(files);
  if (load.ok() != load.errors.empty()) __builtin_trap();
  for (const auto& e : load.errors) {
    if (e.message.empty()) __builtin_trap();
  }
  return 0;
}
