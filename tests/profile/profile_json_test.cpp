/*
 * Checks the profile's text form in both directions: what SerializeProfile writes, and what
 * DeserializeProfile accepts, corrects or refuses. Most tests go through Read, which passes the
 * scene's log, and then look in the runner's log for what the reading reported. Two kinds of bad
 * input are kept apart: a value of the wrong type fails the whole read, while a number out of
 * range is clamped with a warning and the rest is kept.
 */
#include <gtest/gtest.h>

#include <limits>

#include "profile/profile_json.h"
#include "profile/profile_limits.h"
#include "profile_world.h"
#include "test_catalogue.h"

namespace tavlo::testing {
namespace {

struct JsonTest : ::testing::Test {
  Scene scene;
  // Declared after the scene because it is built from it; both exist before the constructor body
  // adds the catalogue.
  Runner runner{scene};
  JsonTest() {
    Scene::BuildBatch batch(scene);
    AddTestCatalogue(*scene.CreateNode("catalogue"));
  }
  // A failed read is recorded and an ordinary profile returned, so the calling test goes on
  // without touching a value that is not there.
  UserProfile Read(const std::string& text) {
    auto r = DeserializeProfile(text, &scene.log());
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : UserProfile(false);
  }
};

TEST_F(JsonTest, WriteThenReadGivesTheSameProfile) {
  UserProfile p(true, &scene.log());
  p.DisplayName = "Zoë 名前";
  // 975 xp is past the thresholds 300, 600 and 900, so the level becomes 3. The text then shows a
  // VisualLevel of 4, one more than the level, and 0 points: 3 levels less 1 spent on PawnSpeed
  // and 2 on KingCooldown.
  p.xp = 975;
  p.SyncLevelWithXp();
  p.rating = 1200;
  p.ratingHistory = {1000, 1100, 1200};
  p.videoAdsTimestamp = 12.5;
  p.PawnSpeed = 1;
  p.KingCooldown = 2;
  // The crown has to be in the inventory for the round trip to hold: on reading, a worn crown that
  // is not owned gives way to the default.
  p.Inventory.push_back(kGoldCrown);
  p.SetKingEquippedCrown(kGoldCrown);
  p.HasSetupUserName = true;
  p.Public.FirstTimeLoginSeen = true;
  p.PawnCount = 7;
  p.CurrentLevel = 4;
  p.LevelAttempt = {{"level_a", 3}, {"level b", 1}};

  std::string text = SerializeProfile(p);
  // A match at position 0 pins the start of the text, and the closing brace in the next check pins
  // its end, so moving a member at either end fails here.
  EXPECT_EQ(
      text.rfind("{\"DisplayName\":\"Zoë 名前\",\"Id\":null,\"ExternalId\":null,\"xp\":975,", 0),
      0u)
      << text;
  EXPECT_NE(
      text.find("\"VisualLevel\":4,\"AvailablePoint\":0,\"IsRequestingFBPicture\":false,"
                "\"KingEquippedCrown\":\"crown_gold\",\"EquippedSkinSet\":\"skins_default\"}"),
      std::string::npos)
      << text;

  UserProfile back = Read(text);
  EXPECT_EQ(SerializeProfile(back), text);
  EXPECT_EQ(back.level, 3);
  EXPECT_EQ(back.LevelAttempt, p.LevelAttempt);
  EXPECT_EQ(back.KingEquippedCrown(), kGoldCrown);
}

TEST_F(JsonTest, EquippedIdsAreCheckedAgainstTheWholeStoredInventory) {
  // The crown stands before the inventory in the text and is still found in it.
  UserProfile early = Read(R"({"KingEquippedCrown":"crown_gold","EquippedSkinSet":"skins_blue",)"
                           R"("Inventory":["crown_gold","skins_blue"]})");
  EXPECT_EQ(early.KingEquippedCrown(), kGoldCrown);
  EXPECT_EQ(early.EquippedSkinSet(), kBlueSkins);

  // Cleared so that the error found below can only come from the next read.
  runner.log().Clear();
  UserProfile missing =
      Read(R"({"PawnCount":120,"Inventory":["crown_gold"],"KingEquippedCrown":"crown_rare"})");
  EXPECT_EQ(missing.PawnCount, 120);
  EXPECT_EQ(missing.Inventory, (std::vector<std::string>{kGoldCrown}));
  EXPECT_TRUE(runner.log().Contains(LogLevel::Error, "Could not found : crown_rare in inventory"));
  // An unowned crown does not fail the read: pawns and inventory stay as stored and only the crown
  // falls back.
  EXPECT_EQ(missing.KingEquippedCrown(), kDefaultCrown);
}

TEST_F(JsonTest, StoredInventoryReplacesTheNewProfileDefaults) {
  UserProfile p = Read(R"({"isnewprofile":true,"Inventory":["crown_gold"]})");
  EXPECT_TRUE(p.IsNewProfile) << "matched without regard to case";
  EXPECT_EQ(p.Inventory, (std::vector<std::string>{kGoldCrown}));
  // With the members absent, the result is not a new profile and owns nothing, so the new-profile
  // defaults do not leak into a stored one.
  UserProfile absent = Read(R"({"xp":10})");
  EXPECT_FALSE(absent.IsNewProfile);
  EXPECT_TRUE(absent.Inventory.empty());
}

TEST_F(JsonTest, DerivedAndUnknownMembersAreIgnored) {
  UserProfile p =
      Read(R"({"level":2,"VisualLevel":99,"AvailablePoint":-5,)"
           R"("IsRequestingFBPicture":true,"SomethingNew":[1,{"a":2}],"DISPLAYNAME":"Ana"})");
  // Both numbers are worked out again from level 2: 2 + 1 = 3, and 2 points with no upgrade
  // bought. The stored 99 and -5 have no effect.
  EXPECT_EQ(p.VisualLevel(), 3);
  EXPECT_EQ(p.AvailablePoint(), 2);
  EXPECT_FALSE(p.IsRequestingFBPicture());
  EXPECT_EQ(p.DisplayName, "Ana");
}

// Each row gives a text and the words its error must contain, so that a log line is enough to find
// the bad member. A fraction such as 1.5 is an error, whereas the whole but huge 1e40 in the next
// test is clamped.
TEST_F(JsonTest, UnreadableTextsGiveAnErrorNamingTheProblem) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"", "not valid JSON"},
      {"not json at all", "not valid JSON"},
      {R"({"xp":75,"PawnCount":5)", "not valid JSON"},  // truncated
      {"[1,2,3]", "not a JSON object"},
      {R"({"xp":"lots"})", "\"xp\""},
      {R"({"xp":1.5})", "\"xp\""},
      {R"({"Inventory":"crown_gold"})", "\"Inventory\""},
      {R"({"Inventory":[1]})", "\"Inventory\""},
      {R"({"Public":{"FirstTimeLoginSeen":1}})", "Public.FirstTimeLoginSeen"},
      {R"({"LevelAttempt":{"a":"x"}})", "\"LevelAttempt\""},
      {R"({"IsNewProfile":"yes"})", "\"IsNewProfile\""},
      {R"({"KingEquippedCrown":5})", "\"KingEquippedCrown\""},
  };
  for (const Case& c : cases) {
    auto r = DeserializeProfile(c.text, &scene.log());
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error().find(c.mentions), std::string::npos) << c.text << " -> " << r.error();
  }
}

