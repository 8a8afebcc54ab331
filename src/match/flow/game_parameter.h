#pragma once
// GameParameter: the match the menu asks for. One lives for the whole run, on a node kept
// across scene loads, so the game scene finds what the menu chose and the menu finds it
// again afterwards.
#include <string>

#include "engine/core/component.h"

namespace tavlo {

struct LevelData;

class GameParameter : public Component {
 public:
  bool IsOffline = true;
  bool IsRanked = false;
  bool IsPrivate = false;
  bool IsStoryMode = false;
  bool IsFriendChallenge = false;
  int LevelIndex = 0;
  // The stage being played; during a boss chain each next stage replaces it.
  const ::tavlo::LevelData* LevelData = nullptr;
  int BetAmount = 0;
  std::string ChallengeId;
  std::string FriendId;
  // Logic-free stamp of when play began; seconds of engine time, since nothing in the
  // game may read the wall clock.
  double StartTime = 0.0;
  bool IsFake = false;
  // Two players at one screen: the black side is played by fingers from the top edge
  // and no computer opponent is seated. Such a match changes nothing in the profile.
  bool TwoPlayers = false;
  // The second player's choices for the black side (ids; empty: the level's own).
  std::string BlackCrown;
  std::string BlackSkinSet;

  // An online match: this screen plays one side (white when OnlineWhite), the other is a
  // player elsewhere whose orders, like this one's, come stamped by the server. Like two
  // players at one screen, it changes nothing in the profile.
  bool Online = false;
  bool OnlineWhite = true;

  // The level and start time stay: the menu sets the level before each match.
  void Reset();
};

}  // namespace tavlo
