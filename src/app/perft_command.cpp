/*
 * Counts move sequences to a given depth, from the start position or from one read out of a file,
 * and prints either the count or its split by first move. Arguments are checked in full before a
 * file is read or counting begins. Bad arguments and unreadable or malformed positions all leave
 * through Fail, with exit code 2.
 */
#include "app/perft_command.h"

#include <cstdio>
#include "app/command_args.h"
#include "content/text_asset.h"
#include "match/rules/perft.h"

namespace tavlo {

namespace {

// Each further move multiplies the count, and the time, by about 30 from the start
// position (8,902 at 3, 4,896,998 at 5); depth 7 already counts 3.2 billion sequences
// and takes minutes, depth 8 would take hours and 12 years.
constexpr int kMaxDepth = 7;
// A 16 x 16 board is under a kilobyte even with comments.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

int Fail(const std::string& message) {
  std::fprintf(stderr, "tavlo perft: %s\n", message.c_str());
  return 2;
}

}  // namespace

int RunPerft(const std::vector<std::string>& args) {
  // -1 marks a depth not given yet, because 0 is a valid one.
  int depth = -1;
  std::string file;
  bool divide = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--divide") {
      divide = true;
    } else if (a == "--position") {
      auto value = OptionValue(args, i);
      if (!value) return Fail(value.error() + " (a position file)");
      file = *value;
    } else if (depth < 0 && !a.empty() && a.find_first_not_of("0123456789") == std::string::npos &&
               a.size() <= 3) {
      // At most three digits get here, so stoi can neither throw nor overflow. "999" is parsed and
      // then refused below with the reason, while "1000" counts as an unexpected argument. So does
      // a second number, as depth is then no longer negative.
      depth = std::stoi(a);
    } else {
      return Fail("unexpected argument \"" + a +
                  "\" (usage: perft DEPTH [--position FILE] [--divide])");
    }
  }
  if (depth < 0)
    return Fail("give the depth, a whole number from 0 to " + std::to_string(kMaxDepth));
  if (depth > kMaxDepth)
    return Fail("depth " + std::to_string(depth) + " is above " + std::to_string(kMaxDepth) +
                ": each move more multiplies the time by about 30, so it would run for hours or "
                "years");

  perft::Position position = perft::Position::Start();
  if (!file.empty()) {
    auto text = ReadTextAsset(file, kMaxFileBytes);
    if (!text) return Fail(text.error());
    auto parsed = perft::Position::Parse(text->text, file);
    if (!parsed) return Fail(parsed.error());
    position = *parsed;
  }
  if (divide) {
    uint64_t total = 0;
    for (const auto& l : perft::Divide(position, depth)) {
      std::printf("%s %d,%d -> %d,%d: %llu\n", PieceTypeName(l.type), l.from.x, l.from.y, l.to.x,
                  l.to.y, static_cast<unsigned long long>(l.count));
      // The total is the sum of the lines just printed, which saves counting the position a second
      // time.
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
