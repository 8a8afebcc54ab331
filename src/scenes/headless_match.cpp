/*
 * Runs a match with drawing off, the calling code advancing the engine frame by frame. Opening
 * builds a store, a scene and a runner, starts offline mode and steps one frame. From then on the
 * waiting and running methods share one loop: answer whatever prompt holds play up, then step the
 * runner. Moves come from scripted orders or from a replay driver fed with a stored record, and
 * results come out as a match record or as event lines picked from the engine log.
 */
#include "scenes/headless_match.h"

#include "content/content.h"
#include "engine/core/node.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/tavlo_photon_manager.h"
#include "match/flow/undo_script.h"
#include "match/pieces/piece_base.h"
#include "match/record/match_event_log.h"
#include "match/record/match_recorder.h"
#include "match/record/replay_driver.h"
#include "match/sides/player.h"
#include "opponent/ai_behaviour.h"
#include "profile/profile_keys.h"
#include "scenes/game_scene.h"

namespace tavlo {

Result<std::unique_ptr<HeadlessMatch>> HeadlessMatch::Open(std::shared_ptr<const Content> content,
                                                           const std::string& level, uint64_t seed,
                                                           double frameSeconds,
                                                           bool computerOpponent,
                                                           std::optional<SecondPlayer> second,
                                                           const std::string& storedProfile) {
  using R = Result<std::unique_ptr<HeadlessMatch>>;
  if (!content) return R::Error("no content");
  const LevelData* data = content->FindLevel(level);
  if (!data) return R::Error("the content has no level named \"" + level + "\"");
  return OpenLevel(std::move(content), data, seed, frameSeconds, computerOpponent,
                   std::move(second), storedProfile);
}

Result<std::unique_ptr<HeadlessMatch>> HeadlessMatch::OpenLevel(
    std::shared_ptr<const Content> content, const LevelData* data, uint64_t seed,
    double frameSeconds, bool computerOpponent, std::optional<SecondPlayer> second,
    const std::string& storedProfile) {
  using R = Result<std::unique_ptr<HeadlessMatch>>;
  if (!content || !data) return R::Error("no content or no level");
  const std::string level = data->Name;
  std::unique_ptr<HeadlessMatch> m(new HeadlessMatch());
  m->store_ = std::make_unique<MemoryStore>();
  // Filled before the persistent objects are created, so the profile is already there for whatever
  // reads the store from then on.
  if (!storedProfile.empty())
    (void)m->store_->SetString(ProfileKeys::kSerializedProfile, storedProfile);
  m->scene_ = std::make_unique<Scene>();
  m->runner_ = std::make_unique<Runner>(*m->scene_, frameSeconds);
  m->level_ = level;
  m->seed_ = seed;
  Scene& s = *m->scene_;
  s.SetService<SettingsStore>(m->store_.get());
  // One seed gives both words of the generator's state: seed 0 gives 0 and the constant itself.
  // Seeding comes before objects are created, so their draws repeat for the same seed.
  s.random().Seed(seed, seed ^ 0x9e3779b97f4a7c15ull);
  s.drawEnabled = false;
  // The content pointer is moved away here; data still points into that content, so it relies on
  // the new holder keeping it alive.
  m->objects_ = CreatePersistentObjects(s, std::move(content));
  RegisterMatchScenes(s);
  // The parameters must be set before the game scene is built: the opponent template reads
  // LevelData and the black piece templates read TwoPlayers while making their nodes.
  m->objects_.parameter->LevelData = data;
  if (second) {
    m->objects_.parameter->TwoPlayers = true;
    m->objects_.parameter->BlackCrown = second->crown;
    m->objects_.parameter->BlackSkinSet = second->skinSet;
  }
  m->objects_.launcher->StartOfflineMode();
  m->runner_->Step();
  // The opponent is made with the game scene; taken away at once, it has drawn what it
  // draws when made, so a replay without it draws the same.
  if (!computerOpponent)
    for (AIBehaviour* ai : s.FindObjectsOfType<AIBehaviour>(true)) s.Destroy(&ai->node());
  if (auto* recorder = s.FindObjectOfType<MatchRecorder>(true)) {
    recorder->SetSeed(seed);
    recorder->SetLevel(level);
    // The raw pointer stays good after the return, because moving the unique_ptr leaves the match
    // at the same address.
    HeadlessMatch* self = m.get();
    recorder->OnFinished.Add([self](const MatchRecord& r) { self->finalRecord_ = r; });
  }
  return R(std::move(m));
}

// The runner was built on a reference to the scene, so it is released first.
HeadlessMatch::~HeadlessMatch() {
  // The scene goes before the store it uses.
  runner_.reset();
  scene_.reset();
}

FlowController* HeadlessMatch::Flow() const {
  return FlowController::Instance();
}

PieceBase* HeadlessMatch::Piece(const std::string& id) const {
  for (PieceBase* p : scene_->FindObjectsOfType<PieceBase>(true))
    if (p->LogicId() == id) return p;
  return nullptr;
}

// False both when there is no flow controller and when play is paused, so callers test InMenu
// separately to tell a pause from the end.
bool HeadlessMatch::Playing() const {
  const FlowController* f = Flow();
  return f && !f->GamePaused();
}

bool HeadlessMatch::InMenu() const {
  return scene_->name() == kMenuSceneName;
}

void HeadlessMatch::AnswerPrompts() {
  // Cards and the outro come only while play is stopped.
  if (Playing() || InMenu()) return;
  // Looked up once and kept; the search runs again only while the handle is empty.
  if (!objectives_) objectives_ = scene_->FindObjectOfType<InGameObjectiveController>(true);
  InGameObjectiveController* objectives = objectives_.Get();
  if (!objectives) return;
  if (InGameIntro* card = objectives->CurrentCard()) card->OnDismiss();
  // A replay closes the outro itself, or retries, as its record says.
  if (!replaying_ && objectives->IsOutroWaiting()) objectives->OnQuitOutro();
}

void HeadlessMatch::Replay(MatchRecord record) {
  Node* n = scene_->CreateNode("Replay");
  n->AddComponent<ReplayDriver>().SetRecord(std::move(record));
  replaying_ = true;
}

// True only if the menu is reached. False means the driver failed, the grace time passed after the
// record was played out, or the frames ran out. The frame count is cut down: 1.1 seconds at 0.25 a
// frame gives 4.
bool HeadlessMatch::RunToEnd(double maxSeconds, double grace) {
  const int frames = static_cast<int>(maxSeconds / runner_->frameSeconds());
  // Negative means the record is still playing; the first time the driver reports done is kept and
  // not moved later.
  double doneAt = -1.0;
  for (int i = 0; i < frames; ++i) {
    if (InMenu()) return true;
    AnswerPrompts();
    if (replaying_ && doneAt < 0.0) {
      auto* driver = scene_->FindObjectOfType<ReplayDriver>(true);
      if (driver && driver->Failed()) return false;
      if (driver && driver->Done()) doneAt = scene_->time().time;
    }
    // Engine time, not match time: the match clock stands still between rounds.
    if (doneAt >= 0.0 && scene_->time().time > doneAt + grace) return false;
    runner_->Step();
  }
  // The last step may have reached the menu after the loop's own check.
  return InMenu();
}

void HeadlessMatch::StepSeconds(double seconds) {
  // Rounds to the nearest frame: at 0.25 a frame, 0.4 seconds gives 2 frames and 0.1 gives none.
  const int frames = static_cast<int>(seconds / runner_->frameSeconds() + 0.5);
  for (int i = 0; i < frames && !InMenu(); ++i) {
    AnswerPrompts();
    runner_->Step();
  }
}

bool HeadlessMatch::WaitForPlay(double maxSeconds) {
  const int frames = static_cast<int>(maxSeconds / runner_->frameSeconds());
  for (int i = 0; i < frames && !Playing() && !InMenu(); ++i) {
    AnswerPrompts();
    runner_->Step();
  }
  return Playing();
}

bool HeadlessMatch::PlayScript(const std::vector<ScriptedOrder>& script) {
  for (const ScriptedOrder& step : script) {
    if (!WaitForPlay()) return false;
    StepSeconds(step.wait);
    // Play may have stopped during the wait, so it is awaited again before the order is given.
    if (!WaitForPlay() || !Order(step.id, step.x, step.y)) return false;
  }
  return true;
}

// True means the order was handed to the owning player, not that the move was accepted. An unknown
// id or an owner that is not a Player gives false.
bool HeadlessMatch::Order(const std::string& id, int x, int y) {
  PieceBase* piece = Piece(id);
  auto* side = piece ? dynamic_cast<Player*>(piece->Owner()) : nullptr;
  if (!side) return false;
  side->CmdMovePieceToCell(x, y, piece);
  return true;
}

bool HeadlessMatch::UseUndo() {
  UndoScript* undo = UndoScript::Instance();
  if (!undo) return false;
  undo->UndoOnClick();
  return true;
}

std::string HeadlessMatch::ReplayError() const {
  const auto* driver = scene_->FindObjectOfType<ReplayDriver>(true);
  return driver ? driver->Error() : std::string();
}

MatchRecord HeadlessMatch::Record() const {
  // The recorder lives in the game scene; once the menu is back the record is gone, so
  // callers take it before the match ends or keep the copy taken at the last frame.
  if (auto* recorder = scene_->FindObjectOfType<MatchRecorder>(true)) return recorder->Record();
  return finalRecord_;
}

std::vector<std::string> HeadlessMatch::EventLog() const {
  // Read from the engine log, where the event log also writes, so the lines outlive the
  // game scene.
  std::vector<std::string> out;
  // Matches the prefix only at the start of a line, then strips it.
  for (const LogLine& line : runner_->log().Lines())
    if (line.text.rfind(kEventLogPrefix, 0) == 0)
      out.push_back(line.text.substr(kEventLogPrefix.size()));
  return out;
}

Result<std::vector<std::string>> ReplayRecord(std::shared_ptr<const Content> content,
                                              const MatchRecord& record, bool computerOpponent) {
  std::optional<SecondPlayer> second;
  if (record.twoPlayers) second = SecondPlayer{record.blackCrown, record.blackSkinSet};
  auto opened = HeadlessMatch::Open(std::move(content), record.level, record.seed, 1.0 / 30.0,
                                    computerOpponent, std::move(second));
  if (!opened) return Result<std::vector<std::string>>::Error(opened.error());
  HeadlessMatch& m = *opened.value();
  m.Replay(record);
  const bool ended = m.RunToEnd(kMaxMatchRecordSeconds, 600.0);
  // Checked before the result of the run: a failed driver also makes RunToEnd return false, and
  // would otherwise pass for a record that merely stops early.
  if (std::string error = m.ReplayError(); !error.empty())
    return Result<std::vector<std::string>>::Error(error);
  std::vector<std::string> lines = m.EventLog();
  if (!ended) lines.push_back("(the record ends before the match does)");
  return lines;
}

}  // namespace tavlo
