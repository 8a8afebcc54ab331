/*
 * Reads the text table and the content, compares them and turns the findings into an exit code.
 * Problems come from two sources: what the parser logs, counted by CountingSink, and what
 * CheckTextTable returns. Both go to stderr and are added up at the end, so one run reports both
 * kinds.
 */
#include "app/text_command.h"

#include <cstdio>

#include "content/content_loader.h"
#include "content/string_table.h"
#include "content/text_asset.h"
#include "content/text_table_check.h"
#include "engine/core/log.h"

namespace tavlo {

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tavlo_tool text check [TABLE] [CONTENT_DIR]   check the text table "
               "(default assets/text/strings.tsv against assets/content)\n");
  return 2;
}

// Counts the reader's warnings and errors as problems.
class CountingSink : public LogSink {
 public:
  int count = 0;
  void Write(const LogLine& line) override {
    // Info lines are neither printed nor counted, so they cannot fail the check.
    if (line.level == LogLevel::Info) return;
    ++count;
    std::fprintf(stderr, "%s\n", line.text.c_str());
  }
};

}  // namespace

int RunTextCommand(const std::vector<std::string>& args) {
  if (args.empty() || args[0] != "check" || args.size() > 3) return Usage();
  const std::string tablePath = args.size() > 1 ? args[1] : "assets/text/strings.tsv";
  const std::string contentDir = args.size() > 2 ? args[2] : "assets/content";
  auto asset = ReadTextAsset(tablePath);
  if (!asset) {
    std::fprintf(stderr, "%s\n", asset.error().c_str());
    return 1;
  }
  CountingSink sink;
  Log log;
  // The sink must be attached before parsing, or the parser's complaints would not reach the
  // count.
  log.AddSink(&sink);
  StringTable table = ParseStringTable(asset->text, asset->name, log);
  ContentLoad content = LoadContentDirectory(contentDir);
  // Without loaded content there is no full set of keys to compare with, so the run ends before
  // the table check.
  if (!content.ok()) {
    std::fprintf(stderr, "%s: the content does not load; run `tavlo_tool content check`\n",
                 contentDir.c_str());
    return 1;
  }
  auto problems = CheckTextTable(table, content.content->textKeys);
  for (const std::string& p : problems)
    std::fprintf(stderr, "%s: %s\n", tablePath.c_str(), p.c_str());
  const size_t total = problems.size() + static_cast<size_t>(sink.count);
  if (total > 0) {
    std::fprintf(stderr, "%zu problem%s in %s\n", total, total == 1 ? "" : "s", tablePath.c_str());
    return 1;
  }
  std::printf("%s: %zu keys, every one in 15 languages with matching arguments\n",
              tablePath.c_str(), table.entries.size());
  return 0;
}

}  // namespace tavlo
