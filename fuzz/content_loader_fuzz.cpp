// Feeds arbitrary bytes to the content loader. The input is cut into files at each NUL
// byte, so cross-file references and duplicate sections get exercised too. The loader
// must answer errors or a catalogue, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/content_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<tavlo::ContentFile> files;
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      files.push_back({"f" + std::to_string(files.size()) + ".json", current});
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  files.push_back({"f" + std::to_string(files.size()) + ".json", current});
  const tavlo::ContentLoad load = tavlo::LoadContent(files);
  if (load.ok() != load.errors.empty()) __builtin_trap();
  for (const auto& e : load.errors) {
    if (e.message.empty()) __builtin_trap();
  }
  return 0;
}
