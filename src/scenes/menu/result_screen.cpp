// The result screen: the level ring with the experience gained and its level-up banner,
// the rank bar, the reward tiles, and the row of actions under them. The rank ladder
// popup it opens at a change of band is built with the popups (rank_ladder.cpp).
#include <memory>

#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "menus/result/rank_bar_controller.h"
#include "menus/result/result_screen_view.h"
#include "menus/result/reward_item_view.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"
#include "scenes/menu/result_looks.h"

namespace tavlo {
namespace {

using namespace menu_look;

constexpr const char* kPawnTile = "result_reward_pawn";
constexpr const char* kItemTile = "result_reward_item";

std::shared_ptr<AnimationClip> Fade(const std::string& name, const std::string& path, float length,
                                    float from, float to, Vec3 scaleFrom = {1, 1, 1}) {
  auto clip = std::make_shared<AnimationClip>(name, length);
  clip->Alpha(path, {{0.0f, from, Ease::OutCubic}, {length, to}});
  clip->Scale(path, {{0.0f, scaleFrom, Ease::OutBack}, {length, {1, 1, 1}}});
  return clip;
}

// A panel fading in and out as a whole, with its clips under the names given.
Animation& Panel(Node* node, const std::string& in, const std::string& out) {
  FadeGroupOf(node);
  auto& anim = node->AddComponent<Animation>();
  anim.useUnscaledTime = true;
  anim.AddClip(Fade(in, "", 0.35f, 0.0f, 1.0f, {0.9f, 0.9f, 1}));
  anim.AddClip(Fade(out, "", 0.25f, 1.0f, 0.0f));
  return anim;
}

Node* RewardTile(Scene& s, Node* parent, bool item) {
  Node* tile = parent ? parent->AddChild("Reward") : s.CreateNode("Reward");
  tile->rect.size = {190, 210};
  Box(tile, kPanelLight, 24.0f).raycastTarget = false;
  auto& view = tile->AddComponent<RewardItemView>();
  Node* pawn = Fill(tile, "Pawn");
  IconPicture(pawn, art::Icon::Coin, {0, 34}, 96, kGold);
  Node* count = Child(pawn, "Count", {0, 34}, {90, 60});
  view._pawnCount = &Label(count, "", 34, kGoldInk, true);
  Node* thing = Fill(tile, "Item");
  auto& icon = IconPicture(thing, art::Icon::Star, {0, 34}, 110, kGold);
  view._pawnRoot = pawn;
  view._itemRoot = thing;
  view._itemIcon = &icon;
  Node* title = Child(tile, "Title", {0, -62}, {176, 60});
  auto& text = Label(title, "", 26, kInk, true);
  text.style.wrap = true;
  view._title = &text;
  pawn->SetActive(!item);
  thing->SetActive(item);
  return tile;
}

}  // namespace

void BuildResultScreen(MenuBuild& b) {
  b.scene.templates().Register(kPawnTile,
                               [](Scene& s, Node* parent) { return RewardTile(s, parent, false); });
  b.scene.templates().Register(kItemTile,
                               [](Scene& s, Node* parent) { return RewardTile(s, parent, true); });
  Node* screen = NewScreen(b, SubMenu::WinResult, "Result");
  auto& view = screen->AddComponent<ResultScreenView>();
  view.root = screen;
  view._rewardTemplate = kPawnTile;
  view._rewardTemplateItem = kItemTile;

  // A tap anywhere skips the step that plays.
  Node* catcher = Fill(screen, "Tap");
  Box(catcher, Color::Clear());
  catcher->AddComponent<ui::Button>().OnClick.Add(view, [&view] { view.Skip(); });

  // The experience: the level ring, the gain beside it, the level-up banner over both.
  Node* xp = Child(screen, "XpPanel", {0, 170}, {640, 300});
  Box(xp, kPanel, 28.0f).raycastTarget = false;
  FadeGroupOf(xp);
  auto& xpAnim = xp->AddComponent<Animation>();
  xpAnim.useUnscaledTime = true;
  xpAnim.AddClip(Fade("ResultXpIn", "", 0.35f, 0.0f, 1.0f, {0.9f, 0.9f, 1}));
  // Once the next step comes the level stays in sight, set back.
  auto xpOut = std::make_shared<AnimationClip>("ResultXpOut", 0.3f);
  xpOut->Alpha("", {{0.0f, 1.0f, Ease::OutCubic}, {0.3f, 0.6f}});
  xpOut->Scale("", {{0.0f, {1, 1, 1}, Ease::OutCubic}, {0.3f, {0.88f, 0.88f, 1}}});
  xpAnim.AddClip(xpOut);
  Node* ring = Child(xp, "Ring", {-150, 0}, {220, 220});
  auto& track = Circle(ring, kPanelLight);
  track.outlineWidth = 22.0f;
  track.raycastTarget = false;
  auto& fill = Circle(Child(ring, "Fill", {0, 0}, {220, 220}), kGold);
  fill.outlineWidth = 22.0f;
  fill.fillMethod = gfx::FillMethod::Radial360;
  fill.fillAmount = 0.0f;
  fill.raycastTarget = false;
  view._xpRadial = &fill;
  view._levelText = &Label(Child(ring, "Level", {0, 0}, {150, 110}), "", 80, kInk, true);
  view._xpGain = &Label(Child(xp, "Gain", {140, 0}, {300, 90}), "", 54, kGold, true);
  Node* levelUp = Child(xp, "LevelUp", {0, 0}, {600, 120});
  FadeGroupOf(levelUp);
  Box(levelUp, kGold, 60.0f).raycastTarget = false;
  Label(Fill(levelUp, "Text"), "txt_result_levelup", 56, kGoldInk, true);
  xpAnim.AddClip(Fade("ResultLevelUpIn", "LevelUp", 0.5f, 0.0f, 1.0f, {0.5f, 0.5f, 1}));
  xpAnim.AddClip(Fade("ResultLevelUpOut", "LevelUp", 0.35f, 1.0f, 0.0f));
  xpAnim.Sample("ResultLevelUpOut", 1.0f);
  view._xpAnimation = &xpAnim;

  // The rating, on the rank bar.
  Node* rank = Child(screen, "RankPanel", {0, -190}, {640, 300});
  Box(rank, kPanel, 28.0f).raycastTarget = false;
  Animation& rankAnim = Panel(rank, "ResultRankIn", "ResultRankOut");
  view._rankAnimation = &rankAnim;
  view._rankBarController = &BuildRankBar(b, rank, {0, 0});

  // The rewards, in the same place once the rating has been shown.
  Node* reward = Child(screen, "RewardPanel", {0, -190}, {640, 300});
  Box(reward, kPanel, 28.0f).raycastTarget = false;
  Animation& rewardAnim = Panel(reward, "ResultRewardIn", "ResultRewardOut");
  Label(Child(reward, "Title", {0, 115}, {560, 56}), "txt_result_rewards", 36, kGold, true);
  view._rewardRoot = Child(reward, "Tiles", {0, -28}, {600, 210});
  view._rewardAnimation = &rewardAnim;

  // The screen's actions; a later entry (watching the match again) goes beside Continue.
  Node* actions = Child(screen, "Actions", {0, -480}, {640, 100});
  TextButton(actions, "Continue", {0, 0}, {300, 96}, kGold, "txt_match_continue", kGoldInk,
             [&view] { view.Close(); });
}

}  // namespace tavlo