TEST_F(JsonTest, NumbersOutsideTheirRangeAreClampedAndLogged) {
  using namespace profile_limits;
  struct Case {
    // A pointer to member lets one loop check a different int field in each row.
    const char* text;
    int UserProfile::*field;
    int expected;
  };
  const Case cases[] = {
      {R"({"xp":2147483647})", &UserProfile::xp, kMaxXp},
      {R"({"xp":1e40})", &UserProfile::xp, kMaxXp},
      {R"({"xp":-5})", &UserProfile::xp, 0},
      {R"({"PawnCount":2147483648})", &UserProfile::PawnCount, kMaxPawns},
      {R"({"PawnCount":-3})", &UserProfile::PawnCount, 0},
      {R"({"level":999999999})", &UserProfile::level, kMaxLevel},
      {R"({"QueenSpeed":-1})", &UserProfile::QueenSpeed, 0},
      {R"({"KingCooldown":-2147483648})", &UserProfile::KingCooldown, 0},
      {R"({"CurrentLevel":2147483647})", &UserProfile::CurrentLevel, kMaxStoryIndex},
      {R"({"nextLevelXp":-7})", &UserProfile::nextLevelXp, -1},
      {R"({"PawnCount":120})", &UserProfile::PawnCount, 120},  // in range: as stored
  };
  for (const Case& c : cases) {
    runner.log().Clear();
    UserProfile p = Read(c.text);
    EXPECT_EQ(p.*c.field, c.expected) << c.text;
    // The expected value 120 marks the one row that must not warn, so a new in-range row needs
    // that value too or a change to this test.
    const bool clamped = c.expected != 120;
    EXPECT_EQ(runner.log().Contains(LogLevel::Warning, "it reads as"), clamped) << c.text;
  }
  // Map entries are clamped one by one: -4 becomes 0 and its neighbour keeps its 3.
  UserProfile attempts = Read(R"({"LevelAttempt":{"a":-4,"b":3}})");
  EXPECT_EQ(attempts.LevelAttempt, (std::map<std::string, int>{{"a", 0}, {"b", 3}}));
}

TEST_F(JsonTest, NamesThatAreNotUtf8StillSave) {
  UserProfile p(false);
  // The bytes ff and fe never occur in UTF-8, and JSON has no way to write infinity. The save must
  // still give text that can be read, with the timestamp coming back as 0.
  p.DisplayName = "bad\xff\xfe name";
  p.videoAdsTimestamp = std::numeric_limits<double>::infinity();
  std::string text = SerializeProfile(p);
  auto back = DeserializeProfile(text, nullptr);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->videoAdsTimestamp, 0.0);
}

}  // namespace
}  // namespace tavlo::testing
