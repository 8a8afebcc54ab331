// The army screen: the carousel of piece cards, the stat sliders, the king's crown browser
// and the skin controls; and the badge of unspent points on the menu's way to it.
#include <memory>

#include "content/art/piece_art.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "menus/army_controller.h"
#include "menus/army_crown_selection_view.h"
#include "menus/army_notification_unassigned_point.h"
#include "menus/army_piece_view.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

// Shared heights: the carousel and its two arrow buttons all use kCarouselY, so the arrows stay
// level with the cards, and the stat panel and the crown browser both use kPanelY, since one takes
// the other's place.
constexpr float kCarouselY = 215.0f;
constexpr float kPanelY = -220.0f;

struct CardInfo {
  PieceType type;
  const char* nameKey;
};
// The carousel's order: from the front line to the king.
constexpr CardInfo kCards[] = {
    {PieceType::Pawn, "txt_piece_pawn"},     {PieceType::Knight, "txt_piece_knight"},
    {PieceType::Bishop, "txt_piece_bishop"}, {PieceType::Tower, "txt_piece_tower"},
    {PieceType::Queen, "txt_piece_queen"},   {PieceType::King, "txt_piece_king"},
};

// The crown drops in from one and a half times its size and settles with a small overshoot, fully
// opaque after 0.15 of the 0.35 seconds. Both tracks find their target by the name "Crown" under
// the card that carries the Animation, so the child made in Card must keep that name.
std::shared_ptr<AnimationClip> CrownEquipClip() {
  auto clip = std::make_shared<AnimationClip>("CrownEquip", 0.35f);
  clip->Scale("Crown", {{0.0f, {1.5f, 1.5f, 1}, Ease::OutBack}, {0.35f, {1, 1, 1}}});
  clip->Alpha("Crown", {{0.0f, 0.0f}, {0.15f, 1.0f}});
  return clip;
}

// The position track writes whole local positions, not offsets, so the resting place `at` is built
// into every key. A node moved after this call would jump back to `at` when the shake plays.
std::shared_ptr<const AnimatorController> NoPointController(Vec3 at) {
  auto c = std::make_shared<AnimatorController>("no point");
  c->AddTrigger("NoPoint");
  c->AddState("Idle");
  auto shake = std::make_shared<AnimationClip>("NoPoint", 0.4f);
  std::vector<Key<Vec3>> keys;
  for (int i = 0; i <= 8; ++i) {
    // The swing changes side at each key and shrinks by an eighth of 14 units: 14, -12.25, 10.5
    // and so on to -1.75, then 0 at the ninth key. That key falls at 8 * 0.05 = 0.4 seconds, the
    // clip's length, so the node ends exactly at rest.
    const float dx = i == 8 ? 0.0f : (i % 2 ? -14.0f : 14.0f) * (1.0f - static_cast<float>(i) / 8);
    keys.push_back({0.05f * static_cast<float>(i), {at.x + dx, at.y, 0}});
  }
  shake->Position("", keys);
  c->AddState("NoPoint", shake);
  // Going from the state to itself lets another "NoPoint" trigger restart the shake while one is
  // still playing.
  c->AddAnyStateTransition("NoPoint").When("NoPoint").canTransitionToSelf = true;
  // Exit time 1 waits for the whole clip, so the node is back at `at` before Idle, which has no
  // clip of its own, takes over.
  c->AddTransition("NoPoint", "Idle").AtExitTime(1.0f);
  return c;
}

// A screen part that fades as a whole (a crown's details between two crowns).
void Fades(Node* node) {
  // The group is there for its alpha only, so it must not hold back taps. GroupFade is what lets a
  // clip's alpha track reach that alpha.
  auto& group = node->AddComponent<ui::TapBlockingGroup>();
  group.blocksTaps = false;
  node->AddComponent<GroupFade>().group = &group;
}

