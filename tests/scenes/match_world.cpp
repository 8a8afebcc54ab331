/*
 * Supplies match tests with small in-memory content and a scene they step frame by frame. A test
 * takes the result of MakeTestContent, adds levels with AddLevel and hands it to the MatchWorld
 * constructor, which finds the level by name, so the level has to be added first. The constructor
 * also starts the offline match and runs one frame. The stepping helpers then advance that same
 * runner, while Piece, Order and EventLog look their objects up in the scene afresh on each call.
 */
#include "scenes/match_world.h"

#include <gtest/gtest.h>

#include "content/game_data_manager.h"
#include "engine/core/node.h"
#include "match/flow/game_parameter.h"
#include "match/record/match_event_log.h"
#include "match/sides/player.h"
#include "match/flow/tavlo_photon_manager.h"
#include "scenes/game_scene.h"

namespace tavlo::testing {

LevelData& AddLevel(Content& content, std::string name, GameObjective objective,
                    std::vector<Placement> pieces, int winCount) {
  auto level = std::make_unique<LevelData>();
  level->Name = std::move(name);
  level->objective = objective;
  level->WinCountToFinish = winCount;
  // Needs at least two skins in the content already; MakeTestContent puts the black one at index
  // 1.
  level->AISkin = content.skins[1].get();
  for (const Placement& p : pieces) {
    PieceParameterData d;
    d.Type = p.type;
    d.X = p.x;
    d.Y = p.y;
    d.IsWhite = p.white;
    d.Speed = 1000.0f;
    d.Cooldown = 1.0f;
    level->Parameters.push_back(d);
  }
  content.levels.push_back(std::move(level));
  // The level lives on the heap, so this reference stays good when later levels make the list
  // grow.
  return *content.levels.back();
}

std::shared_ptr<Content> MakeTestContent() {
  auto content = std::make_shared<Content>();
  for (int k = 0; k < kPieceTypeCount; ++k) {
    auto data = std::make_unique<PieceData>();
    data->Type = static_cast<PieceType>(k);
    data->_baseSpeed = 1000.0f;  // ten cells a second
    data->_baseCooldown = 1.0f;
    content->pieces.push_back(std::move(data));
  }
  for (const char* id : {"skin_white", "skin_black"}) {
    auto skin = std::make_unique<Skin>();
    skin->Id = id;
    // Index 5 is the first letter after "skin_": 'w' for white gives the light colour, 'b' for
    // black the dark one.
    skin->MainColor = id[5] == 'w' ? Color{0.9f, 0.9f, 0.8f, 1} : Color{0.2f, 0.2f, 0.3f, 1};
    skin->ArmyColor = skin->MainColor;
    content->skins.push_back(std::move(skin));
  }
  auto set = std::make_unique<SkinSet>();
  set->Id = "skins_default";
  set->SkinHome = content->skins[0].get();
  set->SkinAway = content->skins[1].get();
  content->skinSets.push_back(std::move(set));
  content->defaultSkinSet = content->skinSets[0].get();
  content->captureMode = {"txt_capture", "txt_victory", "txt_defeat", "icon_capture", ""};
  content->surviveMode = {"txt_survive", "txt_victory", "txt_defeat", "icon_survive", ""};
  content->destructionMode = {"txt_destroy", "txt_victory", "txt_defeat", "icon_destroy", ""};
  content->tutorialMode = {"txt_tutorial", "", "", "", ""};
  content->match.ReplacementSpeed = 4000.0f;
  return content;
}

MatchWorld::MatchWorld(std::shared_ptr<Content> c, const std::string& level, uint64_t seed,
                       const std::function<void(GameParameter&)>& configure)
    : content(std::move(c)) {
  scene.SetService<SettingsStore>(&store);
  scene.random().Seed(seed, seed + 1);
  objects = CreatePersistentObjects(scene, content);
  RegisterMatchScenes(scene);
  objects.parameter->LevelData = content->FindLevel(level);
  objects.parameter->IsStoryMode = false;
  // Runs after the level and story flag are set, so a test can override either, and before the
  // match starts, so the start sees its changes.
  if (configure) configure(*objects.parameter);
  objects.launcher->StartOfflineMode();
  runner.Step();
}

MatchWorld::~MatchWorld() = default;

FlowController& MatchWorld::flow() const {
  return *FlowController::Instance();
}

PieceBase* MatchWorld::Piece(const std::string& id) const {
  for (PieceBase* p : scene.FindObjectsOfType<PieceBase>(true))
    if (p->LogicId() == id) return p;
  return nullptr;
}

bool MatchWorld::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  // Seconds become frames at 30 a second, with any fraction dropped: 0.5 gives 15 frames.
  return runner.StepUntil(done, static_cast<int>(maxSeconds * 30.0));
}

bool MatchWorld::StepUntilPlaying(int maxFrames) {
  return runner.StepUntil(
      [&] { return FlowController::Instance() && !FlowController::Instance()->GamePaused(); },
      maxFrames);
}

void MatchWorld::Order(const std::string& id, int x, int y) {
  PieceBase* piece = Piece(id);
  // A failed assertion here leaves only Order; the calling test carries on with no move given.
  ASSERT_NE(piece, nullptr) << id;
  auto* side = dynamic_cast<Player*>(piece->Owner());
  ASSERT_NE(side, nullptr) << id;
  side->CmdMovePieceToCell(x, y, piece);
}

std::vector<std::string> MatchWorld::EventLog() const {
  auto* log = scene.FindObjectOfType<MatchEventLog>(true);
  return log ? log->Lines() : std::vector<std::string>{};
}

}  // namespace tavlo::testing
