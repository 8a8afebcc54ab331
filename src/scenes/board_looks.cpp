#include "scenes/board_looks.h"

#include "content/art/piece_art.h"
#include "content/records.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "match/sides/move_input.h"
#include "match/pieces/piece_base.h"

namespace tavlo::looks {
namespace {

// The ghost shows the dragged piece's silhouette, translucent.
class GhostLook : public Component {
 public:
  Handle<art::PieceGraphic> graphic;

 protected:
  void LateUpdate() override {
    const GhostDrag* ghost = node().GetComponent<GhostDrag>();
    const PieceBase* piece = ghost ? ghost->Original() : nullptr;
    art::PieceGraphic* g = graphic.Get();
    if (!piece || !g) return;
    g->type = piece->Type();
    g->colors = piece->IsWhite() ? art::WhiteSkin() : art::BlackSkin();
    g->color = {1, 1, 1, 0.5f};
  }
};

}  // namespace

void DressGhost(Node& ghost) {
  Node* icon = ghost.Find("Icon");
  if (!icon) return;
  icon->rect.size = {90, 90};
  auto& g = icon->AddComponent<art::PieceGraphic>();
  g.raycastTarget = false;
  ghost.AddComponent<GhostLook>().graphic = &g;
}

void DressCommanderMarker(Node& cell) {
  Node* marker = cell.Find("CommanderOrder");
  if (!marker) return;
  marker->rect.size = {30, 30};
  auto& dot = marker->AddComponent<ui::Picture>();
  dot.form = ui::Picture::Form::Circle;
  dot.color = {1.0f, 0.8f, 0.2f, 1.0f};
  dot.raycastTarget = false;
}

void DressTrap(Node& trap) {
  auto mark = [](Node* n, Color c) {
    if (!n) return;
    n->rect.size = {70, 70};
    auto& ring = n->AddComponent<ui::Picture>();
    ring.form = ui::Picture::Form::Circle;
    ring.outlineWidth = 8.0f;
    ring.color = c;
    ring.raycastTarget = false;
  };
  mark(trap.Find("Active"), {0.85f, 0.3f, 0.15f, 0.85f});
  mark(trap.Find("Inactive"), {0.4f, 0.4f, 0.4f, 0.6f});
}

void DressStorm(Node& storm) {
  // Above the match screen: the storm darkens the interface too.
  auto& canvas = storm.AddComponent<ui::Canvas>();
  canvas.sortingOrder = 1;
  Node* view = storm.Find("StormView");
  if (!view) return;
  view->rect.size = {2000, 3000};  // beyond any screen's edge
  auto& dark = view->AddComponent<ui::Picture>();
  dark.color = {0.02f, 0.03f, 0.10f, 0.55f};
  dark.raycastTarget = false;
  if (Node* rain = view->Find("Rain")) {
    for (int i = 0; i < 24; ++i) {
      Node* streak = rain->AddChild("Streak");
      streak->localPosition = {static_cast<float>((i * 377) % 900 - 450),
                               static_cast<float>((i * 613) % 1600 - 800), 0};
      streak->rect.size = {3, 60};
      streak->localRotation = 15.0f;
      auto& line = streak->AddComponent<ui::Picture>();
      line.color = {0.7f, 0.8f, 1.0f, 0.35f};
      line.raycastTarget = false;
    }
  }
}

void DressSkillButton(Node& button) {
  auto& disc = button.AddComponent<ui::Picture>();
  disc.form = ui::Picture::Form::Circle;
  disc.color = {0.85f, 0.68f, 0.25f, 1.0f};
}

}  // namespace tavlo::looks
