// The popups of the menu scene: the error popup (the online layer's are with its screens).
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "menus/android_back_button.h"
#include "menus/error_popup_controller.h"
#include "menus/menu_flow_controller.h"
#include "menus/popup_controller.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

// A popup: a full-screen catcher (nothing under an open popup takes a tap) and its panel.
PopupController& NewPopup(MenuBuild& b, const char* name, Node*& panel, Vec2 size) {
  Node* root = Fill(b.popups, name);
  // The catcher is a child: the popup's fade sets the alpha of whatever draws on its root,
  // and would turn a clear box there into a black screen over the blur.
  Box(Fill(root, "Catcher"), Color::Clear());
  panel = Child(root, "Panel", {0, 0}, size);
  Box(panel, kPanel, 32.0f);
  auto& popup = root->AddComponent<PopupController>();
  popup.animation = &PopupRoot(root);
  return popup;
}

}  // namespace

void BuildPopups(MenuBuild& b) {
  MenuFlowController* nav = &b.nav;
  {
    Node* panel = nullptr;
    PopupController& popup = NewPopup(b, "ErrorPopup", panel, {600, 440});
    IconPicture(panel, art::Icon::Close, {0, 140}, 80, {1, 0.55f, 0.45f, 1});
    auto& error = panel->AddComponent<ErrorPopupController>();
    Node* text = Child(panel, "Text", {0, 20}, {540, 140});
    error.text = &Label(text, "", 32, kInk);
    error.text->style.wrap = true;
    error._popupController = &popup;
    PopupController* p = &popup;
    auto& ok = TextButton(panel, "Close", {-140, -150}, {240, 90}, kPanelLight, "txt_ok", kInk,
                          [p] { p->Close(); });
    ok.node().AddComponent<AndroidBackButton>();
    auto& shop = TextButton(panel, "Shop", {140, -150}, {240, 90}, kGold, "txt_go_to_shop",
                            kGoldInk, [p, nav] {
                              p->Close();
                              nav->GoToSubMenu(SubMenu::Shop, true);
                            });
    error._shopButton = &shop.node();
    b.nav._errorPopup = &error;
  }
}

}  // namespace tavlo
