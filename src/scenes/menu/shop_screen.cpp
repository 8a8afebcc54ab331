// The shop screen with its offer tiles, the purchase dialog, and the floating label that
// shows a change of the pawn balance under the top bar's count.
#include <memory>

#include "content/art/piece_art.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "menus/android_back_button.h"
#include "menus/currency_controller.h"
#include "menus/popup_controller.h"
#include "menus/quick_purchase_controller.h"
#include "menus/shop_controller.h"
#include "menus/shop_offer_views.h"
#include "menus/skin_set_preview.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

// Also sets the width of the video tile and, with a gap of 16, the step between offers.
constexpr Vec2 kTileSize{640, 150};

// Touches pass through these labels, so a tap on a name or a price still reaches the button of the
// tile around it.
ui::Text& LeftLabel(Node* node, const std::string& key, float size, Color color,
                    bool bold = false) {
  auto& t = Label(node, key, size, color, bold);
  t.style.hAlign = text::HAlign::Left;
  t.style.naturalAlign = true;
  t.raycastTarget = false;
  return t;
}

art::PieceGraphic& PieceAt(Node* parent, const char* name, PieceType type, Vec2 at, float size) {
  Node* n = Child(parent, name, at, {size, size});
  auto& g = n->AddComponent<art::PieceGraphic>();
  g.type = type;
  g.raycastTarget = false;
  return g;
}

// Two armies of a set: a king of the home skin and, half behind it, a queen of the away.
SkinSetPreview& Preview(Node* parent, const char* name, Vec2 at, float size, bool pair) {
  Node* n = Child(parent, name, at, {size, size});
  auto& preview = n->AddComponent<SkinSetPreview>();
  if (pair) {
    // The queen is added first so that the king, added after her, is drawn over her. For a size of
    // 120 both pieces are 102 wide and stand 26.4 to either side of the centre.
    preview.away = &PieceAt(n, "Away", PieceType::Queen, {size * 0.22f, 0}, size * 0.85f);
    preview.home = &PieceAt(n, "Home", PieceType::King, {-size * 0.22f, 0}, size * 0.85f);
  } else {
    // A single preview sets only home, and whoever recolours it later has just that one piece to
    // deal with.
    preview.home = &PieceAt(n, "Piece", PieceType::King, {0, 0}, size);
  }
  return preview;
}

// A tile's frame: its face, its name, its price and the buy pill; a tap anywhere on it
// opens the purchase dialog.
Node* Tile(Node* parent, const char* name, ui::Text*& nameText, ui::Text*& priceText) {
  Node* tile = Child(parent, name, {0, 0}, kTileSize);
  auto& face = Box(tile, kPanelLight, 26.0f);
  face.gradient = ui::Picture::Gradient::Horizontal;
  face.color2 = kPanel;
  // The name and the price start empty and go back to the caller through the reference parameters,
  // so that the caller can hand them to the view that fills them.
  nameText = &LeftLabel(Child(tile, "Name", {-10, 28}, {340, 56}), "", 34, kInk, true);
  IconPicture(tile, art::Icon::Coin, {-160, -32}, 40, kGold);
  priceText = &LeftLabel(Child(tile, "Price", {-40, -32}, {180, 50}), "", 32, kGold, true);
  Node* pill = Child(tile, "Buy", {220, 0}, {150, 70});
  // The pill only looks like a button. It takes no touches, and the tap falls to the Button that
  // the caller puts on the whole tile.
  Box(pill, kGold, 35.0f).raycastTarget = false;
  Label(Fill(pill, "Label"), "txt_buy", 30, kGoldInk, true).raycastTarget = false;
  return tile;
}

