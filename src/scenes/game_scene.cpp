#include "scenes/game_scene.h"
#include "online/offline_adverts.h"

#include "content/art/board_art.h"
#include "content/art/icon_art.h"
#include "content/game_data_manager.h"
#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "match/flow/countdown.h"
#include "match/flow/effect_controller.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/in_game_round_counter.h"
#include "match/flow/loading_base.h"
#include "match/flow/next_round_animation.h"
#include "match/flow/two_player_titles.h"
#include "match/flow/undo_script.h"
#include "match/flow/view_slots.h"
#include "match/pieces/skill_controller.h"
#include "match/record/match_event_log.h"
#include "match/record/match_recorder.h"
#include "match/rules/board.h"
#include "match/sides/network_orders.h"
#include "match/sides/order_link.h"
#include "match/view/board_marks.h"
#include "match/view/phone_feel.h"
#include "match/view/play_flashes.h"
#include "match/view/xray_view.h"
#include "scenes/board_looks.h"
#include "scenes/face_to_face.h"
#include "scenes/game_templates.h"
#include "scenes/match_access.h"
#include "scenes/match_animations.h"
#include "scenes/match_back_key.h"
#include "scenes/match_view.h"
#include "scenes/menu_scene.h"
#include "scenes/quit_confirm.h"
#include "scenes/store_notice.h"

