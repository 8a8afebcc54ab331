/*
 * Picks the data folder from the command line, or else from the environment, and strips the option
 * so that later parsing never meets it.
 */
#include "app/data_dir.h"

#include <cstdlib>

#include "app/command_args.h"

namespace tavlo {

std::string DefaultDataDir() {
  // An empty variable counts as unset; otherwise the folder would become "/tavlo" at the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/tavlo";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/tavlo";
  return ".tavlo-data";
}

std::string TakeDataDir(std::vector<std::string>& args, std::string& error) {
  std::string dir;
  bool given = false;
  for (size_t i = 0; i < args.size();) {
    const size_t at = i;
    if (args[i] == "--data") {
      // An empty or missing folder must not fall back to the player's real save folder.
      auto value = OptionValue(args, i);
      if (!value) {
        error = value.error() + " (a folder)";
        return {};
      }
      dir = *value;
    } else if (args[i].rfind("--data=", 0) == 0) {
      dir = args[i].substr(7);
      if (dir.empty()) {
        error = "--data= needs a folder, not an empty text";
        return {};
      }
    } else {
      ++i;
      continue;
    }
    given = true;
    // OptionValue has moved i onto the value while at still marks the name, so both go. For {x,
    // --data, d, y}, at is 1 and i is 2; y then stands at 1, where the scan resumes. With
    // --data=DIR both are equal and one element goes. A repeated option overrides the earlier one.
    args.erase(args.begin() + static_cast<long>(at), args.begin() + static_cast<long>(i) + 1);
    i = at;
  }
  return given ? dir : DefaultDataDir();
}

}  // namespace tavlo
