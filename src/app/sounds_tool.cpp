/*
 * Parses the options, builds the built-in sound bank at the chosen rate and writes each clip to
 * its own WAV file, listing it on stdout. Bad options end with 2 before anything touches the disk;
 * a later failure ends with 1 and leaves the files already written.
 */
#include "app/sounds_tool.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/builtin_sounds.h"
#include "engine/audio/wav.h"

namespace tavlo {

int RunSoundsTool(std::vector<std::string> args) {
  std::string out;
  int rate = 48000;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option given last, without its value, fails this test and is reported as unknown.
    if (args[i] == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (args[i] == "--rate" && i + 1 < args.size()) {
      char* end = nullptr;
      const long r = std::strtol(args[++i].c_str(), &end, 10);
      // The end check refuses trailing text such as 48000x; an empty value parses as 0 and fails
      // the range.
      if (*end != '\0' || r < 8000 || r > 192000) {
        std::fprintf(stderr, "tavlo: --rate takes a sample rate from 8000 to 192000 Hz, not %s\n",
                     args[i].c_str());
        return 2;
      }
      rate = static_cast<int>(r);
    } else {
      std::fprintf(stderr, "tavlo: unknown option for sounds: %s\n", args[i].c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "tavlo: sounds needs --out DIR (the folder to write the WAV files to)\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "tavlo: cannot create the folder %s: %s\n", out.c_str(),
                 ec.message().c_str());
    return 1;
  }
  auto bank = SoundBank::MakeBuiltIn(rate);
  if (!bank) {
    std::fprintf(stderr, "tavlo: %s\n", bank.error().c_str());
    return 1;
  }
  for (const auto& [name, clip] : bank->clips()) {
    const std::string path = (std::filesystem::path(out) / (name + ".wav")).string();
    if (Status s = WriteWav(path, *clip); !s) {
      std::fprintf(stderr, "tavlo: %s\n", s.message().c_str());
      return 1;
    }
    std::printf("%-22s %6.3f s  %s\n", name.c_str(), clip->lengthSeconds(), path.c_str());
  }
  return 0;
}

}  // namespace tavlo
