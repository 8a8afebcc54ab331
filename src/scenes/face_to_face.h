#pragma once
// The game scene laid out for two players facing each other across a tablet: the board in
// the middle, white's bar, buttons and prompts on the bottom half, and black's the same
// ones turned half a turn on the top half, so each reads them the right way up from their
// own edge.
#include <string>
#include <vector>

namespace tavlo {

class FlowController;
class Node;
struct Content;
struct LevelData;

struct FaceToFaceNodes {
  Node* canvasRoot = nullptr;
  Node* world = nullptr;
  Node* bar = nullptr;          // objective, round timer and round icons
  Node* modifierBar = nullptr;  // the modifier cards' reminder, not shown in this layout
  Node* undoButton = nullptr;
  Node* skillButton = nullptr;
  // Shown to both: each is drawn on white's half (at this height and scale) and again,
  // turned, on black's.
  struct Prompt {
    Node* node = nullptr;
    float y = -190.0f;
    float scale = 0.62f;
  };
  std::vector<Prompt> prompts;
};

void ArrangeFaceToFace(const FaceToFaceNodes& nodes, FlowController& flow);

// Whether two people can play the level against each other: not a scripted tutorial, and
// not a stage of a boss chain (the chain goes on only when white wins, and its stages are
// set against the computer).
bool SuitsTwoPlayers(const LevelData& level);
// The levels offered to two players: the training level, then the first chapter's levels
// that suit them, in play order.
std::vector<const LevelData*> TwoPlayerLevels(const Content& content);
// Empty when `level` suits two players, else why not (for the command line).
std::string CheckTwoPlayerLevel(const LevelData& level);

// The second player's choices for black, checked against the content: empty when both are
// known (an empty id means none chosen), else what is wrong.
std::string CheckBlackChoices(const Content& content, const std::string& crown,
                              const std::string& skinSet);

}  // namespace tavlo
