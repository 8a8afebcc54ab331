#include "scenes/game_scene.h"

#include "content/game_data_manager.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tap_blocking_group.h"
#include "match/board.h"
#include "match/countdown.h"
#include "match/effect_controller.h"
#include "match/flow_controller.h"
#include "match/in_game_objective_controller.h"
#include "match/in_game_round_counter.h"
#include "match/loading_base.h"
#include "match/match_event_log.h"
#include "match/match_recorder.h"
#include "match/next_round_animation.h"
#include "match/skill_controller.h"
#include "match/undo_script.h"
#include "match/view_slots.h"
#include "scenes/board_looks.h"
#include "scenes/game_templates.h"
#include "scenes/match_animations.h"
#include "scenes/menu_scene.h"

namespace tavlo {
namespace {

Node* Panel(Node* parent, const char* name, Vec3 at, Vec2 size, bool active = true) {
  Node* n = parent->AddChild(name);
  n->localPosition = at;
  n->rect.size = size;
  if (!active) n->SetActive(false);
  return n;
}

TextSlot& Text(Node* parent, const char* name, Vec3 at, Vec2 size) {
  return Panel(parent, name, at, size)->AddComponent<TextSlot>();
}

void BuildGameScene(Scene& s) {
  GameDataManager* gdm = GameDataManager::Instance;
  const Content* content = gdm ? gdm->GetContent() : nullptr;
  RegisterGameTemplates(s, content);

  Scene::BuildBatch batch(s);
  // The match controller comes first: its clock advances before anything reads it.
  Node* flowNode = s.CreateNode("Game");
  auto& flow = flowNode->AddComponent<FlowController>();
  auto& objectives = flowNode->AddComponent<InGameObjectiveController>();
  flowNode->AddComponent<MatchRecorder>();
  flowNode->AddComponent<MatchEventLog>();

  // The board world is an interface layer of its own, so the toolkit routes taps and
  // drags to pieces and cells: 900 x 1600 reference units, a cell 100 of them.
  Node* world = s.CreateNode("World");
  world->rect.size = {900, 1600};
  auto& worldCanvas = world->AddComponent<ui::Canvas>();
  worldCanvas.referenceSize = {900, 1600};
  worldCanvas.referenceUnitsPerCell = kBoardWidth / 8.0f;
  world->AddComponent<ui::EventSystem>();
  flow._backgroundRoot = world->AddChild("Background");
  Node* boardNode = world->AddChild("Board");
  boardNode->rect.size = {kBoardWidth, kBoardWidth};
  auto& board = boardNode->AddComponent<Board>();
  board.bg = boardNode->AddChild("BoardBackground");
  looks::DressBoard(*board.bg);
  board._boardCellsRoot = boardNode->AddChild("Cells");
  board._boardCellTemplate = templates::kBoardCell;
  board._whiteSetTemplate = templates::kWhiteSet;
  board._blackSetTemplate = templates::kBlackSet;
  board._topSpawnPoint = {0.0f, kBoardWidth * 0.65f, 0.0f};
  board._bottomSpawnPoint = {0.0f, -kBoardWidth * 0.65f, 0.0f};
  Node* effects = world->AddChild("Effects");
  auto& fx = effects->AddComponent<EffectController>();
  fx._effectRoot = effects;
  fx._intercept = templates::kInterceptFx;

  Node* ui = s.CreateNode("MainCanvas");
  ui->tag = "MainCanvas";
  ui->rect.size = {900, 1600};
  auto& uiCanvas = ui->AddComponent<ui::Canvas>();
  uiCanvas.referenceSize = {900, 1600};
  uiCanvas.sortingOrder = 1;  // above the board

  // Top bar: objective name, round timer, the two rows of round icons.
  Node* topBar = Panel(ui, "TopBar", {0, 700, 0}, {900, 160});
  topBar->AddComponent<Animator>().controller = match_anim::TopBar();
  objectives._pveTopBar = topBar;
  objectives._pvpTopBar = Panel(ui, "TopBarOnline", {0, 700, 0}, {900, 160}, false);
  objectives._pvpTopBar->AddComponent<Animator>().controller = match_anim::TopBar();
  objectives._gameGoalText.push_back(&Text(topBar, "Goal", {0, 40, 0}, {500, 50}));
  auto& timer = Text(topBar, "Timer", {0, -20, 0}, {200, 50});
  objectives._pveTimer = &timer;
  auto& timerAnim = timer.node().AddComponent<Animator>();
  timerAnim.controller = match_anim::SurvivalTimer();
  objectives._pveTimerAnimator = &timerAnim;
  objectives._pvpTimer = &Text(objectives._pvpTopBar.Get(), "Timer", {0, 0, 0}, {200, 50});
  Node* localRow = Panel(topBar, "LocalRounds", {-300, -20, 0}, {200, 40});
  Node* remoteRow = Panel(topBar, "RemoteRounds", {300, -20, 0}, {200, 40});
  objectives._pveLocal = &localRow->AddComponent<InGameRoundCounter>();
  objectives._pveRemote = &remoteRow->AddComponent<InGameRoundCounter>();
  objectives._captureRoundIcon = templates::kCaptureRoundIcon;
  objectives._destructionRoundIcon = templates::kDestructionRoundIcon;
  objectives._surviveRoundIcon = templates::kSurviveRoundIcon;
  objectives._shareBtn = Panel(ui, "Share", {380, 600, 0}, {80, 80}, false);
  objectives._tutoButton = Panel(ui, "HelpButton", {-380, 600, 0}, {80, 80}, false);

  // Objective and modifier cards, and the bottom bar that keeps showing them.
  Node* cards = Panel(ui, "ObjectiveCards", {0, 0, 0}, {900, 400});
  auto& cardAnim = cards->AddComponent<Animation>();
  cardAnim.AddClip(match_anim::Fade("Objectives1", 1.5f, true));
  cardAnim.AddClip(match_anim::Fade("Objectives2", 2.0f, true));
  cardAnim.AddClip(match_anim::Fade("Objectives3", 2.5f, true));
  objectives._objectivesIntro = &cardAnim;
  objectives._introAnimList = {"Objectives1", "Objectives2", "Objectives3"};
  Node* bottom = Panel(ui, "BottomBar", {0, -720, 0}, {900, 120});
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i - 1) * 280.0f;
    Node* card = Panel(cards, "Card", {x, 0, 0}, {260, 360}, false);
    objectives._introAnimImages.push_back(&card->AddComponent<ImageSlot>());
    Text(card, "Text", {0, -120, 0}, {240, 80});
    Node* slot = Panel(bottom, "Modifier", {x, 0, 0}, {100, 100}, false);
    objectives._bottomModifiers.push_back(&slot->AddComponent<ImageSlot>());
    objectives._bottomModifiersText.push_back(
        &Text(bottom, "ModifierText", {x + 80, 0, 0}, {160, 60}));
  }

