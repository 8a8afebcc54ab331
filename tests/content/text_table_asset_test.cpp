// The shipped text table: every key the code or the content uses has a text in every
// language, and each translation takes the same arguments as the English text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "content/content_loader.h"
#include "content/string_table.h"
#include "content/text_asset.h"
#include "content/text_table_check.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// Keys that screens still to be built will ask for, and texts used as their own key.
const char* const kKeysForLaterScreens[] = {
    "txt_waitingforopponent", "txt_leavinggame",   "txt_insufficientfunds", "txt_noskingotoshop",
    "txt_ranked_caps",        "txt_pawnshop_caps", "txt_loadinghumor1",     "txt_loadinghumor2",
    "txt_training_caps",      "txt_settings_caps", "txt_mainmenu_caps",     "txt_armyupgrades_caps",
    "txt_adventure_caps",     "txt_xpnbr",         "txt_pawnnbr",           "txt_lvlnbr",
    "txt_loginusingfacebook",
};
const char* const kTextsUsedAsKeys[] = {"Hello {0}, welcome to Tavlo !"};

// Every quoted "txt_..." in the sources, so a key added in code cannot miss its texts.
void AddKeysQuotedUnder(const fs::path& root, std::set<std::string>& keys) {
  static const std::regex kKey("\"(txt_[A-Za-z0-9_]+)\"");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), kKey), end; it != end; ++it)
      keys.insert((*it)[1].str());
  }
}

TEST(TextTableAsset, EveryUsedKeyHasAllLanguagesWithTheSameArguments) {
  const fs::path source = TAVLO_SOURCE_DIR;
  auto asset = ReadTextAsset((source / "assets/text/strings.tsv").string());
  ASSERT_TRUE(asset.ok()) << asset.error();
  EXPECT_EQ(asset->text.find('\r'), std::string::npos) << "the table must have LF line ends";

  CapturingSink sink;
  Log log;
  log.AddSink(&sink);
  StringTable table = ParseStringTable(asset->text, asset->name, log);
  for (const LogLine& line : sink.Lines()) ADD_FAILURE() << line.text;

  std::set<std::string> used;
  AddKeysQuotedUnder(source / "src", used);
  AddKeysQuotedUnder(source / "assets", used);
  ContentLoad content = LoadContentDirectory((source / "assets/content").string());
  ASSERT_TRUE(content.ok()) << "the content does not load";
  used.insert(content.content->textKeys.begin(), content.content->textKeys.end());
  used.insert(std::begin(kKeysForLaterScreens), std::end(kKeysForLaterScreens));
  used.insert(std::begin(kTextsUsedAsKeys), std::end(kTextsUsedAsKeys));

  for (const std::string& problem : CheckTextTable(table, {used.begin(), used.end()}))
    ADD_FAILURE() << problem;
}

TEST(TextTableCheck, ReportsMissingKeysTextsAndArgumentMismatches) {
  Log log;
  std::string line = "txt_a\tLevel {0}";
  for (int i = 1; i < 14; ++i) line += "\tL {0}";
  line += "\tL {1}";  // id refers to another argument
  StringTable table = ParseStringTable("h\n" + line + "\ntxt_b\tOnly English\n", "t.tsv", log);
  auto problems = CheckTextTable(table, {"txt_a", "txt_b", "txt_c"});
  auto has = [&](const std::string& s) {
    for (const auto& p : problems)
      if (p.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("missing key txt_c"));
  EXPECT_TRUE(has("txt_a (id): takes other {n} arguments"));
  EXPECT_TRUE(has("txt_b (fr_FR): no text"));
  EXPECT_FALSE(has("txt_a (fr_FR)"));
}

}  // namespace
}  // namespace tavlo
