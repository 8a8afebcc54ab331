#include "scenes/match_view.h"

#include <algorithm>

#include "content/art/piece_art.h"
#include "content/records.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/picture.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "match/flow/countdown.h"
#include "match/flow/view_slots.h"
#include "match/pieces/piece_base.h"
#include "match/sides/piece_owner.h"
#include "match/view/side_looks.h"
#include "match/view/view_settings.h"

namespace tavlo {

void SlotMirror::Start() {
  _textSlot = node().GetComponent<TextSlot>();
  _text = node().GetComponent<ui::Text>();
  _imageSlot = node().GetComponent<ImageSlot>();
  _picture = node().GetComponent<ui::Picture>();
}

void SlotMirror::LateUpdate() {
  if (TextSlot* slot = _textSlot.Get())
    if (ui::Text* label = _text.Get())
      if (label->text != slot->text) label->text = slot->text;
  if (ImageSlot* slot = _imageSlot.Get())
    if (ui::Picture* picture = _picture.Get()) {
      picture->color = slot->color;
      picture->fillAmount = slot->fill;
    }
}

void CountdownView::LateUpdate() {
  Countdown* c = countdown.Get();
  if (!c) return;
  if (ui::Text* t = text.Get()) t->text = c->Text();
  if (ui::Picture* r = ring.Get()) r->fillAmount = c->Fill();
}

void PieceView::Start() {
  if (const SettingsStore* store = scene().Service<SettingsStore>()) {
    _byShape = store->GetInt(view_settings::kShapeCooldown, 0) != 0;
    _still = store->GetInt(view_settings::kReducedMotion, 0) != 0;
  }
  if (ui::Picture* p = pie.Get()) p->node().SetActive(_byShape);
}

void PieceView::LateUpdate() {
  PieceBase* p = piece.Get();
  if (!p) return;
  // The time left, not the time spent: a piece that has just moved must not look ready.
  if (ui::Picture* r = ring.Get()) r->fillAmount = 1.0f - p->TimerFill();
  if (ui::Picture* pp = pie.Get()) pp->fillAmount = 1.0f - p->TimerFill();
  if (Node* mark = readyMark.Get()) {
    const bool ready = _byShape && p->IsStanding() && !p->IsCoolingDown();
    if (mark->activeSelf() != ready) mark->SetActive(ready);
  }
  if (art::PieceGraphic* g = graphic.Get()) {
    g->type = p->Type();
    // With reduced motion the selected piece does not jump up: its shadow and the
    // markers still show which one it is.
    const bool lifted = p->IsSelected() && !p->IsMoving() && !_still;
    g->node().localPosition = {0, lifted ? 12.0f : 0.0f, 0};
    g->node().localScale = lifted ? Vec3{1.08f, 1.08f, 1} : Vec3{1, 1, 1};
  }
  if (ui::Picture* c = crown.Get()) {
    // The crown is the one the side wears; a king without a crown item shows none.
    const PieceOwner* owner = p->Owner();
    const Item* item = owner && p->Type() == PieceType::King ? owner->CurrentItem() : nullptr;
    const std::string name = item ? item->InGameIcon : std::string();
    if (name != _crownShown) {
      _crownShown = name;
      c->shape = name.empty() ? nullptr : art::NamedShape(name);
      if (!c->shape) c->shape = art::CrownShape(0);
    }
    // A taken king lingers on its cell while it dies, under its taker: its crown goes at
    // once, or the taker seems to wear it.
    // (An undo that brings the king back brings the crown back.)
    if (p->IsDying() && c->node().activeSelf()) {
      c->node().SetActive(false);
      _crownHiddenInDeath = true;
    } else if (_crownHiddenInDeath && !p->IsDying()) {
      c->node().SetActive(true);
      _crownHiddenInDeath = false;
    }
    if (p->Type() != PieceType::King && c->node().activeSelf()) c->node().SetActive(false);
  }
}

void SlotIcon::LateUpdate() {
  ImageSlot* s = slot.Get();
  ui::Picture* pic = picture.Get();
  if (!s || !pic) return;
  if (!_first && s->sprite == _shown) return;
  _first = false;
  _shown = s->sprite;
  pic->shape = _shown.empty() ? nullptr : art::NamedShape(_shown);
  // No shape and no form: the picture shows nothing rather than a blank square.
  pic->color.a = pic->shape ? 1.0f : 0.0f;
  if (!pic->shape && !_shown.empty())
    log().Warning("match screen: no picture is drawn for \"" + _shown + "\" (on '" + node().name +
                  "')");
}

void RoundIconView::LateUpdate() {
  auto* anim = node().GetComponent<Animator>();
  if (Node* n = on.Get()) n->SetActive(anim && anim->GetBool("on"));
}

Color GroupAlpha::GetColor() const {
  return {1, 1, 1, group ? group->alpha : 1.0f};
}

void GroupAlpha::SetColor(Color c) {
  if (group) group->alpha = c.a;
}

namespace view {

void WholeFade(Node* node) {
  auto& group = node->AddComponent<ui::TapBlockingGroup>();
  group.blocksTaps = false;
  node->AddComponent<GroupAlpha>().group = &group;
}

ui::Picture& Box(Node* node, Color color, float cornerRadius) {
  auto& p = node->AddComponent<ui::Picture>();
  p.color = color;
  p.cornerRadius = cornerRadius;
  p.raycastTarget = false;
  return p;
}

ui::Picture& Circle(Node* node, Color color, float outline) {
  auto& p = node->AddComponent<ui::Picture>();
  p.form = ui::Picture::Form::Circle;
  p.outlineWidth = outline;
  p.color = color;
  p.raycastTarget = false;
  return p;
}

TextSlot& Label(Node* node, float size, Color color, text::HAlign align) {
  auto& slot = node->AddComponent<TextSlot>();
  auto& t = node->AddComponent<ui::Text>();
  t.style.size = size;
  t.style.hAlign = align;
  t.style.shrinkToFit = true;
  t.color = color;
  node->AddComponent<SlotMirror>();
  return slot;
}

ImageSlot& Image(Node* node, Color color, float cornerRadius) {
  auto& slot = node->AddComponent<ImageSlot>();
  slot.color = color;
  Box(node, color, cornerRadius);
  node->AddComponent<SlotMirror>();
  return slot;
}

ui::Picture& IconButtonFace(Node* button, art::Icon icon, Color disc, Color ink) {
  Circle(button, disc).raycastTarget = true;
  Node* face = button->AddChild("Icon");
  face->rect.size = button->rect.size * 0.6f;
  auto& p = face->AddComponent<ui::Picture>();
  p.shape = art::IconShape(icon);
  p.preserveAspect = true;
  p.color = ink;
  p.raycastTarget = false;
  return p;
}

void SlotIconChild(Node* node, ImageSlot& slot, Color ink, float share) {
  Node* icon = node->AddChild("Icon");
  const float side = std::min(node->rect.size.x, node->rect.size.y) * share;
  icon->rect.size = {side, side};
  auto& p = icon->AddComponent<ui::Picture>();
  p.preserveAspect = true;
  p.color = ink;
  p.raycastTarget = false;
  auto& mirror = icon->AddComponent<SlotIcon>();
  mirror.slot = &slot;
  mirror.picture = &p;
}

void BoardCoordinates(Node* board) {
  Node* root = board->AddChild("Coordinates");
  constexpr float kEdge = 412.0f;  // the middle of the frame around the 800-unit board
  for (int i = 0; i < 8; ++i) {
    const float at = (static_cast<float>(i) - 3.5f) * 100.0f;
    for (bool file : {true, false}) {
      Node* n = root->AddChild(file ? "File" : "Rank");
      n->rect.size = {30, 24};
      n->localPosition = file ? Vec3{at, -kEdge, 0} : Vec3{-kEdge, at, 0};
      auto& t = n->AddComponent<ui::Text>();
      t.text = file ? std::string(1, static_cast<char>('a' + i)) : std::to_string(i + 1);
      t.style.size = 20.0f;
      t.style.shrinkToFit = true;
      t.color = {0.93f, 0.86f, 0.72f, 0.9f};
    }
  }
}

void DressPiece(Node* n, PieceBase& piece, PieceType type, bool white) {
  if (Node* shadow = piece._shadow.Get()) {
    // Under the piece's foot: the lifted piece floats above it.
    shadow->rect.size = {64, 20};
    shadow->localPosition = {0, -36, 0};
    Box(shadow, {0, 0, 0, 0.35f}, 10.0f);
  }
  // A piece the selected one may take: a thick ring in the side's selection colour.
  if (Node* marker = piece._onBeingTargeted.Get()) {
    marker->rect.size = {96, 96};
    Circle(marker, {1, 1, 1, 0.9f}, 8.0f);
  }
  if (Node* marker = piece._onCastlingTarget.Get()) {
    // The tower the king may castle with: a ring and the crown of the king above it.
    marker->rect.size = {96, 96};
    Circle(marker, {0.3f, 0.8f, 1, 0.95f}, 6.0f);
    Node* badge = marker->AddChild("Crown");
    badge->rect.size = {34, 34};
    badge->localPosition = {30, 34, 0};
    auto& c = badge->AddComponent<ui::Picture>();
    c.shape = art::CrownShape(0);
    c.color = {0.3f, 0.8f, 1, 1};
    c.shapeOutlinePixels = 1;
    c.raycastTarget = false;
  }
  Handle<ui::Picture> crownPicture;
  if (Node* crown = piece._crown.Get()) {
    crown->rect.size = {44, 34};
    crown->localPosition = {0, 46, 0};
    auto& c = crown->AddComponent<ui::Picture>();
    c.shape = art::CrownShape(0);
    c.preserveAspect = true;
    c.color = {0.96f, 0.78f, 0.22f, 1};
    c.raycastTarget = false;
    crownPicture = &c;
  }
  Handle<art::PieceGraphic> graphic;
  if (Node* icon = n->Find("Icon")) {
    auto& g = icon->AddComponent<art::PieceGraphic>();
    g.type = type;
    g.colors = white ? art::WhiteSkin() : art::BlackSkin();
    g.raycastTarget = false;
    graphic = &g;
  }
  auto& view = n->AddComponent<PieceView>();
  view.piece = &piece;
  view.graphic = graphic;
  view.crown = crownPicture;
  if (Node* cooldown = piece._cooldownDisplay.Get()) {
    cooldown->rect.size = {92, 92};
    // Sky blue and amber: the two sides' rings stay apart for every kind of colour
    // vision (checked against simulations of each), and neither is a threat's red.
    auto& ring = Circle(cooldown, white ? side_looks::kWhite : side_looks::kBlack, 7.0f);
    ring.fillMethod = gfx::FillMethod::Radial360;
    ring.fillAmount = 0.0f;
    view.ring = &ring;
    Node* pieNode = cooldown->AddChild("TimeLeft");
    pieNode->rect.size = {30, 30};
    pieNode->localPosition = {32, -32, 0};
    auto& pie = Circle(pieNode, white ? side_looks::kWhite : side_looks::kBlack);
    pie.fillMethod = gfx::FillMethod::Radial360;
    pieNode->SetActive(false);
    view.pie = &pie;
  }
  // Ready: a check mark where the pie was, dark on light so it reads on either side.
  Node* ready = n->AddChild("ReadyMark");
  ready->rect.size = {30, 30};
  ready->localPosition = {32, -32, 0};
  Circle(ready, side_looks::kReadyDisc);
  Node* check = ready->AddChild("Check");
  check->rect.size = {24, 24};
  auto& tick = check->AddComponent<ui::Picture>();
  tick.shape = art::IconShape(art::Icon::Check);
  tick.color = side_looks::kReadyInk;
  tick.raycastTarget = false;
  ready->SetActive(false);
  view.readyMark = ready;
}

}  // namespace view
}  // namespace tavlo
