#include "app/data_dir.h"

#include <cstdlib>

namespace tavlo {

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/tavlo";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/tavlo";
  return ".tavlo-data";
}

std::string TakeDataDir(std::vector<std::string>& args, std::string& error) {
  std::string dir;
  for (size_t i = 0; i < args.size();) {
    if (args[i] == "--data") {
      if (i + 1 >= args.size()) {
        error = "--data needs a folder";
        return {};
      }
      dir = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    } else if (args[i].rfind("--data=", 0) == 0) {
      dir = args[i].substr(7);
      args.erase(args.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  return dir.empty() ? DefaultDataDir() : dir;
}

}  // namespace tavlo