ui::Text& LeftLabel(Node* node, const std::string& key, float size, Color color,
                    bool bold = false) {
  auto& t = Label(node, key, size, color, bold);
  t.style.hAlign = text::HAlign::Left;
  t.style.naturalAlign = true;
  t.raycastTarget = false;
  return t;
}

// Builds one card and hands its parts to its ArmyPieceView. Only the king's card gets a crown
// picture and an equip animation; on the other five `_item` and `_equipAnimation` are not set
// here. Face, piece and crown all opt out of raycasts, so a swipe that starts on a card reaches
// the carousel behind it.
ArmyPieceView& Card(Node* parent, const CardInfo& info) {
  Node* card = Child(parent, "Card", {0, 0}, {230, 290});
  auto& face = Box(card, kPanelLight, 30.0f);
  face.gradient = ui::Picture::Gradient::Vertical;
  face.color2 = kPanel;
  face.raycastTarget = false;
  auto& view = card->AddComponent<ArmyPieceView>();
  view._type = info.type;
  view.Name = info.nameKey;
  Node* piece = Child(card, "Piece", {0, -10}, {190, 190});
  auto& g = piece->AddComponent<art::PieceGraphic>();
  g.type = info.type;
  g.raycastTarget = false;
  view._image = &g;
  if (info.type == PieceType::King) {
    Node* crown = Child(card, "Crown", {0, 108}, {96, 64});
    auto& c = crown->AddComponent<ui::Picture>();
    c.color = kGold;
    c.preserveAspect = true;
    c.shapeOutlinePixels = 1;
    c.raycastTarget = false;
    view._item = &c;
    Fades(crown);
    auto& anim = card->AddComponent<Animation>();
    anim.useUnscaledTime = true;
    anim.AddClip(CrownEquipClip());
    view._equipAnimation = &anim;
  }
  return view;
}

// A round button showing a sign: the same in every language.
void SignButton(Node* parent, const char* name, Vec2 at, Color color, const char* sign, Color ink,
                std::function<void()> onClick) {
  // The disc takes the tap and the sign on it does not. The sign goes through Label's text lookup
  // like any key and, being plain text, shows as it is.
  Node* b = Child(parent, name, at, {70, 70});
  Circle(b, color);
  Label(Child(b, "Sign", {0, 3}, {60, 60}), sign, 48, ink, true).raycastTarget = false;
  b->AddComponent<ui::Button>().OnClick.Add(std::move(onClick));
}

// Plain pointers to components that the row's nodes own: they hold only as long as those nodes do,
// and BuildArmyScreen copies them into the controller at once.
struct StatRow {
  ui::Slider* slider;
  ui::Text* value;
};

// The parts are placed by hand to sit side by side around the row's centre: the label ends at
// -150, minus spans -145 to -75, the track -60 to 140, plus 155 to 225, and the value starts at
// 227. Widening one part means moving its neighbours.
StatRow Row(Node* panel, const char* name, float y, const char* key, std::function<void()> minus,
            std::function<void()> plus) {
  Node* row = Child(panel, name, {0, y}, {620, 90});
  LeftLabel(Child(row, "Label", {-225, 0}, {150, 70}), key, 30, kInk, true);
  SignButton(row, "Minus", {-110, 0}, kPanelLight, "\xE2\x88\x92", kInk, std::move(minus));
  Node* track = Child(row, "Slider", {40, 0}, {200, 34});
  Box(track, {0, 0, 0, 0.35f}, 17.0f);
  Node* fill = Fill(track, "Fill");
  // The radius is half the track's height of 34, as on the track itself, so both have fully round
  // ends. Fill and handle ignore raycasts, which leaves a drag to the track, the node that carries
  // the Slider.
  auto& fillPic = Box(fill, kGold, 17.0f);
  fillPic.raycastTarget = false;
  Node* handle = Child(track, "Handle", {0, 0}, {46, 46});
  Circle(handle, kInk).raycastTarget = false;
  auto& slider = track->AddComponent<ui::Slider>();
  slider.fill = &fillPic;
  slider.handle = handle;
  slider.wholeNumbers = true;
  SignButton(row, "Plus", {190, 0}, kGold, "+", kGoldInk, std::move(plus));
  Node* value = Child(row, "Value", {272, 0}, {90, 60});
  auto& text = Label(value, "", 28, kDim, true);
  text.raycastTarget = false;
  return {&slider, &text};
}

