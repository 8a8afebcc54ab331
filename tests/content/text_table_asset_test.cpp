// The shipped text table: every key the code or the content uses has a text in every
// language, and each translation takes the same arguments as the English text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "content/composite_format.h"
#include "content/string_table.h"
#include "content/text_asset.h"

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

std::set<std::string> KeysUsedUnder(const fs::path& root) {
  std::set<std::string> keys;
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
  return keys;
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

  std::set<std::string> used = KeysUsedUnder(source / "src");
  std::set<std::string> content = KeysUsedUnder(source / "assets");
  used.insert(content.begin(), content.end());
  used.insert(std::begin(kKeysForLaterScreens), std::end(kKeysForLaterScreens));
  used.insert(std::begin(kTextsUsedAsKeys), std::end(kTextsUsedAsKeys));
  used.erase("txt_");  // a prefix in comments, not a key

  for (const std::string& key : used) {
    auto it = table.entries.find(key);
    if (it == table.entries.end()) {
      ADD_FAILURE() << "missing key " << key;
      continue;
    }
    const LanguageTexts& texts = it->second;
    ASSERT_TRUE(texts[0].has_value()) << key;
    auto english = CompositeItems(*texts[0]);
    ASSERT_TRUE(english.ok()) << key << " (en_US): " << english.error();
    for (size_t lang = 0; lang < texts.size(); ++lang) {
      if (!texts[lang] || texts[lang]->empty()) {
        ADD_FAILURE() << key << " has no text for language " << lang;
        continue;
      }
      auto items = CompositeItems(*texts[lang]);
      if (!items.ok()) {
        ADD_FAILURE() << key << " language " << lang << ": " << items.error();
      } else if (items.value() != english.value()) {
        ADD_FAILURE() << key << " language " << lang << " takes other arguments than en_US";
      }
    }
  }
}

}  // namespace
}  // namespace tavlo
