/*
 * Builds a scene of interface widgets wholly in code. Small helpers create nodes with pictures,
 * labels and icons, and Build assembles them from the background up to the popup, which starts
 * hidden. Two components give the board its behaviour: RingSpinner fills the cooldown rings each
 * frame, and DraggablePiece snaps a dropped piece to a cell. The rest is wiring, such as the
 * slider that sets the spinner's speed and the buttons that show and hide the popup.
 */
#include "app/widget_demo.h"

#include <cmath>
#include <string>

#include "content/art/board_art.h"
#include "content/art/icon_art.h"
#include "content/art/piece_art.h"
#include "engine/ui/blur_backdrop.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/event_system.h"
#include "engine/ui/picture.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tavlo {
namespace {

// Eight cells take 672 of the 720 units, which leaves 24 on each side. BoardGraphic derives its
// own cells from frameShare, so the two must agree or the pieces sit off the drawn cells.
constexpr float kCell = 84.0f;  // board cell in canvas units (the board's 720 less its frame)

// Turns the cooldown rings; the slider sets the speed.
class RingSpinner : public Component {
 public:
  std::vector<ui::Picture*> rings;
  float speed = 0.25f;  // turns per second

 protected:
  void Update() override {
    for (size_t i = 0; i < rings.size(); ++i) {
      // Each ring runs 0.13 of a turn ahead of the one before, so they don't fill in step. Taking
      // off the floor keeps the fraction: at 10 seconds and speed 0.25, ring 3 has phase 2.89 and
      // is filled to 0.89.
      const float phase = static_cast<float>(time().time) * speed + static_cast<float>(i) * 0.13f;
      rings[i]->fillAmount = phase - std::floor(phase);
    }
  }
};

// A piece that can be dragged and dropped on the nearest cell.
class DraggablePiece : public Component {
 public:
  Handle<Node> board;
  // The last accepted cell centre, in the board's coordinates; a drop outside the board returns
  // the piece here.
  Vec3 home;