namespace tavlo {
namespace {

constexpr Color kPanel{0.10f, 0.11f, 0.15f, 0.92f};
constexpr Color kInk{0.95f, 0.94f, 0.90f, 1.0f};
constexpr Color kGold{0.95f, 0.78f, 0.2f, 1.0f};
constexpr Color kPanelInk{0.12f, 0.12f, 0.16f, 1.0f};  // ink on gold

// Canvas units, y up: the top bar, and the board with its frame (6 % wider than the cells).
constexpr float kTopBarY = 530.0f;
constexpr float kTopBarHeight = 170.0f;
constexpr float kBoardY = -40.0f;
constexpr float kBoardScale = 0.84f;
constexpr float kBoardFrameWidth = kBoardWidth * 1.06f;
constexpr float kBoardFrameTop = kBoardY + kBoardScale * kBoardFrameWidth * 0.5f;
// The small buttons under the top bar (quit, help, share) are centred in the gap between
// the bar and the board's frame, so that grown for larger touch targets they touch neither.
constexpr float kUnderBarY = (kTopBarY - kTopBarHeight * 0.5f + kBoardFrameTop) * 0.5f;

Node* Panel(Node* parent, const char* name, Vec3 at, Vec2 size, bool active = true) {
  Node* n = parent->AddChild(name);
  n->localPosition = at;
  n->rect.size = size;
  if (!active) n->SetActive(false);
  return n;
}

TextSlot& Text(Node* parent, const char* name, Vec3 at, Vec2 size, float textSize = 30.0f) {
  return view::Label(Panel(parent, name, at, size), textSize, kInk);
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
  flowNode->AddComponent<LeaveOnBackKey>();
  Node* undoNode = s.CreateNode("Undo");
  auto& undo = undoNode->AddComponent<UndoScript>();
  s.CreateNode("Adverts")->AddComponent<OfflineAdverts>();

  // One canvas of 720 x 1280 units holds the board and the interface; y points up.
  Node* ui = s.CreateNode("MainCanvas");
  ui->tag = "MainCanvas";
  auto& canvas = ui->AddComponent<ui::Canvas>();
  ui->AddComponent<ui::EventSystem>();
  // One cell (84 canvas units as drawn) is the world unit the drag snap is measured in.
  canvas.referenceUnitsPerCell = kBoardWidth / 8.0f * kBoardScale;

  // The board: 100 scene units per cell, the rules' unit, drawn 84 canvas units wide.
  Node* world = Panel(ui, "World", {0, kBoardY, 0}, {kBoardWidth, kBoardWidth});
  world->localScale = {kBoardScale, kBoardScale, 1.0f};
  flow._backgroundRoot = Panel(world, "Background", {}, {kBoardWidth, kBoardWidth});
  Node* boardNode = Panel(world, "Board", {}, {kBoardWidth, kBoardWidth});
  auto& board = boardNode->AddComponent<Board>();
  Node* boardBg = Panel(boardNode, "BoardBackground", {}, {kBoardFrameWidth, kBoardFrameWidth});
  boardBg->AddComponent<art::BoardGraphic>().raycastTarget = false;
  board.bg = boardBg;
  view::BoardCoordinates(boardBg);
  // Beneath the pieces: destination markers, last orders, paths.
  Node* marks = Panel(boardNode, "Marks", {}, {kBoardWidth, kBoardWidth});
  marks->AddComponent<BoardMarks>().board = &board;
  board._boardCellsRoot = Panel(boardNode, "Cells", {}, {kBoardWidth, kBoardWidth});
  // Above the pieces: captures and pieces ready again, the selected piece's timing x-ray.
  Node* above = Panel(boardNode, "Above", {}, {kBoardWidth, kBoardWidth});
  above->AddComponent<PlayFlashes>().board = &board;
  above->AddChild("TimingXray")->AddComponent<XRayView>().board = &board;
  s.CreateNode("PhoneFeel")->AddComponent<PhoneFeel>().board = &board;
  board._boardCellTemplate = templates::kBoardCell;
  board._whiteSetTemplate = templates::kWhiteSet;
  board._blackSetTemplate = templates::kBlackSet;
  board._topSpawnPoint = {0.0f, kBoardWidth * 0.62f, 0.0f};
  board._bottomSpawnPoint = {0.0f, -kBoardWidth * 0.62f, 0.0f};
  Node* effects = Panel(world, "Effects", {}, {kBoardWidth, kBoardWidth});
  auto& fx = effects->AddComponent<EffectController>();
  fx._effectRoot = effects;
  fx._intercept = templates::kInterceptFx;
  objectives._staticObjectRoot = Panel(world, "Decorations", {}, {kBoardWidth, kBoardWidth});
  // While shown no tap reaches the board; the interface above it still takes taps.
  Node* blocker = Panel(ui, "InputBlocker", {0, 0, 0}, {720, 1600});
  view::Box(blocker, Color::Clear()).raycastTarget = true;
  flow._inputBlocker = blocker;

  // Top bar: objective name, round timer, the two rows of round icons.
  Node* topBar = Panel(ui, "TopBar", {0, kTopBarY, 0}, {700, kTopBarHeight});
  view::Box(topBar, kPanel, 20.0f);
  topBar->AddComponent<Animator>().controller = match_anim::TopBar();
  objectives._pveTopBar = topBar;
  objectives._pvpTopBar = Panel(ui, "TopBarOnline", {0, kTopBarY, 0}, {700, kTopBarHeight}, false);
  objectives._pvpTopBar->AddComponent<Animator>().controller = match_anim::TopBar();
  objectives._gameGoalText.push_back(&Text(topBar, "Goal", {0, 45, 0}, {420, 50}, 34.0f));
  auto& timer = Text(topBar, "Timer", {0, -25, 0}, {200, 56}, 44.0f);
  objectives._pveTimer = &timer;
  auto& timerAnim = timer.node().AddComponent<Animator>();
  timerAnim.controller = match_anim::SurvivalTimer();
  objectives._pveTimerAnimator = &timerAnim;
  objectives._pvpTimer = &Text(objectives._pvpTopBar.Get(), "Timer", {0, 0, 0}, {200, 50});
  Node* localRow = Panel(topBar, "LocalRounds", {-250, -25, 0}, {160, 40});
  Node* remoteRow = Panel(topBar, "RemoteRounds", {250, -25, 0}, {160, 40});
  auto& localCounter = localRow->AddComponent<InGameRoundCounter>();
  auto& remoteCounter = remoteRow->AddComponent<InGameRoundCounter>();
  objectives._pveLocal = &localCounter;
  objectives._pveRemote = &remoteCounter;
  objectives._captureRoundIcon = templates::kCaptureRoundIcon;
  objectives._destructionRoundIcon = templates::kDestructionRoundIcon;
  objectives._surviveRoundIcon = templates::kSurviveRoundIcon;
  objectives._shareBtn = Panel(ui, "Share", {300, kUnderBarY, 0}, {72, 72}, false);
  Node* help = Panel(ui, "HelpButton", {-210, kUnderBarY, 0}, {72, 72}, false);
  view::IconButtonFace(help, art::Icon::Help, kPanel, kInk);
  help->AddComponent<ui::Button>().OnClick.Add(objectives,
                                               [&objectives] { objectives.OnTutoButtonClick(); });
  objectives._tutoButton = help;

  // Objective and modifier cards, and the bottom bar that keeps showing them.
  Node* cards = Panel(ui, "ObjectiveCards", {0, 0, 0}, {720, 400});
  auto& cardAnim = cards->AddComponent<Animation>();
  cardAnim.AddClip(match_anim::Fade("Objectives1", 1.5f, true));
  cardAnim.AddClip(match_anim::Fade("Objectives2", 2.0f, true));
  cardAnim.AddClip(match_anim::Fade("Objectives3", 2.5f, true));
  objectives._objectivesIntro = &cardAnim;
  objectives._introAnimList = {"Objectives1", "Objectives2", "Objectives3"};
  Node* bottom = Panel(ui, "BottomBar", {0, -540, 0}, {700, 110});
  view::Box(bottom, kPanel, 20.0f);
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i - 1) * 230.0f;
    Node* card = Panel(cards, "Card", {x, 0, 0}, {210, 300}, false);
    auto& cardImage = view::Image(card, kPanel, 18.0f);
    objectives._introAnimImages.push_back(&cardImage);
    Node* cardIcon = Panel(card, "Picture", {0, 30, 0}, {150, 150});
    view::SlotIconChild(cardIcon, cardImage, kGold, 1.0f);
    Text(card, "Text", {0, -100, 0}, {190, 70}, 24.0f);
    Node* slot = Panel(bottom, "Modifier", {x - 60, 0, 0}, {64, 64}, false);
    auto& modifier = view::Image(slot, kGold, 12.0f);
    objectives._bottomModifiers.push_back(&modifier);
    view::SlotIconChild(slot, modifier, kPanelInk);
    objectives._bottomModifiersText.push_back(
        &Text(bottom, "ModifierText", {x + 40, 0, 0}, {140, 50}, 22.0f));
  }

