#include "scenes/face_to_face.h"

#include <algorithm>

#include "content/content.h"
#include "content/records.h"
#include "engine/core/node.h"
#include "engine/ui/reflection.h"
#include "match/flow/flow_controller.h"

namespace tavlo {
namespace {

// Black's view of `source`: the same widgets drawn again, turned half a turn about the
// middle of the screen, just after the source in drawing order.
void Reflect(Node* canvasRoot, Node* source) {
  if (!canvasRoot || !source) return;
  Node* r = canvasRoot->AddChild(source->name + "Facing");
  r->rect.anchorMin = {0, 0};
  r->rect.anchorMax = {1, 1};
  r->localRotation = 180.0f;
  r->AddComponent<ui::Reflection>().source = source;
  r->SetSiblingIndex(source->SiblingIndex() + 1);
}

}  // namespace

void ArrangeFaceToFace(const FaceToFaceNodes& n, FlowController& flow) {
  // The board in the middle: the line between the two halves of the screen, where a
  // finger changes owner, runs between its fourth and fifth rows.
  if (n.world) n.world->localPosition = {0, 0, 0};
  if (n.bar) n.bar->localPosition = {0, -548, 0};
  if (n.undoButton) n.undoButton->localPosition = {300, -408, 0};
  if (n.skillButton) n.skillButton->localPosition = {-300, -408, 0};
  if (n.modifierBar) {
    auto& inPlay = flow._activateOnlyInPlay;
    inPlay.erase(std::remove_if(inPlay.begin(), inPlay.end(),
                                [&](const Handle<Node>& h) { return h.Get() == n.modifierBar; }),
                 inPlay.end());
    n.modifierBar->SetActive(false);
  }
  // The prompts sit on white's half, smaller, clear of the bar.
  for (const auto& p : n.prompts) {
    if (!p.node) continue;
    p.node->localPosition = {0, p.y, 0};
    p.node->localScale = {p.scale, p.scale, 1.0f};
  }
  Reflect(n.canvasRoot, n.bar);
  for (const auto& p : n.prompts) Reflect(n.canvasRoot, p.node);
}

bool SuitsTwoPlayers(const LevelData& level) {
  return CheckTwoPlayerLevel(level).empty();
}

std::string CheckTwoPlayerLevel(const LevelData& level) {
  if (level.objective == GameObjective::Tutorial || level.Modifier == LevelModifier::Tutorial)
    return "level \"" + level.Name + "\" is a tutorial, played against its script";
  if (level.NextRound || level.FirstRound)
    return "level \"" + level.Name + "\" is a stage of a boss chain, set against the computer";
  return {};
}

std::vector<const LevelData*> TwoPlayerLevels(const Content& content) {
  std::vector<const LevelData*> out;
  if (content.trainingLevel && SuitsTwoPlayers(*content.trainingLevel))
    out.push_back(content.trainingLevel);
  if (!content.chapters.empty() && content.chapters.front())
    for (const LevelData* level : content.chapters.front()->Levels)
      if (level && SuitsTwoPlayers(*level) && std::find(out.begin(), out.end(), level) == out.end())
        out.push_back(level);
  return out;
}

std::string CheckBlackChoices(const Content& content, const std::string& crown,
                              const std::string& skinSet) {
  if (!crown.empty()) {
    bool known = false;
    for (const auto& piece : content.pieces)
      if (piece && piece->Type == PieceType::King)
        for (const Item* item : piece->AvailableItems())
          known = known || (item && item->Id == crown);
    if (!known) return "the king has no crown \"" + crown + "\" in the content";
  }
  if (!skinSet.empty()) {
    bool known = false;
    for (const auto& set : content.skinSets) known = known || (set && set->Id == skinSet);
    if (!known) return "the content has no skin set \"" + skinSet + "\"";
  }
  return {};
}

}  // namespace tavlo