 protected:
  void Start() override {
    auto* pe = node().GetComponent<ui::PointerEvents>();
    // Moved to the end of its siblings, so that it is drawn over the pieces it passes.
    pe->DragBegun.Add(*this, [this](ui::PointerData&) { node().SetAsLastSibling(); });
    pe->Dragged.Add(*this, [this](ui::PointerData& d) {
      if (Node* b = board.Get()) node().localPosition = d.LocalPosition(*b);
    });
    pe->DragEnded.Add(*this, [this](ui::PointerData&) {
      const Vec3 p = node().localPosition;
      // The board is centred on zero, so cell centres lie at half cells from -3.5 to 3.5. Shifting
      // by a half before and after rounding picks the nearest: x = 100 gives 1.19, less 0.5 rounds
      // to 1, and 1.5 cells puts the piece at 126.
      const float cx = std::round(p.x / kCell - 0.5f) + 0.5f,
                  cy = std::round(p.y / kCell - 0.5f) + 0.5f;
      // The outermost centre is 3.5 and the next would be 4.5, so 4 separates on from off.
      // Occupied cells are accepted too.
      if (std::fabs(cx) < 4.0f && std::fabs(cy) < 4.0f) {
        home = {cx * kCell, cy * kCell};
        log().Info("widgets: piece dropped on cell " + std::to_string(static_cast<int>(cx + 3.5f)) +
                   "," + std::to_string(static_cast<int>(cy + 3.5f)));
      }
      // Runs for both outcomes: it snaps to the new cell or goes back to the old one.
      node().localPosition = home;
    });
  }
};

Node* Child(Node* parent, const char* name, Vec2 pos, Vec2 size) {
  Node* n = parent->AddChild(name);
  n->localPosition = pos;
  n->rect.size = size;
  return n;
}

ui::Picture& Pic(Node* n, Color c, float radius = 0.0f) {
  auto& p = n->AddComponent<ui::Picture>();
  p.color = c;
  p.cornerRadius = radius;
  return p;
}

void Label(Node* parent, const std::string& text, float size, Color c = Color::White()) {
  Node* n = parent->AddChild("label");
  // Anchors on opposite corners make the text area follow the parent's size, so callers give none.
  n->rect.anchorMin = {0, 0};
  n->rect.anchorMax = {1, 1};
  auto& t = n->AddComponent<ui::Text>();
  t.text = text;
  t.style.size = size;
  t.color = c;
}

void Icon(Node* parent, art::Icon icon, Vec2 pos, float size, Color c) {
  Node* n = Child(parent, "icon", pos, {size, size});
  auto& p = Pic(n, c);
  p.shape = art::IconShape(icon);
  // Lets a press on the icon reach the button or toggle beneath it.
  p.raycastTarget = false;
}

Node* RoundButton(Node* parent, const char* name, Vec2 pos, Vec2 size, Color c,
                  const std::string& text) {
  Node* b = Child(parent, name, pos, size);
  // Half the height as radius gives fully round ends, 48 for a button 96 high.
  Pic(b, c, size.y * 0.5f);
  Label(b, text, 40);
  b->AddComponent<ui::Button>();
  return b;
}

void Build(Scene& s) {
  Node* root = s.CreateNode("Canvas");
  root->AddComponent<ui::Canvas>();
  root->AddComponent<ui::EventSystem>();

  Node* bg = root->AddChild("background");
  bg->rect.anchorMin = {0, 0};
  bg->rect.anchorMax = {1, 1};
  auto& bgp = Pic(bg, {0.23f, 0.27f, 0.33f, 1});
  bgp.gradient = ui::Picture::Gradient::Vertical;
  bgp.color2 = {0.12f, 0.14f, 0.18f, 1};
  bgp.raycastTarget = false;

  // Top bar: the balance and the settings button.
  Node* bar = Child(root, "topBar", {0, 590}, {700, 90});
  Pic(bar, {0.1f, 0.11f, 0.14f, 0.85f}, 24);
  Node* coins = Child(bar, "coins", {-250, 0}, {180, 64});
  Pic(coins, {0.2f, 0.2f, 0.24f, 1}, 32);
  Icon(coins, art::Icon::Coin, {-58, 0}, 52, {1.0f, 0.78f, 0.25f, 1});
  Label(coins, "120", 36);
  Node* title = Child(bar, "title", {0, 0}, {260, 80});
  Label(title, "Tavlo", 48, {1.0f, 0.9f, 0.7f, 1});

  // The board with both armies and their cooldown rings.
  Node* board = Child(root, "board", {0, 170}, {720, 720});
  board->AddComponent<art::BoardGraphic>().raycastTarget = false;
  auto& spinner = board->AddComponent<RingSpinner>();
  const PieceType back[8] = {PieceType::Tower,  PieceType::Knight, PieceType::Bishop,
                             PieceType::Queen,  PieceType::King,   PieceType::Bishop,
                             PieceType::Knight, PieceType::Tower};
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 16; ++i) {
      const int col = i % 8;
      // Side 0 fills rows 0 and 1, side 1 rows 7 and 6, so the first eight pieces of either side
      // form its back row. For i = 10 the column is 2 and the row 1 or 6, which makes it a pawn.
      const int row = side == 0 ? i / 8 : 7 - i / 8;
      const bool pawn = (side == 0 && row == 1) || (side == 1 && row == 6);
      // Column 0 lies at -294 and column 7 at 294, the same centres that DraggablePiece snaps to.
      Node* piece = Child(
          board, "piece",
          {(static_cast<float>(col) - 3.5f) * kCell, (static_cast<float>(row) - 3.5f) * kCell},
          {kCell, kCell});
      Node* ring = Child(piece, "cooldown", {0, 0}, {kCell - 6, kCell - 6});
      auto& rp =
          Pic(ring, side == 0 ? Color{0.3f, 0.75f, 1.0f, 0.9f} : Color{1.0f, 0.45f, 0.35f, 0.9f});
      rp.form = ui::Picture::Form::Circle;
      rp.outlineWidth = 6;
      rp.fillMethod = gfx::FillMethod::Radial360;
      rp.raycastTarget = false;
      // The spinner writes through this pointer every frame, so a ring must leave the list before
      // it is destroyed.
      spinner.rings.push_back(&rp);
      Node* art = Child(piece, "art", {0, 0}, {kCell - 14, kCell - 14});
      auto& g = art->AddComponent<art::PieceGraphic>();
      g.type = pawn ? PieceType::Pawn : back[col];
      g.colors = side == 0 ? art::WhiteSkin() : art::BlackSkin();
      Pic(piece, Color::Clear());  // catches the taps over the whole cell
      piece->AddComponent<ui::PointerEvents>();
      auto& drag = piece->AddComponent<DraggablePiece>();
      drag.board = board;
      // A first drop outside the board falls back to this starting cell.
      drag.home = piece->localPosition;
    }

