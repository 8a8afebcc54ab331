/*
 * Builds node trees for showing a player's rank and hands their labels, pictures and nodes to
 * controllers, which hold pointers to them. The bar has a current and a next band either side of a
 * filled track. The ladder has one row for each entry of the content's ranks, inside a popup with
 * its own close button. The bar looks the ladder's controller up in the scene while it is being
 * built, so the ladder has to be built first for the two to be linked.
 */
#include "scenes/menu/result_looks.h"

#include "content/content.h"
#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "menus/android_back_button.h"
#include "menus/popup_controller.h"
#include "menus/result/popup_rank_controller.h"
#include "menus/result/rank_bar_controller.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {

using namespace menu_look;

// The group carries the alpha for the whole node and GroupFade holds a pointer to it, so both sit
// on the same node. Each call adds a new pair, so call it once per node.
void FadeGroupOf(Node* node) {
  auto& group = node->AddComponent<ui::TapBlockingGroup>();
  group.blocksTaps = false;
  node->AddComponent<GroupFade>().group = &group;
}

namespace {

struct Band {
  ui::Picture* icon;
  ui::Text* name;
  ui::Text* start;
};

// The star and the empty labels are only starting looks. The pointers returned belong to
// components on the band's nodes and last no longer than those do.
Band BandLook(Node* bar, const char* name, float x) {
  Node* band = Child(bar, name, {x, 0}, {170, 240});
  auto& icon = IconPicture(band, art::Icon::Star, {0, 20}, 84, kInk);
  auto& title = Label(Child(band, "Name", {0, -50}, {170, 44}), "", 28, kInk, true);
  auto& start = Label(Child(band, "Start", {0, -90}, {170, 36}), "", 24, kDim);
  return {&icon, &title, &start};
}

}  // namespace

RankBarController& BuildRankBar(MenuBuild& b, Node* parent, Vec2 at) {
  Node* bar = Child(parent, "RankBar", at, {600, 260});
  auto& rank = bar->AddComponent<RankBarController>();
  // The bands are 170 wide, so at -215 and 215 they cover -300 to -130 and 130 to 300. The 250
  // wide track between them ends at -125 and 125, leaving a gap of 5 on each side.
  const Band current = BandLook(bar, "Current", -215);
  const Band next = BandLook(bar, "Next", 215);
  rank._currentRankIcon = current.icon;
  rank._currentRankName = current.name;
  rank._currentRankRating = current.start;
  rank._nextRankIcon = next.icon;
  rank._nextRankName = next.name;
  rank._nextRankRating = next.start;
  rank._currentRating = &Label(Child(bar, "Rating", {0, 80}, {240, 70}), "", 52, kInk, true);
  Node* track = Child(bar, "Track", {0, 10}, {250, 34});
  Box(track, kPanelLight, 17.0f).raycastTarget = false;
  auto& fill = Box(Fill(track, "Fill"), kGold, 17.0f);
  fill.fillMethod = gfx::FillMethod::Horizontal;
  fill.raycastTarget = false;
  rank._slider = &fill;
  rank._sliderBar = &fill;
  Node* up = Child(bar, "RatingUp", {0, -60}, {240, 60});
  rank._animRatingDiff = &Label(up, "", 40, kGreen, true);
  Node* down = Child(bar, "RatingDown", {0, -60}, {240, 60});
  rank._animRatingDownDiff = &Label(down, "", 40, {1.0f, 0.45f, 0.40f, 1}, true);
  // Both differences occupy the same spot, so they start inactive.
  up->SetActive(false);
  down->SetActive(false);
  rank._ratingUpAnimation = up;
  rank._ratingDownAnimation = down;
  rank._rankController = b.scene.FindObjectOfType<PopupRankController>(true);
  return rank;
}

PopupRankController& BuildRankLadder(MenuBuild& b) {
  Node* root = Fill(b.popups, "RankLadder");
  Box(root, Color::Clear());
  // Without content the count is 0, which gives a panel 240 high with a title, a close button and
  // no rows.
  const size_t count = b.content ? b.content->ranks.size() : 0;
  const float rowHeight = 104.0f;
  const float height = rowHeight * static_cast<float>(count) + 240.0f;
  Node* panel = Child(root, "Panel", {0, 0}, {560, height});
  Box(panel, kPanel, 32.0f);
  auto& popup = root->AddComponent<PopupController>();
  popup.animation = &PopupRoot(root);
  auto& ladder = root->AddComponent<PopupRankController>();
  ladder._popup = &popup;
  ladder._lockIcon = art::IconShape(art::Icon::Lock);
  ladder._unlockIcon = art::IconShape(art::Icon::Check);
  Label(Child(panel, "Title", {0, height * 0.5f - 60}, {480, 60}), "txt_profile_ranks", 38, kGold,
        true);
  Node* rows = Child(panel, "Rows", {0, 0}, {500, rowHeight * static_cast<float>(count)});
  // Highest rank on top; each row's badge holds its lock picture.
  for (size_t i = 0; i < count; ++i) {
    const Rank& rank = b.content->ranks[i];
    // Converting to float before subtracting keeps the lower rows from wrapping round as unsigned
    // values. With 5 ranks, y runs from -208 for index 0 to 208 for index 4, so the content must
    // list the lowest rank first.
    const float y = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * rowHeight;
    Node* row = Child(rows, "Row", {0, y}, {500, rowHeight - 12});
    Box(row, kPanelLight, 20.0f).raycastTarget = false;
    Node* emblem = Child(row, "Emblem", {-190, 0}, {70, 70});
    auto& star = Box(emblem, rank.Color);
    star.shape = art::NamedShape(rank.Icon);
    star.preserveAspect = true;
    star.raycastTarget = false;
    auto& name = Label(Child(row, "Name", {-20, 0}, {250, 56}), rank.Name, 32, rank.Color, true);
    name.style.hAlign = text::HAlign::Left;
    name.style.naturalAlign = true;
    Node* badge = Child(row, "Badge", {190, 0}, {64, 64});
    Circle(badge, kPanel).raycastTarget = false;
    auto& lock = IconPicture(badge, art::Icon::Lock, {0, 0}, 38, kInk);
    // Pushed in the order of the content's ranks, so a picture's position matches its rank's
    // index.
    ladder._rankLockIcon.push_back(&lock);
  }
  Node* stroke = Child(rows, "Stroke", {0, 0}, {512, rowHeight});
  auto& frame = Box(stroke, kGold, 24.0f);
  frame.outlineWidth = 6.0f;
  frame.raycastTarget = false;
  ladder._stroke = stroke;
  PopupController* p = &popup;
  auto& close = TextButton(panel, "Close", {0, -height * 0.5f + 60}, {240, 84}, kPanelLight,
                           "txt_close", kInk, [p] { p->Close(); });
  close.node().AddComponent<AndroidBackButton>();
  ladder._closeButton = &close.node();
  return ladder;
}

}  // namespace tavlo
