#include "scenes/board_looks.h"

#include "content/art/board_art.h"
#include "content/art/piece_art.h"
#include "content/records.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "match/board_cell.h"
#include "match/move_input.h"
#include "match/piece_base.h"

namespace tavlo::looks {
namespace {

// A cell's highlight: the tint the cell asks for, at half strength over the board.
class CellHighlight : public ui::Picture {
 public:
  void SetColor(Color c) override { color = {c.r, c.g, c.b, c.a * 0.5f}; }
};

// Keeps a piece's silhouette on its current kind (a promotion) and its cooldown ring on
// the remaining cooldown.
class PieceLook : public Component {
 public:
  Handle<art::PieceGraphic> graphic;
  Handle<ui::Picture> ring;

 protected:
  void LateUpdate() override {
    const PieceBase* piece = node().GetComponent<PieceBase>();
    if (!piece) return;
    if (art::PieceGraphic* g = graphic.Get()) {
      g->type = piece->Type();
      g->color = piece->IsSelected() ? Color{1.0f, 1.0f, 0.75f, 1.0f} : Color::White();
    }
    if (ui::Picture* r = ring.Get()) r->fillAmount = 1.0f - piece->TimerFill();
  }
};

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

void DressBoard(Node& background) {
  auto& board = background.AddComponent<art::BoardGraphic>();
  board.raycastTarget = false;
  // The frame lies around the cells: the drawn grid matches the board's 800 units.
  const float side = 800.0f / (1.0f - 2.0f * board.frameShare);
  background.rect.size = {side, side};
}

void DressCell(Node& cell) {
  auto& tint = cell.AddComponent<CellHighlight>();
  tint.raycastTarget = false;
  tint.color = {1, 1, 1, 0};
  if (BoardCell* c = cell.GetComponent<BoardCell>()) {
    c->_unselectedColor = {1, 1, 1, 0};
    c->_image = &tint;
  }
  if (Node* marker = cell.Find("CommanderOrder")) {
    marker->rect.size = {30, 30};
    auto& dot = marker->AddComponent<ui::Picture>();
    dot.form = ui::Picture::Form::Circle;
    dot.color = {1.0f, 0.8f, 0.2f, 1.0f};
    dot.raycastTarget = false;
  }
}

void DressPiece(Node& piece, bool white, PieceType type) {
  Node* icon = piece.Find("Icon");
  if (!icon) icon = piece.AddChild("Icon");
  icon->rect.size = {80, 80};
  auto& g = icon->AddComponent<art::PieceGraphic>();
  g.type = type;
  g.colors = white ? art::WhiteSkin() : art::BlackSkin();
  g.raycastTarget = false;
  auto& look = piece.AddComponent<PieceLook>();
  look.graphic = &g;
  if (Node* cooldown = piece.Find("Cooldown")) {
    cooldown->rect.size = {96, 96};
    auto& ring = cooldown->AddComponent<ui::Picture>();
    ring.form = ui::Picture::Form::Circle;
    ring.outlineWidth = 6.0f;
    ring.fillMethod = gfx::FillMethod::Radial360;
    ring.color = {0.95f, 0.35f, 0.25f, 0.9f};
    ring.raycastTarget = false;
    look.ring = &ring;
  }
}

void DressGhost(Node& ghost) {
  Node* icon = ghost.Find("Icon");
  if (!icon) return;
  icon->rect.size = {90, 90};
  auto& g = icon->AddComponent<art::PieceGraphic>();
  g.raycastTarget = false;
  ghost.AddComponent<GhostLook>().graphic = &g;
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
  auto& canvas = storm.AddComponent<ui::Canvas>();
  canvas.referenceSize = {900, 1600};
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
