#include "scenes/match_view.h"

#include "content/art/piece_art.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "match/flow/countdown.h"
#include "match/pieces/piece_base.h"
#include "match/flow/view_slots.h"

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

void PieceView::LateUpdate() {
  PieceBase* p = piece.Get();
  if (!p) return;
  if (ui::Picture* r = ring.Get()) r->fillAmount = p->TimerFill();
}

void RoundIconView::LateUpdate() {
  auto* anim = node().GetComponent<Animator>();
  if (Node* n = on.Get()) n->SetActive(anim && anim->GetBool("on"));
}

namespace view {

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

void DressPiece(Node* n, PieceBase& piece, PieceType type, bool white) {
  if (Node* shadow = piece._shadow.Get()) Circle(shadow, {0, 0, 0, 0.3f}).fillAmount = 1.0f;
  if (Node* marker = piece._onBeingTargeted.Get()) Circle(marker, {1, 0.3f, 0.2f, 0.9f}, 6.0f);
  if (Node* marker = piece._onCastlingTarget.Get()) Circle(marker, {0.3f, 0.8f, 1, 0.9f}, 6.0f);
  if (Node* crown = piece._crown.Get()) {
    crown->rect.size = {40, 24};
    crown->localPosition = {0, 42, 0};
    Box(crown, {0.95f, 0.78f, 0.2f, 1}, 4.0f);
  }
  Node* icon = n->Find("Icon");
  if (icon) {
    auto& g = icon->AddComponent<art::PieceGraphic>();
    g.type = type;
    g.colors = white ? art::WhiteSkin() : art::BlackSkin();
    g.raycastTarget = false;
  }
  if (Node* cooldown = piece._cooldownDisplay.Get()) {
    cooldown->rect.size = {92, 92};
    auto& ring =
        Circle(cooldown, white ? Color{0.3f, 0.75f, 1, 1} : Color{1, 0.45f, 0.3f, 1}, 7.0f);
    ring.fillMethod = gfx::FillMethod::Radial360;
    ring.fillAmount = 0.0f;
    auto& view = n->AddComponent<PieceView>();
    view.piece = &piece;
    view.ring = &ring;
  }
}

}  // namespace view
}  // namespace tavlo
