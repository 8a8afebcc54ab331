/*
 * Builds the whole menu as one tree under a canvas node that also carries the navigator. A
 * MenuBuild passes the shared nodes from builder to builder, so the canvas, view, screens and
 * popups nodes are each set before the builders that hang things on them. Sibling order decides
 * what covers what: background, sliding view, popup backdrop, popups, tap blocker, then loading.
 * The navigator receives pointers to the parts it switches, and a LoginManager is added either
 * first or last.
 */
#include "scenes/menu_scene.h"

#include "content/content.h"
#include "content/game_data_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/core/node.h"
#include "engine/ui/blur_backdrop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "match/flow/loading_base.h"
#include "match/flow/tavlo_photon_manager.h"
#include "match/flow/view_slots.h"
#include "menus/army_tuto_controller.h"
#include "menus/audio_manager.h"
#include "menus/blur_controller.h"
#include "menus/menu_flow_controller.h"
#include "profile/change_user_name.h"
#include "profile/login_manager.h"
#include "scenes/match_view.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"
#include "scenes/menu/result_looks.h"
#include "scenes/store_notice.h"

namespace tavlo {
namespace {

using namespace menu_look;

// How many effects may sound at once in the menus.
constexpr int kEffectVoices = 4;

// Puts the manager, two looping music sources and a small pool of effect sources on one node.
// Without a SoundBank the sources are still made and the music names set, but no clip is assigned
// and nothing is preloaded.
void BuildAudio(Scene& s) {
  Node* audioNode = s.CreateNode("Audio");
  auto& audio = audioNode->AddComponent<AudioManager>();
  const SoundBank* bank = s.Service<SoundBank>();
  auto music = [&](const char* name, std::string_view clip) {
    auto& source = audioNode->AddChild(name)->AddComponent<AudioSource>();
    source.bus = AudioBus::Music;
    source.loop = true;
    if (bank) source.clip = bank->Get(clip);
    return &source;
  };
  audio._mainMusicSource = music("MainMusic", sounds::kMusicMain);
  audio._secondaryMusicSource = music("MapMusic", sounds::kMusicMap);
  audio._mainMusicName = std::string(sounds::kMusicMain);
  audio._secondaryMusicName = std::string(sounds::kMusicMap);
  // Separate sources let effects overlap; a single one would have to share its playback among
  // them.
  for (int i = 0; i < kEffectVoices; ++i)
    audio._sources.push_back(&audioNode->AddChild("Effects")->AddComponent<AudioSource>());
  if (bank) audio._preloadedSfx = {bank->Get(sounds::kButton), bank->Get(sounds::kWin)};
}

}  // namespace

void BuildMenuScene(Scene& s, const MenuSceneOptions& options) {
  GameDataManager* gdm = GameDataManager::Instance;
  // May be null: the tutorial level then stays unset and the first-login tutorial is off.
  const Content* content = gdm ? gdm->GetContent() : nullptr;
  // Stays open until the function returns, so all nodes made below, the login node included,
  // belong to one batch.
  Scene::BuildBatch batch(s);
  if (options.startUpFirst) s.CreateNode("Login")->AddComponent<LoginManager>();

  Node* root = s.CreateNode("Menu");
  root->AddComponent<ui::Canvas>();
  root->AddComponent<ui::EventSystem>();
  auto& nav = root->AddComponent<MenuFlowController>();
  MenuBuild b{s, nav, content};
  b.canvas = root;

  // A child of the canvas rather than the view, so it stays in place when the view slides aside
  // for the side menu.
  Node* bg = Fill(root, "Background");
  auto& bgPic = Box(bg, {0.16f, 0.19f, 0.26f, 1});
  bgPic.gradient = ui::Picture::Gradient::Vertical;
  bgPic.color2 = {0.07f, 0.08f, 0.11f, 1};
  bgPic.raycastTarget = false;

  // The view is what the top bar's controller slides; the screens sit one level deeper, which lets
  // the bar be their sibling and lie over them.
  b.view = Fill(root, "View");
  b.screens = Fill(b.view, "Screens");
  BuildLoginScreen(b);
  BuildMainMenuScreen(b);
  BuildTrainingScreen(b);
  BuildSettingsScreen(b);
  BuildTwoPlayersScreen(b);
  BuildEmptyScreens(b);
  BuildStoryScreen(b);
  BuildTopBar(b);

  // The backdrop every popup opens over.
  Node* blurRoot = Fill(root, "BlurRoot");
  blurRoot->tag = "blurRoot";
  Node* blur = Fill(blurRoot, "Blur");
  blur->AddComponent<ui::BlurBackdrop>().raycastTarget = false;
  Node* optim = Fill(blurRoot, "Dark");
  Box(optim, {0.03f, 0.035f, 0.05f, 0.78f}).raycastTarget = false;
  auto& blurController = blurRoot->AddComponent<BlurController>();
  // The controller gets both looks of the backdrop, the blur and a plain dark layer of 78%
  // opacity. Neither takes taps.
  blurController._blur = blur;
  blurController._optimMode = optim;

  // Made after the backdrop so that popups lie over it, and outside the view so that they don't
  // slide with it.
  b.popups = Fill(root, "Popups");
  BuildPopups(b);
  BuildMatchOptionsPanel(b);
  BuildOnlineScreens(b);
  BuildRankLadder(b);
  BuildResultScreen(b);
  BuildProfileScreen(b);
  BuildMenuTutorials(b);

  // While shown, no tap reaches a screen: screens are changing.
  Node* blocker = Fill(root, "InputBlocker");
  Box(blocker, Color::Clear());
  blocker->SetActive(false);
  nav._inputBlocker = blocker;

  // Comes after the tap blocker and so lies above it, which keeps Cancel within reach while the
  // blocker is shown.
  Node* loadingNode = Fill(root, "Loading");
  Box(loadingNode, {0.05f, 0.06f, 0.08f, 0.97f});
  Node* message = Child(loadingNode, "Message", {0, 0}, {620, 120});
  auto& loading = loadingNode->AddComponent<LoadingBase>();
  loading.root = loadingNode;
  loading.messageText = &view::Label(message, 40.0f, kInk);
  if (auto* t = message->GetComponent<ui::Text>())
    t->style.language = LanguageTag(CurrentLanguage());
  Node* cancel = Child(loadingNode, "Cancel", {0, -160}, {320, 90});
  TextButton(cancel, "Button", {0, 0}, {320, 90}, kPanelLight, "txt_cancel", kInk,
             [&loading] { loading.OnCancelClick(); });
  loading._cancel = cancel;
  // The navigator listens to the loading panel's event, not to the button, so the panel handles
  // the tap first.
  loading.CancelClickEvent.Add(nav, [&nav] { nav.CancelGameStart(); });
  loadingNode->SetActive(false);
  nav._loading = &loading;

  Node* discreet = Child(root, "DiscreetLoading", {300, -580}, {60, 60});
  auto& spinner = Circle(discreet, kGold);
  spinner.outlineWidth = 8.0f;
  spinner.fillMethod = gfx::FillMethod::Radial360;
  // Fills 0.7 of the circle, an arc of 252 degrees; the gap is what makes a turning ring visible.
  spinner.fillAmount = 0.7f;
  spinner.raycastTarget = false;
  nav._discreetLoading = discreet;
  // Drawn over every screen and popup: the player must see it whatever is open.
  AddStoreNotice(root);

  BuildAudio(s);
  // The beginner tutorial is the story's first level.
  if (content && !content->stories.empty() && !content->stories[0]->Chapters.empty() &&
      !content->stories[0]->Chapters[0]->Levels.empty())
    nav._tutorialLevelData = content->stories[0]->Chapters[0]->Levels[0];
  // Only a story that opens with the tutorial level can start a first login with it.
  nav._useNewTutorial = options.firstLoginTutorial && nav._tutorialLevelData &&
                        nav._tutorialLevelData->objective == GameObjective::Tutorial;

  // The other half of the choice made at the top: exactly one LoginManager is created whichever
  // way the option is set.
  if (!options.startUpFirst) s.CreateNode("Login")->AddComponent<LoginManager>();
}

// Scenes loaded by name get the default options: the login manager last and the first-login
// tutorial allowed.
void RegisterMenuScene(Scene& scene) {
  scene.RegisterScene(kMenuSceneName, [](Scene& s) { BuildMenuScene(s); });
}

}  // namespace tavlo
