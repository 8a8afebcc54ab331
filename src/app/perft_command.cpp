#include "app/perft_command.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "match/rules/perft.h"

namespace tavlo {

namespace {

constexpr int kMaxDepth = 12;
constexpr std::streamoff kMaxFileBytes = 64 * 1024;

int Fail(const std::string& message) {
  std::fprintf(stderr, "tavlo perft: %s\n", message.c_str());
  return 2;
}

}  // namespace

int RunPerft(const std::vector<std::string>& args) {
  int depth = -1;
  std::string file;
  bool divide = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--divide") {
      divide = true;
    } else if (a == "--position") {
      if (i + 1 >= args.size()) return Fail("--position needs a file");
      file = args[++i];
    } else if (depth < 0 && !a.empty() && a.find_first_not_of("0123456789") == std::string::npos &&
               a.size() <= 3) {
      depth = std::stoi(a);
    } else {
      return Fail("unexpected argument \"" + a +
                  "\" (usage: perft DEPTH [--position FILE] [--divide])");
    }
  }
  if (depth < 0)
    return Fail("give the depth, a whole number from 0 to " + std::to_string(kMaxDepth));
  if (depth > kMaxDepth)
    return Fail("depth " + std::to_string(depth) + " is above " + std::to_string(kMaxDepth));

  perft::Position position = perft::Position::Start();
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file + ": cannot be opened");
    in.seekg(0, std::ios::end);
    if (in.tellg() > kMaxFileBytes) return Fail(file + ": larger than 64 KiB; not a position file");
    in.seekg(0);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = perft::Position::Parse(text.str(), file);
    if (!parsed) return Fail(parsed.error());
    position = *parsed;
  }
  if (divide) {
    uint64_t total = 0;
    for (const auto& l : perft::Divide(position, depth)) {
      std::printf("%s %d,%d -> %d,%d: %llu\n", PieceTypeName(l.type), l.from.x, l.from.y, l.to.x,
                  l.to.y, static_cast<unsigned long long>(l.count));
      total += l.count;
    }
    std::printf("total: %llu\n", static_cast<unsigned long long>(total));
  } else {
    std::printf("perft %d: %llu\n", depth,
                static_cast<unsigned long long>(perft::Count(position, depth)));
  }
  return 0;
}

}  // namespace tavlo
