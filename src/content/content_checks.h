#pragma once
// The checks that need the whole content: duplicates, missing tables, values the game
// cannot play with, placements off the board. Internal to the loader.
#include <map>
#include <vector>

#include "content/content.h"
#include "content/json_fields.h"

namespace tavlo {

// Where each record was read, for the messages.
struct ContentPlaces {
  std::map<const PieceData*, content_json::Loc> pieces;
  std::map<const Item*, content_json::Loc> crowns;
  std::map<const Skin*, content_json::Loc> skins;
  std::map<const SkinSet*, content_json::Loc> skinSets;
  std::map<const AITemplateData*, content_json::Loc> opponents;
  std::map<const TrapTemplate*, content_json::Loc> traps;
  std::map<const IntroCardData*, content_json::Loc> cards;
  std::map<const LevelData*, content_json::Loc> levels;
  std::map<const ChapterData*, content_json::Loc> chapters;
  std::map<const StoryData*, content_json::Loc> stories;
  std::map<const TutorialData*, content_json::Loc> tutorials;
  std::vector<content_json::Loc> ranks;
  std::vector<content_json::Loc> rewards;
  content_json::Loc ranked;     // the "ranked" section
  content_json::Loc catalogue;  // the "catalogue" section, or the folder when there is none
  content_json::Loc folder;     // for what is missing from the folder as a whole
};

// Levels are laid on the standard board.
constexpr int kContentBoardColumns = 8;
constexpr int kContentBoardRows = 8;

// The ranked set-ups: each string parsed and its board checked, the weights, the trap
// templates they address.
void CheckRankedSetups(const Content& content, const ContentPlaces& places,
                       content_json::LoadContext& ctx);

// The tutorials against the levels that play them: ids known at each step and not
// clashing, spawns on the board and off start cells, clips that end; a tutorial level has
// one tutorial, one round and no next stage.
void CheckTutorials(const Content& content, const ContentPlaces& places,
                    content_json::LoadContext& ctx);

void CheckContent(const Content& content, const ContentPlaces& places,
                  content_json::LoadContext& ctx);

}  // namespace tavlo
