#pragma once
// The spending policy of a player who plays the story in order: what such a player holds
// when they start a story level. The balance simulator plays white with it, so each level
// is measured against the upgrades and crown a player has by then.
//
// The player wins every level before this one at the first try, and after each win:
//   - spends every upgrade point at once, in a fixed round of the six piece kinds (speed
//     and cooldown in turn, the queen and the knights first, the king last), skipping
//     an upgrade that is at its maximum;
//   - buys the first crown of the wish list (swift, then frost) not yet owned as soon as
//     the pawns cover its price, and never a skin set (they change only the looks);
//   - wears the best crown owned (frost, swift, rider, in that order; else the default)
//     and the newest skin set owned.
#include <string>
#include <vector>

#include "profile/user_profile.h"

namespace tavlo {

struct Content;

struct SpendingPolicy {
  // Upgrades in the order points go to them.
  struct Upgrade {
    PieceType kind;
    bool speed;  // false: cooldown
  };
  std::vector<Upgrade> round;
  std::vector<std::string> crownWishes;  // bought in this order
  std::vector<std::string> crownChoice;  // worn: the first owned of these
};

// The policy the simulator states and plays.
const SpendingPolicy& StoryPlayerPolicy();

// A new profile that has won the story levels 0 .. storyIndex - 1 in order, with the
// experience, pawns and rewards each win gives, spent by `policy`.
UserProfile StoryPlayerProfile(const Content& content, int storyIndex,
                               const SpendingPolicy& policy = StoryPlayerPolicy());

// One line a person can read: level, points, upgrades, crown and pawns.
std::string DescribeProfile(const UserProfile& profile);

}  // namespace tavlo