// A template builder: it runs each time a tile is made from "ShopCrownOffer" and wires the view's
// fields before it returns the node.
Node* CrownOffer(Scene&, Node* parent) {
  ui::Text *name = nullptr, *price = nullptr;
  Node* tile = Tile(parent, "CrownOffer", name, price);
  auto& view = tile->AddComponent<ShopItemCrownView>();
  view._name = name;
  view._price = price;
  Node* icon = Child(tile, "Icon", {-245, 0}, {110, 84});
  auto& pic = icon->AddComponent<ui::Picture>();
  pic.color = kGold;
  pic.preserveAspect = true;
  pic.shapeOutlinePixels = 1;
  pic.raycastTarget = false;
  view._icon = &pic;
  ShopItemCrownView* v = &view;
  tile->AddComponent<ui::Button>().OnClick.Add(view, [v] { v->OnClick(); });
  return tile;
}

// Builds the tile for a skin set, by the same steps as CrownOffer but with piece previews in place
// of the icon.
Node* SkinSetOffer(Scene&, Node* parent) {
  ui::Text *name = nullptr, *price = nullptr;
  Node* tile = Tile(parent, "SkinSetOffer", name, price);
  auto& view = tile->AddComponent<ShopSkinSetView>();
  view._name = name;
  view._price = price;
  // The pair and the two single pieces share one corner of the tile: the pair is centred at -245,
  // the singles at -275 and -205.
  view._icon = &Preview(tile, "Icon", {-245, 0}, 120, true);
  view._iconHome = &Preview(tile, "IconHome", {-275, 0}, 90, false);
  view._iconAway = &Preview(tile, "IconAway", {-205, 0}, 90, false);
  ShopSkinSetView* v = &view;
  tile->AddComponent<ui::Button>().OnClick.Add(view, [v] { v->OnClick(); });
  return tile;
}

// One function makes both directions. Going in, the node's opacity rises from 0 to 1 while its
// panel grows from 0.88 with a slight overshoot; going out, the opacity falls and the panel
// shrinks only to 0.92. The empty path is the node with the Animation, and the scaled child must
// be named "Panel".
std::shared_ptr<AnimationClip> Fade(const char* name, float length, bool in) {
  auto clip = std::make_shared<AnimationClip>(name, length);
  clip->Alpha("", {{0.0f, in ? 0.0f : 1.0f, in ? Ease::OutCubic : Ease::InCubic},
                   {length, in ? 1.0f : 0.0f}});
  clip->Scale("Panel", {{0.0f, in ? Vec3{0.88f, 0.88f, 1} : Vec3{1, 1, 1},
                         in ? Ease::OutBack : Ease::InCubic},
                        {length, in ? Vec3{1, 1, 1} : Vec3{0.92f, 0.92f, 1}}});
  return clip;
}

// Puts a group on the node and a GroupFade that points at it. The dialog root and the floating
// label both need this, as their clips have an opacity track on the node itself and their children
// have to fade along with it.
void Fades(Node* node) {
  auto& group = node->AddComponent<ui::TapBlockingGroup>();
  group.blocksTaps = false;
  node->AddComponent<GroupFade>().group = &group;
}

// Builds the label for one change of the balance. Gain and loss differ only in node name and
// colour, and the text is left empty for whoever creates the label.
Node* FloatingLabelTemplate(Node* parent, const char* name, Color color) {
  Node* label = Child(parent, name, {0, 0}, {200, 60});
  Fades(label);
  auto& text = Label(label, "", 40, color, true);
  text.raycastTarget = false;
  auto& anim = label->AddComponent<Animation>();
  anim.useUnscaledTime = true;
  auto clip = std::make_shared<AnimationClip>("CurrencyFloat", 1.2f);
  // The label sinks by 90 over its 1.2 of life. It stays fully opaque until 0.7, so the number can
  // be read, and fades out in the remaining 0.5.
  clip->Position("", {{0.0f, {0, 0, 0}, Ease::OutCubic}, {1.2f, {0, -90, 0}}});
  clip->Alpha("", {{0.0f, 1.0f}, {0.7f, 1.0f, Ease::InCubic}, {1.2f, 0.0f}});
  anim.AddClip(clip);
  return label;
}

}  // namespace