  // Controls: buttons, a toggle, a slider.
  Node* controls = Child(root, "controls", {0, -300}, {700, 250});
  Pic(controls, {0.1f, 0.11f, 0.14f, 0.7f}, 30);
  Node* play =
      RoundButton(controls, "play", {-170, 60}, {300, 96}, {0.25f, 0.6f, 0.35f, 1}, "Play");
  Icon(play, art::Icon::Play, {-110, 0}, 44, Color::White());
  Node* locked =
      RoundButton(controls, "locked", {170, 60}, {300, 96}, {0.55f, 0.4f, 0.25f, 1}, "Shop");
  Icon(locked, art::Icon::Lock, {-110, 0}, 44, Color::White());
  // The lock icon is only decoration; this flag is what disables the button.
  locked->GetComponent<ui::Button>()->interactable = false;

  Node* toggle = Child(controls, "sound", {-260, -60}, {120, 60});
  Pic(toggle, {0.3f, 0.3f, 0.34f, 1}, 30);
  Node* knob = Child(toggle, "on", {30, 0}, {50, 50});
  Pic(knob, {1.0f, 0.8f, 0.3f, 1}).form = ui::Picture::Form::Circle;
  Icon(knob, art::Icon::Sound, {0, 0}, 34, {0.2f, 0.15f, 0.1f, 1});
  auto& tg = toggle->AddComponent<ui::Toggle>();
  tg.checkmark = knob;
  tg.SetIsOn(true, false);

  Node* slider = Child(controls, "speed", {80, -60}, {420, 22});
  Pic(slider, {0.3f, 0.3f, 0.34f, 1}, 11);
  Node* fill = slider->AddChild("fill");
  fill->rect.anchorMin = {0, 0};
  fill->rect.anchorMax = {1, 1};
  Pic(fill, {0.95f, 0.6f, 0.25f, 1}, 11).raycastTarget = false;
  Node* handle = Child(slider, "handle", {0, 0}, {52, 52});
  Pic(handle, Color::White()).form = ui::Picture::Form::Circle;
  auto& sl = slider->AddComponent<ui::Slider>();
  // Above zero, so the rings keep turning even at the slider's lowest position.
  sl.minValue = 0.05f;
  sl.maxValue = 1.0f;
  sl.fill = fill->GetComponent<ui::Picture>();
  sl.handle = handle;
  // Equal to RingSpinner's default speed, so the slider and the rings agree from the start.
  sl.SetValue(0.25f, false);
  // The spinner is captured by reference and must still exist whenever the slider calls this.
  sl.OnValueChanged.Add(spinner, [&spinner](float v) { spinner.speed = v; });

