#include "scenes/match_sim.h"

#include <string>

#include "content/content.h"
#include "content/records.h"
#include "engine/core/node.h"
#include "match/flow/flow_controller.h"
#include "opponent/ai_behaviour.h"
#include "profile/result_holder.h"
#include "scenes/headless_match.h"

namespace tavlo {

namespace {
// Set-up, cards, countdowns and round changes run with the match clock stopped; they get
// this much engine time on top of the match time.
constexpr double kMaxPausedSeconds = 300.0;
}  // namespace

Result<SimResult> SimulateMatch(std::shared_ptr<const Content> content, const LevelData& level,
                                const AITemplateData* white, uint64_t seed, double maxMatchSeconds,
                                const AITemplateData* black, const std::string& profile) {
  auto opened =
      HeadlessMatch::Open(std::move(content), level.Name, seed, 1.0 / 30.0, true, false, profile);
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