void BuildShopScreen(MenuBuild& b) {
  // Both tile builders must be registered before anything asks for these names.
  b.scene.templates().Register("ShopCrownOffer", CrownOffer);
  b.scene.templates().Register("ShopSkinSetOffer", SkinSetOffer);
  Node* screen = NewScreen(b, SubMenu::Shop, "Shop");
  auto& shop = screen->AddComponent<ShopController>();
  ShopController* s = &shop;

  // The one tab: the offers for pawns.
  Node* tab = Child(screen, "OffersTab", {60, 455}, {360, 70});
  // The tab takes the controller's own colour for a selected tab, so it looks selected from the
  // start.
  auto& tabPic = Box(tab, shop._selectedTab, 35.0f);
  Label(Fill(tab, "Label"), "txt_shop_offers", 32, kGoldInk, true).raycastTarget = false;
  tab->AddComponent<ui::Button>().OnClick.Add(shop, [s] { s->ShowItem(); });
  shop._itemButton = &tabPic;

  Node* offers = Child(screen, "Offers", {0, -110}, {720, 1000});
  shop._itemTab = offers;
  auto& tabAnim = offers->AddComponent<Animation>();
  tabAnim.useUnscaledTime = true;
  auto tabIn = std::make_shared<AnimationClip>("ShopTabIn", 0.25f);
  // The track ends at -60, the height at which the list is placed further down. Change both
  // together, or the list will rest in a different place once the clip has played.
  tabIn->Position("List", {{0.0f, {0, -40, 0}, Ease::OutCubic}, {0.25f, {0, -60, 0}}});
  tabAnim.AddClip(tabIn);
  shop._itemTabAnimation = &tabAnim;

  // The rewarded video, above the list: shown available, though no advert can play here.
  Node* video = Child(offers, "Video", {0, 440}, {kTileSize.x, 100});
  Box(video, {0.36f, 0.62f, 0.95f, 0.25f}, 26.0f);
  IconPicture(video, art::Icon::Play, {-260, 0}, 56, kBlue);
  LeftLabel(Child(video, "Label", {20, 0}, {480, 60}), "txt_shop_video", 30, kInk, true);
  auto& videoOffer = video->AddComponent<ShopVideoIAP>();
  ShopVideoIAP* vo = &videoOffer;
  video->AddComponent<ui::Button>().OnClick.Add(videoOffer, [vo] { vo->OnClick(); });

  // The list scrolls under the video tile.
  Node* list = Child(offers, "List", {0, -60}, {700, 880});
  auto& scroll = list->AddComponent<ui::ScrollView>();
  Node* content = list->AddChild("Content");
  // Anchor and pivot both sit at the top centre, so the content grows downwards from the top edge
  // as its height is raised from 0.
  content->rect.anchorMin = content->rect.anchorMax = {0.5f, 1.0f};
  content->rect.pivot = {0.5f, 1.0f};
  content->rect.size = {700, 0};
  scroll.content = content;
  shop._itemRoot = content;
  // The distance from one tile to the next: 150 + 16 = 166.
  shop._tileStep = kTileSize.y + 16.0f;
  Node* empty = Child(offers, "Empty", {0, 200}, {600, 120}, false);
  Label(empty, "txt_shop_all_owned", 32, kDim).style.wrap = true;
  shop._emptyText = empty;
}