  // A sideways scroll list of crowns.
  Node* view = Child(root, "crowns", {0, -530}, {700, 170});
  Pic(view, {0.08f, 0.09f, 0.11f, 0.8f}, 20);
  auto& sv = view->AddComponent<ui::ScrollView>();
  sv.horizontal = true;
  sv.vertical = false;
  Node* content = view->AddChild("content");
  content->rect.anchorMin = content->rect.anchorMax = {0.0f, 0.5f};
  content->rect.pivot = {0.0f, 0.5f};
  // Twelve steps of 150 plus 20 make 1820 units; the view shows 700, so 1120 are left to scroll.
  content->rect.size = {12 * 150.0f + 20, 170};
  sv.content = content;
  for (int i = 0; i < 12; ++i) {
    // Positions count from the content's middle: the first card is at -910 + 85 = -825 and the
    // last at 825. Cards are 130 wide, which leaves 20 between them and at both ends.
    Node* card = Child(content, "card",
                       {-content->rect.size.x * 0.5f + 85.0f + 150.0f * static_cast<float>(i), 0},
                       {130, 140});
    Pic(card, i % 2 ? Color{0.25f, 0.22f, 0.3f, 1} : Color{0.3f, 0.26f, 0.22f, 1}, 18);
    Node* crown = Child(card, "crown", {0, 10}, {90, 76});
    auto& cp = Pic(crown, {1.0f, 0.78f, 0.25f, 1});
    cp.shape = art::CrownShape(i);
    // The card holds the button, so the crown on top of it must not take the press.
    cp.raycastTarget = false;
    card->AddComponent<ui::Button>();
  }

  // The popup: drawn above everything, over a blur of the screen, catching every tap.
  Node* popup = root->AddChild("popup");
  popup->rect.anchorMin = {0, 0};
  popup->rect.anchorMax = {1, 1};
  popup->AddComponent<ui::DrawOrder>().order = 10;
  popup->AddComponent<ui::TapBlockingGroup>();
  Node* blur = popup->AddChild("blur");
  blur->rect.anchorMin = {0, 0};
  blur->rect.anchorMax = {1, 1};
  blur->AddComponent<ui::BlurBackdrop>();
  Node* panel = Child(popup, "panel", {0, 60}, {600, 520});
  auto& pp = Pic(panel, {0.96f, 0.93f, 0.86f, 1}, 40);
  pp.gradient = ui::Picture::Gradient::Vertical;
  pp.color2 = {0.82f, 0.76f, 0.66f, 1};
  Node* frame = Child(panel, "frame", {0, 0}, {600, 520});
  auto& fp = Pic(frame, {0.55f, 0.4f, 0.2f, 1}, 40);
  // Drawn as an outline of the panel's own size, so the panel's gradient shows through.
  fp.outlineWidth = 6;
  fp.raycastTarget = false;
  for (int i = 0; i < 3; ++i)
    Icon(panel, art::Icon::Star,
         {-130.0f + 130.0f * static_cast<float>(i), 120.0f + (i == 1 ? 30.0f : 0.0f)},
         i == 1 ? 130.0f : 100.0f, {1.0f, 0.75f, 0.2f, 1});
  Node* king = Child(panel, "king", {0, -40}, {130, 130});
  king->AddComponent<art::PieceGraphic>().type = PieceType::King;
  Node* close = RoundButton(panel, "close", {0, -180}, {260, 90}, {0.7f, 0.3f, 0.25f, 1}, "Close");
  Icon(close, art::Icon::Close, {-90, 0}, 40, Color::White());
  // Hidden until Play is pressed. That button lies outside the popup, so it stays usable while the
  // popup is inactive.
  popup->SetActive(false);
  close->GetComponent<ui::Button>()->OnClick.Add(*popup, [popup] {
    popup->SetActive(false);
    popup->scene().log().Info("widgets: popup closed");
  });
  play->GetComponent<ui::Button>()->OnClick.Add(*popup, [popup] {
    popup->SetActive(true);
    popup->scene().log().Info("widgets: popup opened");
  });
}

}  // namespace

void RegisterWidgetDemo(Scene& scene) {
  // Build is passed, not called, so no node is created at registration.
  scene.RegisterScene("scn_widgets", Build);
}

}  // namespace tavlo