// One half of the change between two crowns. The old content slides from 0 to -24 while fading
// out, the new one from 24 to 0 while fading in, so both move the same way. The positions are
// absolute and suit "Content" because it rests at 0.
std::shared_ptr<AnimationClip> ItemFade(const char* name, bool in) {
  auto clip = std::make_shared<AnimationClip>(name, 0.15f);
  clip->Alpha("Content", {{0.0f, in ? 0.0f : 1.0f}, {0.15f, in ? 1.0f : 0.0f}});
  clip->Position("Content", {{0.0f, {in ? 24.0f : 0.0f, 0, 0}, in ? Ease::OutCubic : Ease::InCubic},
                             {0.15f, {in ? 0.0f : -24.0f, 0, 0}}});
  return clip;
}

// Everything that changes with the crown sits under "Content", which the two clips fade and slide.
// The arrows are children of the panel instead, so they stay still and fully visible during the
// change.
ArmyCrownSelectionView& CrownBrowser(Node* panel) {
  auto& browser = panel->AddComponent<ArmyCrownSelectionView>();
  Node* content = Fill(panel, "Content");
  Fades(content);
  auto& anim = panel->AddComponent<Animation>();
  anim.useUnscaledTime = true;
  anim.AddClip(ItemFade("ItemViewOut", false));
  anim.AddClip(ItemFade("ItemViewIn", true));
  browser._animation = &anim;
  Node* icon = Child(content, "Icon", {-190, 70}, {130, 100});
  auto& iconPic = icon->AddComponent<ui::Picture>();
  iconPic.color = kGold;
  iconPic.preserveAspect = true;
  iconPic.shapeOutlinePixels = 1;
  iconPic.raycastTarget = false;
  browser._itemImage = &iconPic;
  browser._itemTitle =
      &LeftLabel(Child(content, "Title", {60, 105}, {330, 56}), "", 36, kGold, true);
  browser._kingName = &LeftLabel(Child(content, "KingName", {60, 60}, {330, 44}), "", 26, kInk);
  browser._shortDescription =
      &LeftLabel(Child(content, "Short", {60, 18}, {330, 44}), "", 24, kDim);
  auto& longText = Label(Child(content, "Long", {0, -50}, {540, 80}), "", 24, kInk);
  longText.style.wrap = true;
  longText.raycastTarget = false;
  browser._longDescription = &longText;
  ArmyCrownSelectionView* view = &browser;
  // TextButton takes the icon by pointer but reads it only during the call, so a local is enough.
  const art::Icon coin = art::Icon::Coin;
  auto& buy = TextButton(
      content, "Buy", {0, -125}, {320, 80}, kGold, "txt_buy", kGoldInk, [view] { view->OnClick(); },
      &coin);
  // The buy button and the "Equipped" plate below are centred on the same spot, so the view gets a
  // root for each to show one in place of the other.
  browser._buyItemRoot = &buy.node();
  auto& price = Label(Child(&buy.node(), "Price", {110, 0}, {90, 60}), "", 30, kGoldInk, true);
  price.raycastTarget = false;
  browser._buyPrice = &price;
  Node* equipped = Child(content, "Equipped", {0, -125}, {320, 70});
  Box(equipped, {0.30f, 0.68f, 0.42f, 0.25f}, 35.0f).raycastTarget = false;
  IconPicture(equipped, art::Icon::Check, {-120, 0}, 40, kGreen);
  Label(Child(equipped, "Label", {20, 0}, {240, 60}), "txt_army_equipped", 30, kGreen, true)
      .raycastTarget = false;
  browser._equipItemRoot = equipped;
  IconButton(panel, "Previous", {-285, 70}, 64, kPanelLight, art::Icon::Back, kInk,
             [view] { view->OnClickPrevious(); });
  // The same Back arrow as "Previous", turned to point the other way by the negative x scale.
  IconButton(panel, "Next", {285, 70}, 64, kPanelLight, art::Icon::Back, kInk,
             [view] { view->OnClickNext(); })
      .node()
      .localScale = {-1, 1, 1};
  return browser;
}

}  // namespace

