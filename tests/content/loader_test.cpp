/*
 * Feeds JSON text to the content loader and checks its two outcomes: content whose names have
 * become pointers, or no content and a list of errors, each with a file, a JSON pointer and a
 * message. The tests build on one sound document, dumped to text so that it passes through the
 * real parser. The error table spoils one thing at a time in a fresh copy, which means something
 * only while the unspoiled document loads, as the first test checks. The last tests cover content
 * split over files, broken files and missing ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content_loader.h"

namespace tavlo {
namespace {

using Json = nlohmann::json;

// The smallest sound content: every piece kind, two crowns, two skin sets, one level.
Json BaseContent() {
  Json pieces = Json::array();
  // The order fixes the indices that the pointers below rely on: Pawn is /pieces/0, King is
  // /pieces/4 and Queen is /pieces/5.
  for (const char* kind : {"Pawn", "Tower", "Knight", "Bishop", "King", "Queen"}) {
    pieces.push_back({{"Type", kind},
                      {"_speed", {{{"UnlockLevel", 1}, {"Type", "SpeedIncrease"}, {"Value", 20}}}},
                      {"_cooldown", Json::array()}});
  }
  // Index 4 is the king. Both crowns must be listed here, since a crown outside this list is an
  // error of its own.
  pieces[4]["_availableItems"] = {"plain", "swift"};
  // The records lean on each other, so a change here can break cases far below. Level lv1 has a
  // king on each side because TakeKing demands it, with the white one at index 0 on [4, 0]. The
  // pawn at index 2 is the piece that the cell cases move, and the trap on [3, 3] is the one they
  // collide with. Fields left out, such as most Speed values, take the record's defaults.
  return {
      {"pieces", pieces},
      {"crowns",
       {{{"Id", "plain"}, {"Name", "txt_plain"}, {"Skill", "None"}},
        {{"Id", "swift"},
         {"Name", "txt_swift"},
         {"Skill", "CancelCooldown"},
         {"Cooldown", 20},
         {"TargetSelection", "OnePiece"}}}},
      {"skins",
       {{{"Id", "s1"}, {"Name", "One"}, {"MainColor", "#FF0000"}, {"ArmyColor", "#00FF0080"}},
        {{"Id", "s2"}, {"Name", "Two"}, {"MainColor", "#000000"}, {"ArmyColor", "#FFFFFF"}}}},
      {"skinSets",
       {{{"Id", "set1"}, {"Name", "txt_set1"}, {"SkinHome", "s1"}, {"SkinAway", "s2"}},
        {{"Id", "set2"}, {"Name", "txt_set2"}, {"SkinHome", "s2"}, {"SkinAway", "s1"}}}},
      {"ranks",
       {{{"MaxRank", 999}, {"Name", "txt_low"}}, {{"MaxRank", 2147483647}, {"Name", "txt_top"}}}},
      {"opponents", {{{"Name", "ai"}}}},
      {"traps", {{{"Name", "pit"}, {"_trapActive", "look"}, {"_activations", {{{"Type", 0}}}}}}},
      {"cards", {{{"Name", "card"}, {"Title", "txt_card"}}}},
      {"levels",
       {{{"Name", "lv1"},
         {"AITemplate", "ai"},
         {"AISkin", "s2"},
         {"objective", "TakeKing"},
         {"AICrown", "swift"},
         {"Intros", {"card"}},
         {"Parameters",
          {{{"X", 4}, {"Y", 0}, {"Type", "King"}, {"IsWhite", true}},
           {{"X", 4}, {"Y", 7}, {"Type", "King"}, {"IsWhite", false}, {"Speed", 200}},
           {{"X", 0}, {"Y", 1}, {"Type", "Pawn"}, {"IsWhite", true}}}},
         {"Traps", {{{"x", 3}, {"y", 3}, {"Template", "pit"}}}}}}},
      {"chapters", {{{"Name", "ch1"}, {"Levels", {"lv1"}}}}},
      {"stories", {{{"Name", "main"}, {"Chapters", {"ch1"}}}}},
      {"catalogue",
       {{"defaultCrown", "plain"},
        {"defaultSkinSet", "set1"},
        {"trainingLevel", "lv1"},
        {"rewards", {{{"LevelIndex", 0}, {"Item", "set2"}}}},
        {"captureMode", {{"Name", "txt_c"}, {"VictoryText", "txt_cw"}, {"DefeatText", "txt_cl"}}},
        {"destructionMode",
         {{"Name", "txt_d"}, {"VictoryText", "txt_dw"}, {"DefeatText", "txt_dl"}}},
        {"surviveMode", {{"Name", "txt_s"}, {"VictoryText", "txt_sw"}, {"DefeatText", "txt_sl"}}},
        {"tutorialMode",
         {{"Name", "txt_t"}, {"VictoryText", "txt_tw"}, {"DefeatText", "txt_tl"}}}}},
  };
}

// Loads the document as a single file named base.json. The second argument, dir, is the name that
// errors carry when they belong to no one file.
ContentLoad LoadBase(const Json& doc) {
  return LoadContent({{"base.json", doc.dump()}}, "dir");
}

TEST(ContentLoader, SoundContentLoadsWithEveryReferenceResolved) {
  const ContentLoad load = LoadBase(BaseContent());
  // Lists the errors before the ASSERT, which would otherwise end the test without saying what was
  // wrong.
  for (const auto& e : load.errors) ADD_FAILURE() << e.ToString();
  ASSERT_TRUE(load.ok());
  const Content& c = *load.content;
  const LevelData* level = c.FindLevel("lv1");
  ASSERT_NE(level, nullptr);
  // These comparisons are between pointers: a name in the JSON must resolve to the very object
  // that the Find call returns, not to an equal copy.
  EXPECT_EQ(level->AITemplate, c.FindOpponent("ai"));
  EXPECT_EQ(level->AISkin, c.FindSkin("s2"));
  EXPECT_EQ(level->AICrown, c.FindCrown("swift"));
  ASSERT_EQ(level->Intros.size(), 1u);
  EXPECT_EQ(level->Intros[0], c.FindCard("card"));
  ASSERT_EQ(level->Traps.size(), 1u);
  EXPECT_EQ(level->Traps[0].Template, c.FindTrap("pit"));
  EXPECT_EQ(level->Parameters[1].Speed, 200);
  EXPECT_EQ(level->Parameters[0].Speed, 150);  // the record's default
  EXPECT_EQ(c.FindSkinSet("set1")->SkinAway, c.FindSkin("s2"));
  // The colour #00FF0080 has a fourth pair for alpha, and 80 in hexadecimal is 128.
  EXPECT_EQ(c.FindSkin("s1")->ArmyColor, Color::FromRgba8(0, 255, 0, 128));
  EXPECT_EQ(c.FindPiece(PieceType::King)->AvailableItems().size(), 2u);
  EXPECT_EQ(c.defaultCrown, c.FindCrown("plain"));
  EXPECT_EQ(c.trainingLevel, level);
  // Story, chapter and level are linked by name in the JSON, and the chain must end at the same
  // level object.
  EXPECT_EQ(c.stories[0]->Chapters[0]->Levels[0], level);
  // The base speed is not in the JSON, so the default 300 plus the single step of 20 gives 320.
  EXPECT_EQ(c.FindPiece(PieceType::Pawn)->GetSpeedForLevel(1), 320);
  // Text keys met in the records are gathered in one list; this one comes from the Name of a
  // crown.
  EXPECT_NE(std::find(c.textKeys.begin(), c.textKeys.end(), "txt_swift"), c.textKeys.end());
}

// One way to spoil the sound document and the error it must bring. The pointer has to match
// exactly, the message just in part, so wording around the fragment may change freely.
struct BadCase {
  const char* name;
  std::function<void(Json&)> spoil;
  const char* pointer;
  const char* message;  // a fragment of the message
};

TEST(ContentLoader, EachKindOfErrorNamesFilePointerAndProblem) {
  // A pointer names the field at fault, even one that is absent, while a wrong cell is reported at
  // its whole record. Some cases rest on sums: a step of -300 on the base speed of 300 leaves 0 at
  // level 1, and a table with one step has levels 0 to 1, so a step at 5 is out of reach. In the
  // last case the key a/b~c shows JSON Pointer escaping, where / becomes ~1 and ~ becomes ~0.
  const BadCase cases[] = {
      {"unknown field", [](Json& j) { j["levels"][0]["Parameters"][0]["Sped"] = 100; },
       "/levels/0/Parameters/0/Sped", "unknown field 'Sped'"},
      {"unknown section", [](Json& j) { j["level"] = Json::array(); }, "/level",
       "unknown field 'level'"},
      {"missing required field", [](Json& j) { j["levels"][0]["Parameters"][1].erase("Type"); },
       "/levels/0/Parameters/1/Type", "missing required field 'Type'"},
      {"wrong type", [](Json& j) { j["levels"][0]["WinCountToFinish"] = "two"; },
       "/levels/0/WinCountToFinish", "must be a whole number, not a string"},
      {"fraction for a whole number", [](Json& j) { j["crowns"][0]["Price"] = 1.5; },
       "/crowns/0/Price", "must be a whole number"},
      {"bad enum name", [](Json& j) { j["levels"][0]["objective"] = "Capture"; },
       "/levels/0/objective", "must be a objective (TakeKing, Survival"},
      {"enum number out of range", [](Json& j) { j["pieces"][0]["Type"] = 6; }, "/pieces/0/Type",
       "must be a piece kind"},
      {"bad colour", [](Json& j) { j["skins"][0]["MainColor"] = "red"; }, "/skins/0/MainColor",
       "must be a colour"},
      {"text key without prefix", [](Json& j) { j["crowns"][1]["Name"] = "Swift crown"; },
       "/crowns/1/Name", "must start with \"txt_\""},
      {"dangling opponent", [](Json& j) { j["levels"][0]["AITemplate"] = "ai2"; },
       "/levels/0/AITemplate", "no opponent tuning named 'ai2'"},
      {"dangling crown", [](Json& j) { j["levels"][0]["AICrown"] = "gold"; }, "/levels/0/AICrown",
       "no crown named 'gold'"},
      {"dangling skin", [](Json& j) { j["skinSets"][1]["SkinAway"] = "s9"; },
       "/skinSets/1/SkinAway", "no skin named 's9'"},
      {"dangling trap template", [](Json& j) { j["levels"][0]["Traps"][0]["Template"] = "pot"; },
       "/levels/0/Traps/0/Template", "no trap template named 'pot'"},
      {"dangling card in a list", [](Json& j) { j["levels"][0]["Intros"].push_back("gone"); },
       "/levels/0/Intros/1", "no card named 'gone'"},
      {"missing opponent tuning", [](Json& j) { j["levels"][0].erase("AITemplate"); },
       "/levels/0/AITemplate", "missing required field"},
      {"piece off the board", [](Json& j) { j["levels"][0]["Parameters"][2]["Y"] = 8; },
       "/levels/0/Parameters/2", "cell [0, 8] is off the 8 x 8 board"},
      {"negative cell", [](Json& j) { j["levels"][0]["Parameters"][2]["X"] = -1; },
       "/levels/0/Parameters/2", "is off the 8 x 8 board"},
      {"two pieces on one cell",
       [](Json& j) {
         // Both coordinates must change to put the pawn, piece 2, on the white king's cell [4, 0].
         // The error is reported at the later piece and names the earlier one by its index, 0.
         j["levels"][0]["Parameters"][2]["X"] = 4, j["levels"][0]["Parameters"][2]["Y"] = 0;
       },
       "/levels/0/Parameters/2", "cell [4, 0] already holds piece 0"},
      {"trap off the board", [](Json& j) { j["levels"][0]["Traps"][0]["x"] = 8; },
       "/levels/0/Traps/0", "trap cell [8, 3] is off the board"},
      {"two traps on one cell",
       [](Json& j) {
         // The new trap repeats the first one's cell and is otherwise sound, so the clash is
         // reported at index 1.
         j["levels"][0]["Traps"].push_back({{"x", 3}, {"y", 3}, {"Template", "pit"}});
       },
       "/levels/0/Traps/1", "already holds a trap"},
      {"duplicate crown id", [](Json& j) { j["crowns"][1]["Id"] = "plain"; }, "/crowns/1/Id",
       "duplicate crown id 'plain' (first at base.json: /crowns/0)"},
      {"duplicate level name", [](Json& j) { j["levels"].push_back(j["levels"][0]); },
       "/levels/1/Name", "duplicate level name 'lv1'"},
      {"placement speed zero", [](Json& j) { j["levels"][0]["Parameters"][1]["Speed"] = 0; },
       "/levels/0/Parameters/1/Speed", "must be above 0"},
      {"table speed falls to zero", [](Json& j) { j["pieces"][1]["_speed"][0]["Value"] = -300; },
       "/pieces/1/_speed", "speed at upgrade level 1 is 0"},
      {"base speed negative", [](Json& j) { j["pieces"][2]["_baseSpeed"] = -5; },
       "/pieces/2/_baseSpeed", "speed at upgrade level 0 is -5"},
      {"replacement speed zero", [](Json& j) { j["catalogue"]["ReplacementSpeed"] = 0; },
       "/catalogue/ReplacementSpeed", "must be above 0"},
      {"missing piece table", [](Json& j) { j["pieces"].erase(5); }, "/pieces",
       "no piece table for Queen"},
      {"duplicate piece table", [](Json& j) { j["pieces"][5]["Type"] = "Pawn"; }, "/pieces/5/Type",
       "duplicate piece table for 'Pawn'"},
      {"step of the wrong type",
       [](Json& j) { j["pieces"][0]["_speed"][0]["Type"] = "CooldownReduction"; },
       "/pieces/0/_speed/0/Type", "must be SpeedIncrease"},
      {"step that never unlocks", [](Json& j) { j["pieces"][0]["_speed"][0]["UnlockLevel"] = 5; },
       "/pieces/0/_speed/0/UnlockLevel", "upgrade levels run from 0 to 1"},
      {"crown outside the king's list",
       [](Json& j) { j["pieces"][4]["_availableItems"] = {"plain"}; }, "/crowns/1",
       "not in the king's _availableItems"},
      {"survival without seconds", [](Json& j) { j["levels"][0]["objective"] = "Survival"; },
       "/levels/0/objectiveValue", "seconds to survive"},
      {"take the king without a black king",
       [](Json& j) { j["levels"][0]["Parameters"][1]["Type"] = "Queen"; }, "/levels/0/Parameters",
       "needs a king on each side"},
      {"boss chain loops", [](Json& j) { j["levels"][0]["NextRound"] = "lv1"; },
       "/levels/0/NextRound", "loops back on itself"},
      {"speed trap factor zero",
       [](Json& j) {
         // Replaces the whole activation. The type is given by name here and by number in the base
         // document; the loader takes either form.
         j["traps"][0]["_activations"][0] = {{"Type", "ModifySpeed"}, {"Value", 0}};
       },
       "/traps/0/_activations/0/Value", "a speed factor must be above 0"},
      {"ranks out of order", [](Json& j) { j["ranks"][1]["MaxRank"] = 10; }, "/ranks/1/MaxRank",
       "ascending order"},
      {"reward of an unknown article", [](Json& j) { j["catalogue"]["rewards"][0]["Item"] = "x"; },
       "/catalogue/rewards/0/Item", "no crown or skin set has the id 'x'"},
      {"reward of nothing",
       [](Json& j) {
         // Replaces the whole reward, so the Item of the base document is gone too and nothing is
         // left to give.
         j["catalogue"]["rewards"][0] = {{"LevelIndex", 2}};
       },
       "/catalogue/rewards/0", "a reward needs an Item, Pawns or both"},
      {"reward of negative pawns", [](Json& j) { j["catalogue"]["rewards"][0]["Pawns"] = -5; },
       "/catalogue/rewards/0/Pawns", "must not be below 0"},
      {"two rewards for one level",
       [](Json& j) {
         // The base document already rewards level 0. This second entry is sound in itself, and
         // just the repeated LevelIndex is wrong.
         j["catalogue"]["rewards"].push_back({{"LevelIndex", 0}, {"Pawns", 50}});
       },
       "/catalogue/rewards/1/LevelIndex", "only the first would be given"},
      {"objective pull below 0", [](Json& j) { j["opponents"][0]["_objectivePull"] = -1; },
       "/opponents/0/_objectivePull", "must be from 0 to 100"},
      {"section not a list",
       [](Json& j) {
         // The JSON library reads a list of name and value pairs as an object, so this makes a
         // lone record where an array is expected.
         j["levels"] = {{"Name", "lv1"}};
       },
       "/levels", "must be an array, not an object"},
      {"record not an object", [](Json& j) { j["crowns"].push_back(3); }, "/crowns/2",
       "must be an object, not a whole number"},
      {"key needing escapes", [](Json& j) { j["levels"][0]["a/b~c"] = 1; }, "/levels/0/a~1b~0c",
       "unknown field"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case, so the damage of one does not carry over to the next.
    Json doc = BaseContent();
    c.spoil(doc);
    const ContentLoad load = LoadBase(doc);
    EXPECT_FALSE(load.ok());
    // One error is enough to withhold the content altogether; a caller gets no half-loaded
    // catalogue.
    EXPECT_EQ(load.content, nullptr);
    bool found = false;
    for (const ContentError& e : load.errors) {
      // Other errors may come along with the expected one, since one change can upset several
      // checks; it is enough that one of them matches.
      if (e.pointer == c.pointer && e.message.find(c.message) != std::string::npos) {
        found = true;
        // The missing piece table is a fault of the content as a whole, as any file could have
        // supplied it, so it carries the folder's name. The other cases point into base.json.
        EXPECT_EQ(e.file, std::string(c.pointer) == "/pieces" ? "dir" : "base.json");
      }
    }
    // Shows what the loader did report, which is the quickest way to see whether a pointer or a
    // message has moved. ADD_FAILURE does not end the test, so the remaining cases still run.
    if (!found) {
      std::string all;
      for (const ContentError& e : load.errors) all += "\n  " + e.ToString();
      ADD_FAILURE() << "expected " << c.pointer << ": " << c.message << "; got:" << all;
    }
  }
}

TEST(ContentLoader, ReportsEveryErrorAcrossFiles) {
  Json base = BaseContent();
  // Moves the levels into a file of their own, where their references lead to records in another
  // file. They are erased from the base next, or lv1 would be there twice.
  Json levels = {{"levels", base["levels"]}};
  base.erase("levels");
  // Three faults of different kinds: a piece beyond column 7, a field that a level does not have,
  // and a skill name that does not exist.
  levels["levels"][0]["Parameters"][0]["X"] = 12;
  levels["levels"][0]["Cooldown"] = 3;
  base["crowns"][0]["Skill"] = "Flying";
  // Two more files fail as a whole: c.json breaks off in the middle of a record, and d.json is
  // valid JSON but an array instead of an object. Neither may keep the loader from reporting on
  // the others.
  const ContentLoad load = LoadContent({{"a.json", base.dump()},
                                        {"levels/b.json", levels.dump()},
                                        {"c.json", "{\"crowns\": [ {\"Id\": }"},
                                        {"d.json", "[1, 2]"}});
  ASSERT_FALSE(load.ok());
  std::vector<std::string> got;
  // File and pointer joined by a space. An error about a whole file has an empty pointer, which is
  // why two of the expected strings end in a space.
  for (const ContentError& e : load.errors) got.push_back(e.file + " " + e.pointer);
  // The last entry comes from the board check, which must still run on the level although other
  // files could not be read and the level itself has an unknown field.
  const std::vector<std::string> expected = {"a.json /crowns/0/Skill",
                                             "levels/b.json /levels/0/Cooldown", "c.json ",
                                             "d.json ", "levels/b.json /levels/0/Parameters/0"};
  // Looks for each expected entry anywhere in the list, so neither the order nor further errors
  // matter.
  for (const std::string& want : expected) {
    EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << want;
  }
  const auto parse = std::find_if(load.errors.begin(), load.errors.end(),
                                  [](const ContentError& e) { return e.file == "c.json"; });
  // Guards the dereference below: without a match, parse is the end iterator.
  ASSERT_NE(parse, load.errors.end());
  EXPECT_NE(parse->message.find("not valid JSON"), std::string::npos);
}

TEST(ContentLoader, FolderProblemsAreErrorsNotCrashes) {
  EXPECT_FALSE(LoadContentDirectory("/nonexistent/tavlo-content").ok());
  // An empty list of files is not a silent success: the first error says that no catalogue was
  // found.
  const ContentLoad empty = LoadContent({});
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.errors[0].message, "no file has a \"catalogue\" section");
  // Each file is valid JSON by itself; the fault is that both have a catalogue section. The error
  // names b.json, the later of the two.
  const ContentLoad twice =
      LoadContent({{"a.json", BaseContent().dump()}, {"b.json", R"({"catalogue": {}})"}});
  ASSERT_FALSE(twice.ok());
  EXPECT_EQ(twice.errors[0].file, "b.json");
  EXPECT_NE(twice.errors[0].message.find("a second \"catalogue\" section"), std::string::npos);
}

}  // namespace
}  // namespace tavlo
