// The tutorial as the content check sees it: each step against the level that plays it,
// for everything that would leave a step waiting for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/content_loader.h"

namespace tavlo {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kDir = fs::path(TAVLO_SOURCE_DIR) / "assets/content";

// A file that cannot be opened gives an empty string, on which Json::parse throws in the test
// below.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped content with some files (by path under the folder) replaced.
ContentLoad LoadWith(const std::map<std::string, std::string>& replaced) {
  std::vector<fs::path> paths;
  for (const auto& e : fs::recursive_directory_iterator(kDir))
    if (e.path().extension() == ".json") paths.push_back(e.path());
  // The order of a directory walk is unspecified; sorted paths give the loader, and so the list of
  // errors, a steady order.
  std::sort(paths.begin(), paths.end());
  std::vector<ContentFile> files;
  for (const auto& p : paths) {
    // The path below the folder serves twice: as the key looked up in the replacements and as the
    // start of each message.
    const std::string name = fs::relative(p, kDir).string();
    // A replacement only takes the place of a file found in the folder. One whose name matches no
    // file is dropped without notice, so a key must be spelled as in "levels/tutorial.json".
    auto it = replaced.find(name);
    files.push_back({name, it == replaced.end() ? Read(p) : it->second});
  }
  return LoadContent(files, "content");
}

TEST(TutorialContent, RefusesStepsThatCouldNeverEnd) {
  // The shipped files are the starting point, so they must load cleanly themselves: an error of
  // their own would turn up in each case. The step numbers in the cases also depend on the order
  // of the shipped dialogs.
  const Json tutorial = Json::parse(Read(kDir / "tutorial.json"));
  const Json level = Json::parse(Read(kDir / "levels/tutorial.json"));
  struct Case {
    const char* name;
    std::function<void(Json& tutorial, Json& level)> change;
    std::vector<std::string> errors;
  };
  // Each use appends the index of the step, counted from 0, and the field, as in at +
  // "1/_pieceId".
  const std::string at = "tutorial.json: /tutorials/0/_dialogs/";
  // The closing bracket is left off because the pieces on the board depend on the step: a later
  // case adds those created by then, while an early one closes the list at once.
  const std::string onBoard =
      "is on the board at this step (level 'tutorial_beginner' has King0black, King0white, "
      "Pawn0black, Pawn0white, Pawn1white";
  // One change can bring a second message. When step 3 may not create its piece under the id
  // 'Pawn1white', the piece 'TutoKnight' never comes to exist, so the hint of that step fails too.
  // The cells of the board run from 0 to 7, which makes 8 the first column off it.
  const Case cases[] = {
      {"an id the level does not have",
       [](Json& t, Json&) { t["tutorials"][0]["_dialogs"][1]["_pieceId"] = "Pawn9white"; },
       {at + "1/_pieceId: no piece 'Pawn9white' " + onBoard + ")"}},
      {"a piece already taken at an earlier step",
       [](Json& t, Json&) { t["tutorials"][0]["_dialogs"][6]["_pieceId"] = "TutoTarget"; },
       {at + "6/_pieceId: no piece 'TutoTarget' " + onBoard +
        ", TutoBishop, TutoKnight, TutoTower)"}},
      {"a created id that clashes",
       [](Json& t, Json&) { t["tutorials"][0]["_dialogs"][3]["_pieceId"] = "Pawn1white"; },
       {at + "3/_pieceId: id 'Pawn1white' is taken already (by the level or an earlier step)",
        at + "3/Hint: no piece 'TutoKnight' " + onBoard + ")"}},
      {"a spawn off the board",
       [](Json& t, Json&) { t["tutorials"][0]["_dialogs"][3]["_x"] = 8; },
       {at + "3/_x: cell [8, 0] is off the 8 x 8 board"}},
      {"two spawns on one cell",
       [](Json& t, Json&) {
         // Cell [2, 4] belongs to another piece of the same step. The message names the entry that
         // comes second, index 1.
         t["tutorials"][0]["_dialogs"][5]["_pieces"][1]["X"] = 2;
         t["tutorials"][0]["_dialogs"][5]["_pieces"][1]["Y"] = 4;
       },
       {at + "5/_pieces/1/X: cell [2, 4] takes a piece of this step already"}},
      {"a spawn where a level piece starts",
       [](Json& t, Json&) {
         t["tutorials"][0]["_dialogs"][4]["_x"] = 4;
         t["tutorials"][0]["_dialogs"][4]["_y"] = 0;
       },
       {at + "4/_x: cell [4, 0] is where a piece of level 'tutorial_beginner' starts"}},
      {"a looping clip",
       [](Json& t, Json&) {
         // The clip is added before the step names it; without it the message would be the one for
         // an unknown clip, as in the next case.
         t["tutorials"][0]["clips"].push_back(
             {{"Name", "Tuto_Pulse"}, {"Length", 0.5}, {"Loop", true}});
         t["tutorials"][0]["_dialogs"][0]["_animOutName"] = "Tuto_Pulse";
       },
       {at + "0/_animOutName: clip 'Tuto_Pulse' loops: the step would wait for its end for ever"}},
      {"a clip that does not exist",
       [](Json& t, Json&) { t["tutorials"][0]["_dialogs"][2]["_animInName"] = "Tuto_Spin"; },
       {at + "2/_animInName: no clip named 'Tuto_Spin' in the tutorial's clips"}},
      {"a dialog nothing ends",
       [](Json& t, Json&) { t["tutorials"][0]["_dialogs"][0].erase("ContinueText"); },
       {at + "0/ContinueText: a dialog without a time limit needs its continue control: "
             "nothing else ends it"}},
      {"a second round and a next stage",
       [](Json&, Json& l) {
         // Both fields are broken together to show that the check goes on after the first problem
         // and reports the two in this order.
         l["levels"][0]["WinCountToFinish"] = 2;
         l["levels"][0]["NextRound"] = "training_open";
       },
       {"levels/tutorial.json: /levels/0/WinCountToFinish: must be 1: the tutorial completes "
        "once, so a second round would never end",
        "levels/tutorial.json: /levels/0/NextRound: a Tutorial level has no next stage: it "
        "would never end"}},
      {"a tutorial level without its tutorial",
       [](Json&, Json& l) { l["levels"][0]["InGameStaticTemplate"] = Json::array(); },
       {"levels/tutorial.json: /levels/0/InGameStaticTemplate: a Tutorial level needs exactly "
        "one tutorial here (it has 0): only a tutorial ends its round"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes its own copies, so no change reaches the next case.
    Json t = tutorial, l = level;
    c.change(t, l);
    const ContentLoad load =
        LoadWith({{"tutorial.json", t.dump()}, {"levels/tutorial.json", l.dump()}});
    std::vector<std::string> got;
    for (const ContentError& e : load.errors) got.push_back(e.ToString());
    // The whole list is compared, so a step that sets off an unexpected further message fails as
    // well.
    EXPECT_EQ(got, c.errors);
  }
}

}  // namespace
}  // namespace tavlo