// The controller sits on the outer holder and the animated popup on the child "Dialog", so
// switching the dialog off leaves the controller's own node active.
void BuildPurchasePopup(MenuBuild& b) {
  Node* holder = Fill(b.popups, "QuickPurchase");
  auto& dialog = holder->AddComponent<QuickPurchaseController>();
  Node* root = Fill(holder, "Dialog");
  // Invisible but as large as the popup layer, it catches presses beside the panel before they
  // reach the menu behind.
  Box(root, Color::Clear());
  Fades(root);
  auto& anim = root->AddComponent<Animation>();
  anim.useUnscaledTime = true;
  anim.AddClip(Fade("QuickPurchaseIn", 0.22f, true));
  anim.AddClip(Fade("QuickPurchaseOut", 0.16f, false));
  auto& popup = root->AddComponent<PopupController>();
  popup.animation = &anim;
  // The popup plays its clips by the names the dialog holds, while the clips above are added under
  // literal names. The two must agree for the popup to find them.
  popup.animIn = dialog.animIn;
  popup.animOut = dialog.animOut;
  // The back key is left to the cancel button, which carries an AndroidBackButton, so leaving that
  // way also runs Confirm(false) and does not merely close the popup.
  popup.closeOnBackKey = false;
  dialog._popup = &popup;

  Node* panel = Child(root, "Panel", {0, 0}, {620, 780});
  Box(panel, kPanel, 32.0f);
  // Everything about the offer hangs under this node, while the buttons and the spinner belong to
  // the panel. Hiding the item therefore leaves the buttons in place.
  Node* item = Fill(panel, "Item");
  dialog._itemRoot = item;
  Node* icon = Child(item, "Icon", {0, 250}, {180, 140});
  auto& iconPic = icon->AddComponent<ui::Picture>();
  iconPic.color = kGold;
  iconPic.preserveAspect = true;
  iconPic.shapeOutlinePixels = 1;
  iconPic.raycastTarget = false;
  dialog._itemImage = &iconPic;
  // The set preview lies on the same spot as the plain icon, so only one of the two should be
  // visible at a time. The controller gets its node, not the component.
  dialog._skinSetImage = &Preview(item, "SkinSet", {0, 250}, 170, true).node();
  dialog._itemName = &Label(Child(item, "Name", {0, 130}, {560, 70}), "", 44, kGold, true);
  auto& description = Label(Child(item, "Description", {0, 30}, {540, 120}), "", 28, kInk);
  description.style.wrap = true;
  dialog._itemLongDescription = &description;
  Node* price = Child(item, "Price", {0, -80}, {300, 70});
  IconPicture(price, art::Icon::Coin, {-60, 0}, 54, kGold);
  dialog._priceVirtual = &Label(Child(price, "Value", {40, 0}, {160, 64}), "", 44, kGold, true);
  auto& error = Label(Child(item, "Error", {0, -160}, {560, 60}), "", 28, {1, 0.55f, 0.45f, 1});
  error.style.wrap = true;
  dialog._errorText = &error;

  QuickPurchaseController* d = &dialog;
  // Both buttons end in the same method: false gives up the purchase, true goes ahead.
  auto& cancel = TextButton(panel, "Cancel", {-150, -290}, {260, 96}, kPanelLight, "txt_cancel",
                            kInk, [d] { d->Confirm(false); });
  cancel.node().AddComponent<AndroidBackButton>();
  auto& confirm = TextButton(panel, "Confirm", {150, -290}, {260, 96}, kGold, "txt_buy", kGoldInk,
                             [d] { d->Confirm(true); });
  dialog._confirmButton = &confirm.node();
  // Sits exactly where the confirm button is, to take its place during a wait. Only 0.7 of the
  // ring is drawn, because a full circle would not show that it turns.
  Node* spinner = Child(panel, "Spinner", {150, -290}, {80, 80}, false);
  auto& ring = Circle(spinner, kGold);
  ring.outlineWidth = 10.0f;
  ring.fillMethod = gfx::FillMethod::Radial360;
  ring.fillAmount = 0.7f;
  ring.raycastTarget = false;
  dialog._spinner = spinner;

  // A change of the balance floats under the top bar's pawn count.
  Node* floats = Child(b.view, "CurrencyFloat", {255, 500}, {0, 0});
  // The node has no size and serves as a starting point: the float clip begins at offset 0, so
  // labels placed under it start here.
  auto& currency = floats->AddComponent<CurrencyController>();
  currency._animParent = floats;
  b.scene.templates().Register("CurrencyGainLabel", [](Scene&, Node* parent) {
    return FloatingLabelTemplate(parent, "Gain", kGreen);
  });
  b.scene.templates().Register("CurrencyLossLabel", [](Scene&, Node* parent) {
    return FloatingLabelTemplate(parent, "Loss", {1, 0.5f, 0.42f, 1});
  });
}

}  // namespace tavlo