// The notice component sits on an empty holder and not on the badge, so hiding the badge does not
// switch off the component that has to show it again. The count stays empty until that component
// writes it.
void AddUnspentPointBadge(Node* parent, Vec2 at) {
  Node* holder = Child(parent, "PointBadge", at, {0, 0});
  auto& notice = holder->AddComponent<ArmyNotificationUnAssignedPoint>();
  Node* badge = Child(holder, "Badge", {0, 0}, {46, 46});
  Circle(badge, {0.90f, 0.30f, 0.25f, 1}).raycastTarget = false;
  auto& text = Label(Fill(badge, "Count"), "", 26, kInk, true);
  text.raycastTarget = false;
  notice._badge = badge;
  notice._text = &text;
}

// Builds the node tree and fills the controller's fields with the parts it works on. The button
// callbacks keep a plain pointer to the controller, which lives on the screen's root above all of
// those buttons.
void BuildArmyScreen(MenuBuild& b) {
  Node* screen = NewScreen(b, SubMenu::Army, "Army");
  auto& army = screen->AddComponent<ArmyController>();
  ArmyController* a = &army;

  // The points left to spend, or the word that there are none.
  Node* points = Child(screen, "Points", {50, 455}, {560, 70});
  // "Available" and "None" fill the same place, and neither is hidden here: the controller
  // receives both roots to choose between.
  Node* pointsOn = Fill(points, "Available");
  Box(pointsOn, kPanel, 35.0f).raycastTarget = false;
  LeftLabel(Child(pointsOn, "Label", {-60, 0}, {400, 60}), "txt_army_points", 30, kInk, true);
  Node* count = Child(pointsOn, "Count", {220, 0}, {90, 56});
  Circle(count, kGold).raycastTarget = false;
  army._availablePoint = &Label(Fill(count, "Text"), "", 32, kGoldInk, true);
  army._pointAvailable = pointsOn;
  Node* pointsOff = Fill(points, "None");
  Box(pointsOff, kPanel, 35.0f).raycastTarget = false;
  Label(Child(pointsOff, "Label", {0, 0}, {520, 60}), "txt_army_no_points", 26, kDim)
      .raycastTarget = false;
  army._noPointAvailable = pointsOff;
  auto& shake = points->AddComponent<Animator>();
  // Must come after Child has placed the node, since the shake is built around its position: here
  // x starts at 50 + 14 = 64 and ends at 50.
  shake.controller = NoPointController(points->localPosition);
  shake.useUnscaledTime = true;
  army._noPointAnimator = &shake;

  // The carousel: a swipe anywhere across it turns it.
  Node* carousel = Child(screen, "Carousel", {0, kCarouselY}, {720, 320});
  // An invisible box gives the pointer something to hit across the carousel's whole area; the
  // cards themselves ignore raycasts.
  Box(carousel, Color::Clear());
  auto& swipe = carousel->AddComponent<ui::PointerEvents>();
  swipe.Dragged.Add(army, [a](ui::PointerData& d) { a->OnDrag(d); });
  // The five stops from left to right, each with the controller field that receives its node. The
  // carousel reaches 360 to either side, so a 230 wide card at 640 starts at 525 and lies wholly
  // outside it.
  const struct {
    const char* name;
    float x;
    Handle<Node>* field;
  } slots[] = {{"FarOut", -640, &army._farOutNode},
               {"Out", -265, &army._outNode},
               {"Center", 0, &army._centerNode},
               {"In", 265, &army._inNode},
               {"FarIn", 640, &army._farInNode}};
  for (const auto& slot : slots) *slot.field = Child(carousel, slot.name, {slot.x, 0}, {0, 0});
  for (const CardInfo& info : kCards) {
    ArmyPieceView& card = Card(carousel, info);
    // Each card starts parked at the far right stop, out of the carousel. The list keeps the order
    // of kCards.
    card.node().localPosition = {640, 0, 0};
    army._armyViews.push_back(&card);
  }
  IconButton(screen, "Previous", {-310, kCarouselY}, 76, kPanelLight, art::Icon::Back, kInk,
             [a] { a->CallGoToPrevPosition(); });
  IconButton(screen, "Next", {310, kCarouselY}, 76, kPanelLight, art::Icon::Back, kInk,
             [a] { a->CallGoToNextPosition(); })
      .node()
      .localScale = {-1, 1, 1};
  army._currentPieceName =
      &Label(Child(screen, "PieceName", {0, 25}, {560, 64}), "", 46, kInk, true);
  army._currentPieceLevel = &Label(Child(screen, "PieceLevel", {0, -25}, {400, 44}), "", 28, kDim);

  // The stat panel of every kind but the king.
  Node* stats = Child(screen, "Stats", {0, kPanelY}, {660, 280});
  Box(stats, kPanel, 30.0f);
  const StatRow speed = Row(
      stats, "Speed", 60, "txt_army_speed", [a] { a->OnSpeedMinusClick(); },
      [a] { a->OnSpeedPlusClick(); });
  const StatRow cooldown = Row(
      stats, "Cooldown", -60, "txt_army_cooldown", [a] { a->OnCooldownMinusClick(); },
      [a] { a->OnCooldownPlusClick(); });
  army._speedSlider = speed.slider;
  army._speedValue = speed.value;
  army._cooldownSlider = cooldown.slider;
  army._cooldownValue = cooldown.value;
  speed.slider->OnValueChanged.Add(army, [a](float v) { a->OnSpeedValueChange(v); });
  cooldown.slider->OnValueChanged.Add(army, [a](float v) { a->OnCooldownValueChange(v); });
  army._statsView = stats;

  // The king's crown browser in its place.
  Node* items = Child(screen, "Crowns", {0, kPanelY}, {660, 330});
  Box(items, kPanel, 30.0f);
  army._crownView = &CrownBrowser(items);
  // Hidden only after it is fully built, so the screen starts with the stat panel in this spot.
  items->SetActive(false);
  army._itemView = items;

  // The skin set: the next owned one, and its home or away look.
  Node* skins = Child(screen, "Skins", {0, -480}, {660, 180});
  auto& next = TextButton(skins, "NextSkin", {-150, 20}, {330, 90}, kInk, "txt_army_next_skin",
                          kGoldInk, [a] { a->SelectNextSkin(); });
  // TextButton draws its background as a Picture on the button's own node, and that is the one
  // found here.
  army._skinBtnImage = next.node().GetComponent<ui::Picture>();
  TextButton(skins, "HomeAway", {185, 20}, {270, 90}, kPanelLight, "txt_army_home_away", kInk,
             [a] { a->ToggleSkinMode(); });
  army._skinSetName = &Label(Child(skins, "SetName", {0, -60}, {600, 50}), "", 28, kDim);

  // Without a sound bank in the scene the two sounds are left unset and the screen is complete
  // otherwise.
  if (const SoundBank* bank = b.scene.Service<SoundBank>()) {
    army._onAddPoint = bank->Get(sounds::kAddPoint);
    army._onRemovePoint = bank->Get(sounds::kRemovePoint);
  }
}

}  // namespace tavlo
