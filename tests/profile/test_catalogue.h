/*
 * Fills a Content by hand, hands it to a new GameDataManager on the given node and returns that
 * manager, which the node owns.
 */
#pragma once
// A small catalogue for profile tests: two crowns, two skin sets and story rewards (one of pawns
// only).
#include <memory>

#include "content/content.h"
#include "content/game_data_manager.h"
#include "engine/core/node.h"

namespace tavlo::testing {

inline GameDataManager& AddTestCatalogue(Node& node) {
  auto content = std::make_shared<Content>();
  for (const char* id : {"crown_default", "crown_gold"}) {
    auto crown = std::make_unique<Item>();
    crown->Id = id;
    content->crowns.push_back(std::move(crown));
  }
  for (const char* id : {"skins_default", "skins_blue"}) {
    auto set = std::make_unique<SkinSet>();
    set->Id = id;
    content->skinSets.push_back(std::move(set));
  }
  // These are plain pointers to items the vectors own through unique_ptr, so they hold only as
  // long as this Content does.
  content->defaultCrown = content->crowns[0].get();
  content->defaultSkinSet = content->skinSets[0].get();
  // The two ranks meet without a gap: 999 still falls in the low one, 1000 in the high one.
  Rank low;
  low.MaxRank = 999;
  low.Name = "Pawn rank";
  low.Color = Color{0.5f, 0.25f, 0.0f, 1.0f};
  Rank high;
  high.MinRank = 1000;
  high.MaxRank = 100000;
  high.Name = "Queen rank";
  high.Color = Color{1.0f, 0.8f, 0.0f, 1.0f};
  content->ranks = {low, high};
  content->rewards = {{2, "crown_gold"}, {3, "skins_blue"}, {3, "crown_gold"}, {4, "", 100}};
  auto& catalogue = node.AddComponent<GameDataManager>();
  // The local pointer is given away here, so content must not be used after this line.
  catalogue.SetContent(std::move(content));
  return catalogue;
}

}  // namespace tavlo::testing
