// Every level of chapters 2 and 3, boss stages included, played to an end in the real
// game scene: against a white side that never moves, the opponent goes for the level's
// objective and wins within three minutes of match time.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/content_loader.h"
#include "scenes/match_sim.h"

namespace tavlo::testing {
namespace {

std::shared_ptr<const Content> Shipped() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

class NewLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(NewLevels, APassiveWhiteLosesWithinThreeMinutes) {
  auto content = Shipped();
  ASSERT_TRUE(content);
  const LevelData* level = content->FindLevel(GetParam());
  ASSERT_NE(level, nullptr) << GetParam();
  const Result<SimResult> r = SimulateMatch(content, *level, nullptr, 17, 180.0);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r.value().decided) << GetParam() << " still undecided after 180 s";
  EXPECT_FALSE(r.value().whiteWon) << GetParam();
  EXPECT_GE(r.value().captures, 1) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Chapters2And3, NewLevels,
                         ::testing::Values("c2_thaw", "c2_ice_bridge", "c2_knight_hunt",
                                           "c2_frozen_lake", "c2_last_stand", "c2_blizzard",
                                           "c2_tower_wall", "c2_frost_lord", "c2_frost_lord_hall",
                                           "c3_ember_road", "c3_ash_field", "c3_night_watch",
                                           "c3_twin_queens", "c3_cinder_maze", "c3_long_night",
                                           "c3_burning_keep", "c3_ember_king", "c3_ember_gate",
                                           "c3_ember_throne"));

// The boss chains from the first stage on, with the simulator's stand-in playing white
// for a player: the match goes through its stages to a result.
TEST(NewLevels, ABossChainIsPlayedToItsResult) {
  auto content = Shipped();
  ASSERT_TRUE(content);
  const AITemplateData* white = content->FindOpponent("ai_steady");
  ASSERT_NE(white, nullptr);
  for (const char* boss : {"c2_frost_lord", "c3_ember_king"}) {
    const Result<SimResult> r = SimulateMatch(content, *content->FindLevel(boss), white, 3, 900.0);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r.value().decided) << boss;
  }
}

}  // namespace
}  // namespace tavlo::testing
