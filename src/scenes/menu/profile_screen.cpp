// The player's profile: name, level and experience, rank and rating, the rank bar with the
// rank ladder, the rating history chart, and the account panel.
#include "content/art/piece_art.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/line_chart.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "menus/popup_controller.h"
#include "menus/result/popup_rank_controller.h"
#include "menus/result/rank_bar_controller.h"
#include "menus/result/rating_history_controller.h"
#include "profile/profile_bindings.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"
#include "scenes/menu/result_looks.h"

namespace tavlo {
namespace {

using namespace menu_look;

// A label a binding writes to.
ui::Text& BoundLabel(Node* node, float size, Color color, bool bold = false) {
  auto& text = Label(node, "", size, color, bold);
  node->AddComponent<TextLabel>().text = &text;
  return text;
}

}  // namespace

void BuildProfileScreen(MenuBuild& b) {
  Node* screen = NewScreen(b, SubMenu::PlayerProfile, "PlayerProfile");

  // Who the player is: picture, name, level with the experience toward the next one, rank.
  Node* card = Child(screen, "Card", {0, 300}, {640, 230});
  Box(card, kPanel, 28.0f).raycastTarget = false;
  Node* picture = Child(card, "Picture", {-230, 10}, {150, 150});
  Circle(picture, kPanelLight).raycastTarget = false;
  auto& king = Box(Child(picture, "King", {0, 4}, {110, 110}), kInk);
  king.shape = art::PieceBody(PieceType::King);
  king.preserveAspect = true;
  king.raycastTarget = false;
  Node* name = Child(card, "Name", {70, 60}, {420, 70});
  BoundLabel(name, 44, kInk, true).style.hAlign = text::HAlign::Left;
  name->GetComponent<ui::Text>()->style.naturalAlign = true;
  name->AddComponent<ShowPlayerName>();
  Node* level = Child(card, "Level", {-170, -60}, {70, 70});
  Circle(level, kGold).raycastTarget = false;
  Node* levelText = Child(level, "Text", {0, 0}, {60, 50});
  BoundLabel(levelText, 34, kGoldInk, true);
  levelText->AddComponent<ShowPlayerLevel>();
  Node* xpTrack = Child(card, "Xp", {70, -10}, {420, 24});
  Box(xpTrack, kPanelLight, 12.0f).raycastTarget = false;
  Node* xpFill = Fill(xpTrack, "Fill");
  auto& xp = Box(xpFill, kGold, 12.0f);
  xp.fillMethod = gfx::FillMethod::Horizontal;
  xp.raycastTarget = false;
  xpFill->AddComponent<XpToNextLevel>();
  Node* rankIcon = Child(card, "RankIcon", {-110, -65}, {56, 56});
  auto& emblem = Box(rankIcon, kInk);
  emblem.preserveAspect = true;
  emblem.raycastTarget = false;
  rankIcon->AddComponent<ShowRankIcon>();
  rankIcon->AddComponent<UseRankColor>();
  Node* rankName = Child(card, "RankName", {40, -65}, {220, 50});
  BoundLabel(rankName, 32, kInk, true);
  rankName->AddComponent<ShowPlayerRankName>();
  rankName->AddComponent<UseRankColor>();
  Node* rating = Child(card, "Rating", {220, -65}, {140, 50});
  BoundLabel(rating, 32, kDim, true);
  rating->AddComponent<ShowPlayerRating>();

  // The rank bar, and the ladder of every rank behind it.
  Node* rank = Child(screen, "RankPanel", {0, 30}, {640, 290});
  Box(rank, kPanel, 28.0f).raycastTarget = false;
  BuildRankBar(b, rank, {0, 20});
  PopupRankController* ladder = b.scene.FindObjectOfType<PopupRankController>(true);
  TextButton(rank, "Ranks", {0, -110}, {300, 70}, kPanelLight, "txt_profile_ranks", kInk, [ladder] {
    if (!ladder) return;
    ladder->SetCurrentRank();
    if (PopupController* popup = ladder->_popup.Get()) popup->Open();
  });

  // The rating history.
  Node* history = Child(screen, "History", {0, -270}, {640, 290});
  Box(history, kPanel, 28.0f).raycastTarget = false;
  auto& historyController = history->AddComponent<RatingHistoryController>();
  Label(Child(history, "Title", {0, 112}, {560, 50}), "txt_profile_history", 32, kGold, true);
  Node* chartNode = Child(history, "Chart", {40, -25}, {500, 190});
  auto& chart = chartNode->AddComponent<ui::LineChart>();
  chart.lineColor = kGold;
  historyController._series = &chart;
  historyController._axis = chartNode;
  historyController._axisHigh = &Label(Child(history, "High", {-258, 65}, {90, 36}), "", 24, kDim);
  historyController._axisLow = &Label(Child(history, "Low", {-258, -115}, {90, 36}), "", 24, kDim);

  // The account: offline, the player plays as a guest on this device.
  Node* account = Child(screen, "Account", {0, -505}, {640, 140});
  Box(account, kPanel, 28.0f).raycastTarget = false;
  Label(Child(account, "Text", {0, 0}, {580, 110}), "txt_profile_guest", 28, kInk).style.wrap =
      true;

  // Kept for the list of recent matches (with their replays) the profile will show.
  Child(screen, "MatchHistory", {0, -505}, {640, 140}, false);
}

}  // namespace tavlo
