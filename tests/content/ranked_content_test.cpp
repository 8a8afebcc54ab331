// The ranked section as the content check sees it: every set-up parsed and its board
// checked, with the file, the set-up and the field in each message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_loader.h"

namespace tavlo {
namespace {

// The shipped content with its ranked section replaced.
ContentLoad LoadWithRanked(const std::string& rankedJson) {
  namespace fs = std::filesystem;
  // The walk leaves out ranked.json because the caller's text stands in for it and is added under
  // the same name after the loop.
  const fs::path dir = fs::path(TAVLO_SOURCE_DIR) / "assets/content";
  std::vector<fs::path> paths;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().extension() == ".json" && e.path() != dir / "ranked.json")
      paths.push_back(e.path());
  // A directory walk has no fixed order, so sorting gives the loader the same sequence of files on
  // each machine.
  std::sort(paths.begin(), paths.end());
  std::vector<ContentFile> files;
  for (const auto& p : paths) {
    std::ifstream in(p);
    std::ostringstream text;
    text << in.rdbuf();
    // The name is the path below the content folder, the form in which a message starts, as in
    // "ranked.json: /ranked/boardSetups".
    files.push_back({fs::relative(p, dir).string(), text.str()});
  }
  // This is added after the sort, so the ranked section comes last in the list whatever its place
  // in the alphabet.
  files.push_back({"ranked.json", rankedJson});
  return LoadContent(files, "content");
}

// Both arguments are pasted in as they stand, without quoting or escaping, so each must be a whole
// JSON array such as ["trap_pit"] or [].
std::string Ranked(const std::string& traps, const std::string& setups) {
  return R"({"ranked": {"emptyData": "ranked_template", "trapsTemplate": )" + traps +
         R"(, "boardSetups": )" + setups + "}}";
}

// The loader's order is kept, which lets a test compare the whole list and so check number,
// wording and order at once.
std::vector<std::string> Messages(const ContentLoad& load) {
  std::vector<std::string> out;
  for (const ContentError& e : load.errors) out.push_back(e.ToString());
  return out;
}

TEST(RankedContent, ShippedSetUpsLoadIntoTheTemplate) {
  const ContentLoad load =
      LoadWithRanked(Ranked(R"(["trap_pit", "trap_mud"])",
                            R"([{"name": "duel", "_weight": 2, "data": "duel,2,4041,4740,1,331"},
          {"name": "spare", "_weight": 0, "data": "spare,2,4041,4740,0"}])"));
  // Each message becomes a failure of its own before the ASSERT below ends the test, so a failed
  // load shows its reasons and not just a false ok().
  for (const std::string& m : Messages(load)) ADD_FAILURE() << m;
  ASSERT_TRUE(load.ok());
  const RankedLevelData* ranked = load.content->ranked.get();
  ASSERT_NE(ranked, nullptr);
  EXPECT_EQ(ranked->emptyData.Name, "ranked_template");
  EXPECT_NE(ranked->emptyData.AITemplate, nullptr) << "the template is copied resolved";
  ASSERT_EQ(ranked->trapsTemplate.size(), 2u);
  // Entry 1 is the second name of the JSON list: a trap is found by its position, so the order of
  // the names must survive loading.
  EXPECT_EQ(ranked->trapsTemplate[1], load.content->FindTrap("trap_mud"));
  // "spare" has weight 0 and still loads; a zero weight is refused only when no set-up has one
  // above 0, as a case in the next test shows.
  ASSERT_EQ(ranked->boardSetups.size(), 2u);
  EXPECT_EQ(ranked->boardSetups[0].Weight(), 2.0);
}

TEST(RankedContent, CheckRefusesWhatAMatchCouldNotPick) {
  struct Case {
    const char* name;
    std::string traps, setups;
    std::vector<std::string> errors;
  };
  // In the data, fields count from 0 with the name as field 0, but characters count from 1. In
  // "bent,2,4041,4760,0" field 3 is 4760 and its character 3 is the '6'. The first two digits are
  // the cell and the third is the piece kind, so 4041 puts a King on [4, 0]. In the weights case
  // the out-of-range number of set-up 1 is reported ahead of the negative weight of set-up 0, and
  // "one" keeps a weight above 0 in the list so that no third message is due.
  const Case cases[] = {
      {"a parse error names file, set-up, field and character",
       R"(["trap_pit"])",
       R"([{"name": "ok", "_weight": 1, "data": "ok,2,4041,4740,0"},
           {"name": "bent", "_weight": 1, "data": "bent,2,4041,4760,0"}])",
       {"ranked.json: /ranked/boardSetups/1/data: set-up 1 \"bent\": field 3 (piece 2 of 2), "
        "character 3 '6': not a piece kind (0 Pawn, 1 Tower, 2 Knight, 3 Bishop, 4 King, 5 "
        "Queen)"}},
      {"the board check, every problem",
       R"(["trap_pit"])",
       R"([{"name": "crowded", "_weight": 1, "data": "crowded,3,4041,4001,8840,0"}])",
       {"ranked.json: /ranked/boardSetups/0/data: set-up 0 \"crowded\": field 3 (piece 2 of 3): "
        "cell [4, 0] already holds piece 1 (field 2)",
        "ranked.json: /ranked/boardSetups/0/data: set-up 0 \"crowded\": field 4 (piece 3 of 3): "
        "cell [8, 8] is off the 8 x 8 board"}},
      {"negative and out-of-range weights",
       R"(["trap_pit"])",
       R"([{"name": "minus", "_weight": -1, "data": "minus,2,4041,4740,0"},
           {"name": "huge", "_weight": 1e300, "data": "huge,2,4041,4740,0"},
           {"name": "one", "_weight": 1, "data": "one,2,4041,4740,0"}])",
       {"ranked.json: /ranked/boardSetups/1/_weight: is out of range for a number",
        "ranked.json: /ranked/boardSetups/0/_weight: set-up 0 \"minus\": weight -1: must "
        "be a finite number, 0 or above"}},
      {"no weight above 0",
       R"(["trap_pit"])",
       R"([{"name": "zero", "_weight": 0, "data": "zero,2,4041,4740,0"}])",
       {"ranked.json: /ranked/boardSetups: no set-up has a weight above 0: a ranked match could "
        "never pick one"}},
      {"no set-ups at all",
       R"(["trap_pit"])",
       "[]",
       {"ranked.json: /ranked/boardSetups: no set-ups: a ranked match would have nothing to "
        "pick"}},
      {"an empty template entry and a name twice",
       R"(["trap_pit", ""])",
       R"([{"name": "twin", "_weight": 1, "data": "twin,2,4041,4740,0"},
           {"name": "twin", "_weight": 1, "data": "twin,2,4041,4740,0"}])",
       {"ranked.json: /ranked/trapsTemplate/1: entry 1 is empty: a set-up laying trap 1 would "
        "lay a trap of no kind",
        "ranked.json: /ranked/boardSetups/1/name: set-up 1 \"twin\": set-up 0 has this name too; "
        "--setup NAME could not tell them apart"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ContentLoad load = LoadWithRanked(Ranked(c.traps, c.setups));
    EXPECT_FALSE(load.ok());
    // Comparing whole lists also fails on a message too many, so each case must break nothing
    // beyond what it lists.
    EXPECT_EQ(Messages(load), c.errors);
  }
}

}  // namespace
}  // namespace tavlo
