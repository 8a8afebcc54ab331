/*
 * Returns the shared match request to a plain offline match; LevelIndex goes back to 0 although
 * the LevelData pointer is kept.
 */
#include "match/flow/game_parameter.h"

namespace tavlo {

void GameParameter::Reset() {
  IsFake = false;
  LevelIndex = 0;
  BetAmount = 0;
  IsRanked = false;
  IsPrivate = false;
  IsStoryMode = false;
  IsFriendChallenge = false;
  IsOffline = true;
  ChallengeId.clear();
  FriendId.clear();
  TwoPlayers = false;
  Online = false;
  OnlineWhite = true;
  BlackCrown.clear();
  BlackSkinSet.clear();
}

}  // namespace tavlo
