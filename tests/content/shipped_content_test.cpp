#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/content_loader.h"

namespace tavlo {
namespace {

const std::string kAssets = std::string(TAVLO_SOURCE_DIR) + "/assets";

const ContentLoad& Shipped() {
  static const ContentLoad load = LoadContentDirectory(kAssets + "/content");
  return load;
}

TEST(ShippedContent, EveryFileIsSound) {
  for (const ContentError& e : Shipped().errors) ADD_FAILURE() << e.ToString();
  EXPECT_TRUE(Shipped().ok());
}

// The translators work from assets/text_keys.txt; it must list exactly the keys in use.
TEST(ShippedContent, TextKeyListMatchesTheContent) {
  ASSERT_TRUE(Shipped().ok());
  std::ifstream in(kAssets + "/text_keys.txt");
  ASSERT_TRUE(in) << "assets/text_keys.txt is missing";
  std::vector<std::string> listed;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') listed.push_back(line);
  }
  EXPECT_EQ(listed, Shipped().content->textKeys)
      << "regenerate with: ./tavlo content keys > assets/text_keys.txt";
}

// A reward is given when the story progress reaches its level index, that is for the win
// of the story level just before it. The story opens with the tutorial, which pays none:
// each reward belongs to the level it was written for, the skin sets to the chapters' ends.
TEST(ShippedContent, StoryRewardsComeWithTheLevelsTheyWereMeantFor) {
  ASSERT_TRUE(Shipped().ok());
  const Content& c = *Shipped().content;
  ASSERT_FALSE(c.stories.empty());
  std::vector<const LevelData*> story;
  for (const ChapterData* chapter : c.stories[0]->Chapters)
    for (const LevelData* level : chapter->Levels) story.push_back(level);
  ASSERT_FALSE(story.empty());
  EXPECT_EQ(story[0]->objective, GameObjective::Tutorial);
  auto wonBy = [&](const StoryModeReward& r) -> std::string {
    const int beaten = r.LevelIndex - 1;
    return beaten >= 0 && beaten < static_cast<int>(story.size()) ? story[beaten]->Name : "";
  };
  for (const StoryModeReward& r : c.rewards) {
    SCOPED_TRACE("reward at " + std::to_string(r.LevelIndex));
    const std::string level = wonBy(r);
    ASSERT_FALSE(level.empty()) << "no story level's win reaches it";
    EXPECT_NE(level, story[0]->Name) << "the tutorial pays no reward";
  }
  const std::pair<const char*, const char*> meant[] = {
      {"crown_rider", "c1_pitfall_ford"},  // the third level of the first chapter
      {"set_embertide", "c1_storm_watch"},
      {"set_frostfen", "c2_frost_lord"},  // the chapters' bosses
      {"set_emberveil", "c3_ember_king"},
  };
  for (const auto& [item, level] : meant) {
    auto r = std::find_if(c.rewards.begin(), c.rewards.end(),
                          [&](const StoryModeReward& x) { return x.Item == item; });
    ASSERT_NE(r, c.rewards.end()) << item;
    EXPECT_EQ(wonBy(*r), level) << item;
  }
}

TEST(ShippedContent, CoversWhatTheGameNeeds) {
  ASSERT_TRUE(Shipped().ok());
  const Content& c = *Shipped().content;
  std::set<Skill> skills;
  for (const auto& item : c.crowns) skills.insert(item->Skill);
  EXPECT_EQ(skills.size(), 6u) << "one crown for each skill";
  EXPECT_GE(c.skinSets.size(), 2u);
  ASSERT_FALSE(c.ranks.empty());
  EXPECT_EQ(c.ranks.back().MaxRank, INT_MAX) << "the last band covers every rating";
  ASSERT_NE(c.trainingLevel, nullptr);

  const ChapterData* chapter = c.FindChapter("chapter_1");
  ASSERT_NE(chapter, nullptr);
  // The story opens with the beginner tutorial (story level 0), then eight matches.
  ASSERT_EQ(chapter->Levels.size(), 9u);
  EXPECT_EQ(chapter->Levels.front()->objective, GameObjective::Tutorial);
  const std::vector<const LevelData*> matches(chapter->Levels.begin() + 1, chapter->Levels.end());
  std::set<GameObjective> objectives;
  for (const LevelData* level : matches) objectives.insert(level->objective);
  EXPECT_EQ(objectives, (std::set<GameObjective>{GameObjective::TakeKing, GameObjective::Survival,
                                                 GameObjective::Destruction}));
  // The opponent grows sharper through the chapter.
  const auto sharpness = [](const LevelData* l) {
    return l->AITemplate->_probabilityOfChoosingBest;
  };
  for (size_t i = 1; i < matches.size(); ++i) {
    EXPECT_GE(sharpness(matches[i]), sharpness(matches[i - 1])) << i;
  }
  EXPECT_GT(sharpness(matches.back()), sharpness(matches.front()));

  // Upgrades always help: speed never falls and cooldown never rises with the level.
  for (const auto& piece : c.pieces) {
    for (int level = 1; level <= piece->GetSpeedCount(); ++level) {
      EXPECT_GE(piece->GetSpeedForLevel(level), piece->GetSpeedForLevel(level - 1));
    }
    for (int level = 1; level <= piece->GetCooldownCount(); ++level) {
      EXPECT_LE(piece->GetCooldownForLevel(level), piece->GetCooldownForLevel(level - 1));
    }
  }
}

}  // namespace
}  // namespace tavlo
