#include "scenes/match_sim.h"

#include <string>

#include "content/content.h"
#include "content/records.h"
#include "engine/core/node.h"
#include "match/flow/flow_controller.h"
#include "match/pieces/piece_base.h"
#include "match/pieces/skill_controller.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"
#include "opponent/ai_behaviour.h"
#include "profile/result_holder.h"
#include "scenes/headless_match.h"

namespace tavlo {

namespace {
// Set-up, cards, countdowns and round changes run with the match clock stopped; they get
// this much engine time on top of the match time.
constexpr double kMaxPausedSeconds = 300.0;

// The stand-in presses its crown's skill button as a player would: as soon as the crown
// is ready, on the piece where it helps most (its own piece with the longest rest left,
// or the enemy's most valuable ready piece).
class StandInSkill : public Component {
 protected:
  void Update() override {
    SkillController* skill = SkillController::For(scene(), true);
    FlowController* flow = FlowController::Instance();
    if (!skill || !flow || flow->GamePaused()) return;
    const Item* crown = skill->CurrentItem();
    if (!crown || crown->TargetSelection != TargetSelection::OnePiece) return;
    if (skill->IsCoolingDown() || !skill->Interactable()) return;
    const bool ally = crown->TargetFaction == TargetFaction::Ally;
    PieceBase* target = nullptr;
    float best = 0.0f;
    for (const Handle<Player>& h : flow->Players()) {
      Player* side = h.Get();
      PieceSet* set = side ? side->ActiveSet() : nullptr;
      if (!set || side->IsWhite() != ally) continue;
      for (PieceBase* p : set->AllPieces()) {
        if (!p || p->IsMoving()) continue;
        const float value = p->GetStartegicValue();
        const float score = ally
                                ? (p->Type() == PieceType::King ? 0.0f : p->CooldownTimer() * value)
                                : (p->IsCoolingDown() ? 0.0f : value);
        if (score > best) {
          best = score;
          target = p;
        }
      }
    }
    // Kept for a better moment: nothing worth a whole recharge (a rest under a second).
    if (!target || (ally && target->CooldownTimer() < 1.0f)) return;
    skill->OnClick();
    if (skill->IsChoosingTarget()) skill->PieceSelected(target);
  }
};
}  // namespace

Result<SimResult> SimulateMatch(std::shared_ptr<const Content> content, const LevelData& level,
                                const AITemplateData* white, uint64_t seed, double maxMatchSeconds,
                                const AITemplateData* black, const std::string& profile) {
  auto opened = HeadlessMatch::Open(std::move(content), level.Name, seed, 1.0 / 30.0, true,
                                    std::nullopt, profile);
  if (!opened) return Result<SimResult>::Error(opened.error());
  HeadlessMatch& m = *opened.value();
  Scene& scene = m.scene();
  // The sides set their pieces up on the next frame, so a new tuning is in place before
  // they ask for its upgrades.
  if (black)
    for (AIBehaviour* ai : scene.FindObjectsOfType<AIBehaviour>(true))
      if (!ai->playsWhite) ai->Configure(*black);
  SimResult result;
  bool seated = false;
  double matchSeconds = 0.0;
  while (!m.InMenu() && scene.time().time < kMaxPausedSeconds + maxMatchSeconds) {
    m.AnswerPrompts();
    m.runner().Step();
    FlowController* flow = m.Flow();
    if (!flow) continue;
    if (!seated && white) {
      // The stand-in for the player: a mind on the white side, seated in the game scene
      // so it finds the board and the match controller there.
      Scene::BuildBatch batch(scene);
      auto& mind = scene.CreateNode("WhiteStandIn")->AddComponent<AIBehaviour>();
      mind.Configure(*white);
      mind.playsWhite = true;
      mind.node().AddComponent<StandInSkill>();
      seated = true;
    }
    matchSeconds = flow->LogicScaledTime();
    const ResultHolder* holder = scene.FindObjectOfType<ResultHolder>(true);
    if (holder && holder->GetLastResult() != GameResultStatus::none) {
      result.decided = true;
      result.whiteWon = holder->GetLastResult() == GameResultStatus::Win;
      break;
    }
    if (matchSeconds > maxMatchSeconds) break;
  }
  result.matchSeconds = matchSeconds;
  for (const std::string& line : m.EventLog())
    if (line.find("capture ") != std::string::npos) ++result.captures;
  return result;
}

}  // namespace tavlo