  objectives._blur = Panel(ui, "Blur", {0, 0, 0}, {720, 1600}, false);
  view::Box(objectives._blur.Get(), {0, 0, 0, 0.55f});
  objectives._introRoot = Panel(ui, "Intros", {0, 0, 0}, {720, 1280});
  objectives._introCardTemplate = templates::kIntroCard;

  // Countdown, banner, outro.
  Node* countdownNode = Panel(ui, "Countdown", {0, 0, 0}, {260, 260}, false);
  auto& countdown = countdownNode->AddComponent<Countdown>();
  Node* dial = Panel(countdownNode, "Dial", {0, 0, 0}, {240, 240}, false);
  view::Circle(dial, kPanel);
  Node* dialRing = Panel(dial, "Ring", {0, 0, 0}, {240, 240});
  auto& ring = view::Circle(dialRing, {0.95f, 0.78f, 0.2f, 1}, 12.0f);
  ring.fillMethod = gfx::FillMethod::Radial360;
  Node* dialText = Panel(dial, "Seconds", {0, 0, 0}, {160, 140});
  auto& seconds = dialText->AddComponent<ui::Text>();
  seconds.style.size = 110.0f;
  seconds.color = kInk;
  auto& countdownView = countdownNode->AddComponent<CountdownView>();
  countdownView.countdown = &countdown;
  countdownView.text = &seconds;
  countdownView.ring = &ring;
  countdown._root = dial;
  Node* noRegen = Panel(countdownNode, "NoRegen", {0, -190, 0}, {560, 60}, false);
  view::Label(noRegen, 26.0f, kInk).text = Localize("txt_match_no_regen");
  countdown._noRegenModifier = noRegen;
  countdown._startTime = 3.0f;
  flow._countdown = &countdown;

  // Above the countdown's dial and note, so the two never cover each other. It fades as a
  // whole (its panel, the objective's disc and the text together): a clip on the panel's
  // picture alone left the disc and the text at full strength over a faint panel.
  Node* banner = Panel(ui, "RoundBanner", {0, 300, 0}, {620, 160});
  view::WholeFade(banner);
  view::Box(Panel(banner, "Panel", {}, {620, 160}), kPanel, 24.0f);
  auto& bannerAnim = banner->AddComponent<Animation>();
  bannerAnim.AddClip(match_anim::Banner("RoundWin", 1.5f));
  bannerAnim.AddClip(match_anim::Banner("RoundLose", 1.5f));
  auto& next = banner->AddComponent<NextRoundAnimation>();
  // The winner's colour behind the objective's picture.
  Node* bannerIcon = Panel(banner, "Icon", {-230, 0, 0}, {110, 110});
  next._icon = &view::Image(bannerIcon, kInk, 55.0f);
  view::SlotIconChild(bannerIcon, *next._icon, kPanelInk, 0.62f);
  next._text = &Text(banner, "Text", {60, 0, 0}, {440, 100}, 44.0f);
  flow._nextRoundAnimator = &next;
  banner->SetActive(false);
  // The banner shows while its clip plays.
  next._showWhilePlaying = banner;