  objectives._introRoot = Panel(ui, "Intros", {0, 0, 0}, {900, 1600});
  objectives._introCardTemplate = templates::kIntroCard;
  objectives._staticObjectRoot = world->AddChild("Decorations");
  objectives._blur = Panel(ui, "Blur", {0, 0, 0}, {900, 1600}, false);

  // Countdown, banner, outro.
  Node* countdownNode = Panel(ui, "Countdown", {0, 0, 0}, {300, 300}, false);
  auto& countdown = countdownNode->AddComponent<Countdown>();
  countdown._root = Panel(countdownNode, "Dial", {0, 0, 0}, {300, 300}, false);
  countdown._noRegenModifier = Panel(countdownNode, "NoRegen", {0, -200, 0}, {500, 60}, false);
  countdown._startTime = 3.0f;
  flow._countdown = &countdown;
  Node* banner = Panel(ui, "RoundBanner", {0, 200, 0}, {700, 200});
  auto& bannerAnim = banner->AddComponent<Animation>();
  bannerAnim.AddClip(match_anim::Fade("RoundWin", 1.5f, true));
  bannerAnim.AddClip(match_anim::Fade("RoundLose", 1.5f, true));
  auto& next = banner->AddComponent<NextRoundAnimation>();
  next._icon = &Panel(banner, "Icon", {-250, 0, 0}, {120, 120})->AddComponent<ImageSlot>();
  next._text = &Text(banner, "Text", {60, 0, 0}, {460, 100});
  flow._nextRoundAnimator = &next;
  Node* outro = Panel(ui, "Outro", {0, 0, 0}, {800, 1000}, false);
  outro->AddComponent<Animator>().controller = match_anim::Outro();
  objectives._outroRoot = outro;

  // Blocker, loading overlay, undo button.
  flow._inputBlocker = Panel(ui, "InputBlocker", {0, 0, 0}, {900, 1600});
  flow._inputBlocker->AddComponent<ui::TapBlockingGroup>();
  Node* loadingNode = Panel(ui, "Loading", {0, 0, 0}, {900, 1600});
  auto& loading = loadingNode->AddComponent<LoadingBase>();
  loading.root = loadingNode;
  flow._loading = &loading;
  objectives._loading = &loading;
  Node* undoNode = s.CreateNode("Undo");
  auto& undo = undoNode->AddComponent<UndoScript>();
  Node* undoBtn = Panel(ui, "UndoButton", {380, -600, 0}, {100, 100}, false);
  undo.undoBtn = undoBtn;
  flow._activateOnlyInPlay.push_back(bottom);

  // The skill button of the player's crown.
  Node* skillNode = Panel(ui, "SkillButton", {-380, -600, 0}, {110, 110});
  looks::DressSkillButton(*skillNode);
  auto& skill = skillNode->AddComponent<SkillController>();
  auto& skillButton = skillNode->AddComponent<ui::Button>();
  skill._button = &skillButton;
  skillButton.OnClick.Add(skill, [&skill] { skill.OnClick(); });

  flow._playerTemplate = templates::kPlayer;
  if (content) flow._replacementSpeed = content->match.ReplacementSpeed;
}

}  // namespace

void RegisterMatchScenes(Scene& scene) {
  scene.RegisterScene("scn_game", BuildGameScene);
  RegisterMenuScene(scene);
}

}  // namespace tavlo
