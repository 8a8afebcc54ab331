#pragma once
// Content: every record of one loaded content folder, owned in one place. Records point
// at each other, so a Content is moved, never copied; moving keeps every address.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ranked_level_data.h"
#include "content/records.h"
#include "content/tutorial_data.h"

namespace tavlo {

struct Content {
  Content() = default;
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;
  Content(Content&&) = default;
  Content& operator=(Content&&) = default;

  // Owned records, in the order the files list them (files in name order).
  std::vector<std::unique_ptr<PieceData>> pieces;
  std::vector<std::unique_ptr<Item>> crowns;
  std::vector<std::unique_ptr<Skin>> skins;
  std::vector<std::unique_ptr<SkinSet>> skinSets;
  std::vector<std::unique_ptr<AITemplateData>> opponents;
  std::vector<std::unique_ptr<TrapTemplate>> traps;
  std::vector<std::unique_ptr<IntroCardData>> cards;
  std::vector<std::unique_ptr<LevelData>> levels;
  std::vector<std::unique_ptr<ChapterData>> chapters;
  std::vector<std::unique_ptr<StoryData>> stories;
  std::vector<std::unique_ptr<TutorialData>> tutorials;
  std::vector<Rank> ranks;  // ascending MaxRank

  // The catalogue's own settings.
  const Item* defaultCrown = nullptr;
  const SkinSet* defaultSkinSet = nullptr;
  std::vector<const LevelData*> rankedLevels;
  std::vector<const LevelData*> fakeRankedLevels;
  std::vector<std::string> randomBackgroundList;
  std::vector<const Skin*> randomSkinList;
  std::vector<const Item*> randomCrownList;
  GameMode captureMode;
  GameMode destructionMode;
  GameMode surviveMode;
  GameMode tutorialMode;
  std::vector<StoryModeReward> rewards;
  // The menu tutorials' cards: the army screen's, shown once, and the help gallery's.
  std::vector<const IntroCardData*> armyTutorialCards;
  std::vector<const IntroCardData*> tutorialGallery;
  std::string defaultProfilePicture;
  const LevelData* trainingLevel = nullptr;  // the level the training screen starts with
  MatchSettings match;
  // The ranked board set-ups; null when no file has a "ranked" section. Its template
  // level is rewritten by each parse, so it is the one record reached for writing.
  std::unique_ptr<RankedLevelData> ranked;

  // Lookups by asset name; null when there is none.
  const LevelData* FindLevel(std::string_view name) const;
  const ChapterData* FindChapter(std::string_view name) const;
  const StoryData* FindStory(std::string_view name) const;
  const AITemplateData* FindOpponent(std::string_view name) const;
  const TrapTemplate* FindTrap(std::string_view name) const;
  const IntroCardData* FindCard(std::string_view name) const;
  const Skin* FindSkin(std::string_view id) const;
  const Item* FindCrown(std::string_view id) const;
  const SkinSet* FindSkinSet(std::string_view id) const;
  const PieceData* FindPiece(PieceType type) const;
  const TutorialData* FindTutorial(std::string_view name) const;

  // Every text key the records use, sorted; filled by the loader.
  std::vector<std::string> textKeys;
};

}  // namespace tavlo