  Node* outro = Panel(ui, "Outro", {0, 0, 0}, {600, 760}, false);
  view::Box(outro, kPanel, 28.0f);
  outro->AddComponent<Animator>().controller = match_anim::Outro();
  auto& outroTitle = view::Label(Panel(outro, "Title", {0, 250, 0}, {520, 90}), 56.0f, kInk);
  outroTitle.text = Localize("txt_match_over");
  Node* continueBtn = Panel(outro, "Continue", {120, -260, 0}, {220, 90});
  view::Box(continueBtn, kGold, 20.0f).raycastTarget = true;
  Text(continueBtn, "Label", {0, 0, 0}, {200, 70}, 32.0f).text = Localize("txt_match_continue");
  continueBtn->AddComponent<ui::Button>().OnClick.Add(objectives,
                                                      [&objectives] { objectives.OnQuitOutro(); });
  Node* retryBtn = Panel(outro, "Retry", {-120, -260, 0}, {220, 90});
  view::Box(retryBtn, {0.55f, 0.75f, 0.95f, 1}, 20.0f).raycastTarget = true;
  Text(retryBtn, "Label", {0, 0, 0}, {200, 70}, 32.0f).text = Localize("txt_match_retry");
  retryBtn->AddComponent<ui::Button>().OnClick.Add(flow, [&flow] { flow.RetryGame(); });
  objectives._outroRetry = retryBtn;
  objectives._outroRoot = outro;

  // Blocker, loading overlay, undo button.
  Node* loadingNode = Panel(ui, "Loading", {0, 0, 0}, {720, 1600});
  view::Box(loadingNode, {0.05f, 0.05f, 0.07f, 1});
  auto& loadingText = Text(loadingNode, "Message", {0, 0, 0}, {600, 80}, 36.0f);
  auto& loading = loadingNode->AddComponent<LoadingBase>();
  loading.root = loadingNode;
  loading.messageText = &loadingText;
  flow._loading = &loading;
  objectives._loading = &loading;
  Node* undoBtn = Panel(ui, "UndoButton", {290, -440, 0}, {96, 96}, false);
  view::IconButtonFace(undoBtn, art::Icon::Undo, kGold, kPanelInk);
  undoBtn->AddComponent<ui::Button>().OnClick.Add(undo, [&undo] { undo.UndoOnClick(); });
  undo.undoBtn = undoBtn;
  flow._activateOnlyInPlay.push_back(bottom);

  // The skill button of the player's crown.
  Node* skillNode = Panel(ui, "SkillButton", {-290, -440, 0}, {80, 80});
  looks::DressSkillButton(*skillNode);
  auto& skill = skillNode->AddComponent<SkillController>();
  auto& skillButton = skillNode->AddComponent<ui::Button>();
  skill._button = &skillButton;
  skillButton.OnClick.Add(skill, [&skill] { skill.OnClick(); });

