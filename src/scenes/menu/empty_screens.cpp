// The screens whose content comes later (army, shop). Each exists with its clips, so every
// navigation is whole.
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "menus/menu_flow_controller.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

}  // namespace

void BuildEmptyScreens(MenuBuild& b) {
  NewScreen(b, SubMenu::Army, "Army");
  NewScreen(b, SubMenu::Shop, "Shop");
}

}  // namespace tavlo