  // Quit, with its question: leaving counts as a loss.
  Node* quitNode = s.CreateNode("Quit");
  auto& quit = quitNode->AddComponent<QuitConfirm>();
  quit.flow = &flow;
  Node* quitBtn = Panel(ui, "QuitButton", {-300, kUnderBarY, 0}, {72, 72});
  view::IconButtonFace(quitBtn, art::Icon::Exit, kPanel, kInk);
  quitBtn->AddComponent<ui::Button>().OnClick.Add(quit, [&quit] { quit.Open(); });
  flow._activateOnlyInPlay.push_back(quitBtn);
  Node* ask = Panel(ui, "QuitPopup", {0, 0, 0}, {720, 1600}, false);
  view::Box(ask, {0, 0, 0, 0.55f}).raycastTarget = true;  // nothing else takes taps meanwhile
  Node* askPanel = Panel(ask, "Panel", {0, 0, 0}, {560, 380});
  view::Box(askPanel, kPanel, 28.0f);
  Text(askPanel, "Title", {0, 110, 0}, {500, 70}, 40.0f).text = Localize("txt_match_quit_title");
  Text(askPanel, "Body", {0, 30, 0}, {500, 60}, 26.0f).text = Localize("txt_match_quit_body");
  Node* leave = Panel(askPanel, "Leave", {-125, -110, 0}, {220, 90});
  view::Box(leave, {0.90f, 0.42f, 0.36f, 1}, 20.0f).raycastTarget = true;
  Text(leave, "Label", {0, 0, 0}, {200, 70}, 32.0f).text = Localize("txt_match_quit_leave");
  leave->AddComponent<ui::Button>().OnClick.Add(quit, [&quit] { quit.Leave(); });
  Node* stay = Panel(askPanel, "Stay", {125, -110, 0}, {220, 90});
  view::Box(stay, kGold, 20.0f).raycastTarget = true;
  Text(stay, "Label", {0, 0, 0}, {200, 70}, 32.0f).text = Localize("txt_match_quit_stay");
  stay->AddComponent<ui::Button>().OnClick.Add(quit, [&quit] { quit.Stay(); });
  quit.popup = ask;
  auto& access = quitNode->AddComponent<MatchAccess>();
  access.mirrored = {skillNode, undoBtn};
  access.targets = {skillNode, undoBtn, quitBtn, help};

  if (const auto* param = s.FindObjectOfType<GameParameter>(true); param && param->TwoPlayers) {
    // Black's undo takes the top corner: quit moves between white's two buttons.
    quitBtn->localPosition = {0, -440, 0};
    auto& titles = flowNode->AddComponent<TwoPlayerTitles>();
    titles._bannerText = next._text;
    titles._outroTitle = &outroTitle;
    // Black's own undo, by black's right hand and turned to face black.
    auto& blackUndo = s.CreateNode("UndoBlack")->AddComponent<UndoScript>();
    blackUndo._forWhite = false;
    Node* blackUndoBtn = Panel(ui, "UndoButtonBlack", {-300, 408, 0}, {96, 96}, false);
    blackUndoBtn->localRotation = 180.0f;
    view::IconButtonFace(blackUndoBtn, art::Icon::Undo, kGold, kPanelInk);
    blackUndoBtn->AddComponent<ui::Button>().OnClick.Add(blackUndo,
                                                         [&blackUndo] { blackUndo.UndoOnClick(); });
    blackUndo.undoBtn = blackUndoBtn;
    // Black's skill button for black's crown, by black's left hand.
    Node* blackSkillNode = Panel(ui, "SkillButtonBlack", {300, 408, 0}, {80, 80});
    blackSkillNode->localRotation = 180.0f;
    looks::DressSkillButton(*blackSkillNode);
    auto& blackSkill = blackSkillNode->AddComponent<SkillController>();
    blackSkill._forWhite = false;
    auto& blackSkillButton = blackSkillNode->AddComponent<ui::Button>();
    blackSkill._button = &blackSkillButton;
    blackSkillButton.OnClick.Add(blackSkill, [&blackSkill] { blackSkill.OnClick(); });
    ArrangeFaceToFace({ui,
                       world,
                       topBar,
                       bottom,
                       undoBtn,
                       skillNode,
                       {{cards},
                        {countdownNode},
                        {banner},
                        {objectives._introRoot.Get(), -300.0f, 0.5f},
                        {outro, -250.0f, 0.5f}}},
                      flow);
  }

  if (const auto* param = s.FindObjectOfType<GameParameter>(true); param && param->Online) {
    // The server is the authority of an online match and knows no undo and no skills:
    // what they changed would change this screen's board only.
    s.Destroy(undoNode);  // its button stays hidden: nothing shows it again
    undoBtn->SetActive(false);
    skillNode->SetActive(false);
    auto& network = flowNode->AddComponent<NetworkOrders>();
    network.SetLink(s.Service<OrderLink>());
    network.SetLocalWhite(param->OnlineWhite);
  }

  // Over everything, also in a match: a player who starts with damaged progress learns of
  // it at once, not after the match.
  AddStoreNotice(ui);

  flow._playerTemplate = templates::kPlayer;
  flow._opponentTemplate = templates::kOpponent;
  if (content) flow._replacementSpeed = content->match.ReplacementSpeed;
}

}  // namespace

void RegisterMatchScenes(Scene& scene) {
  scene.RegisterScene("scn_game", BuildGameScene);
  RegisterMenuScene(scene);
}

}  // namespace tavlo
