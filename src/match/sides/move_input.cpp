#include "match/sides/move_input.h"

#include <algorithm>
#include <limits>

#include "content/constants.h"
#include "content/records.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "match/flow/match_clock.h"
#include "match/flow/match_hooks.h"
#include "match/pieces/piece_base.h"
#include "match/pieces/skill_controller.h"
#include "match/rules/board_cell.h"
#include "match/sides/piece_owner.h"
#include "match/view/view_settings.h"

namespace tavlo {
namespace {

BoardCell* AttachedCell(const PieceBase& piece) {
  Node* parent = piece.node().parent();
  return parent ? parent->GetComponent<BoardCell>() : nullptr;
}

bool CommanderAllows(const PieceBase& piece) {
  // The skill button serves white; a second player's black side answers to its own crown.
  if (const PieceOwner* owner = piece.Owner();
      owner && !owner->IsWhite() && owner->Control() == SideControl::LocalInput) {
    const Item* crown = owner->CurrentItem();
    return crown && crown->Skill == Skill::Commander &&
           piece.CooldownTimer() < piece.Cooldown() * crown->Value;
  }
  const SkillController* skill = SkillController::Instance();
  return skill && skill->EvaluateCommanderSkill(piece);
}

bool LargeTargets(const Scene& scene) {
  const SettingsStore* store = scene.Service<SettingsStore>();
  return store && store->GetInt(view_settings::kLargeTargets, 0) != 0;
}

MatchClock* ClockOf(const PieceBase& piece) {
  return piece.scene().FindObjectOfType<MatchClock>(true);
}

}  // namespace

float DragThresholdPixels(const ui::Canvas& canvas) {
  return kDragThresholdCells * canvas.referenceUnitsPerCell * canvas.Scale();
}

// --- Taps -----------------------------------------------------------------------------

void move_input::OnClick(PieceBase& piece) {
  if (piece.IsDying()) return;
  if (auto& action = piece.ActionOnNextClick()) {
    auto run = std::move(action);
    action = nullptr;
    run(&piece);
    return;
  }
  if (!piece.IsSelected()) {
    piece.OnSelectPiece.Invoke(&piece);
    return;
  }
  if (piece.IsMoving()) return;
  piece.UnSelect(false);
}

bool move_input::FingerPlaysFor(const ui::PointerData& finger, const PieceOwner& side) {
  if (side.Control() != SideControl::LocalInput) return false;
  int fingerSides = 0;
  for (const PieceOwner* s : side.scene().FindObjectsOfType<PieceOwner>())
    if (s->Control() == SideControl::LocalInput) ++fingerSides;
  if (fingerSides < 2) return true;
  return (finger.half == ui::ScreenHalf::Bottom) == side.IsWhite();
}

void move_input::OnCellClick(PieceBase& piece, BoardCell& cell) {
  PieceOwner* owner = piece.Owner();
  if (!owner || owner->Control() != SideControl::LocalInput) return;
  // A tap on a cell is for the tapping finger's side only; a drop or a queued order
  // comes with no finger and was vetted when it began.
  if (const CellInput* in = cell.node().GetComponent<CellInput>())
    if (const ui::PointerData* finger = in->TappingFinger())
      if (!FingerPlaysFor(*finger, *owner)) return;
  if (&cell == AttachedCell(piece)) {
    piece.UnSelect(true);
    return;
  }
  if (piece.IsCoolingDown()) {
    if (!CommanderAllows(piece)) {
      if (PieceSounds* s = piece._sounds.Get()) s->PlayOnSelectButCooldown();
      return;
    }
    if (piece.QueuedMove()) return;  // one order in advance, no more
    const MatchClock* clock = ClockOf(piece);
    if (Node* gauge = piece._commanderSkill.Get())
      TintNode(gauge, clock ? clock->CommanderOrderGivenColor() : Color{1, 0.8f, 0.2f, 1});
    cell.ShowCommanderOrder(true);
    piece.QueueMove(&cell);
    return;
  }
  owner->CmdMovePieceToCell(cell.x, cell.y, &piece);
  piece.UnSelect(true);
}

// --- Drag -----------------------------------------------------------------------------

bool move_input::OnDrag(PieceBase& piece, int pointerId, Vec2 screen) {
  if (piece.Ghost() || piece.IsDying()) return false;
  if (piece.IsCoolingDown() && !CommanderAllows(piece)) return false;
  BoardCell* cell = AttachedCell(piece);
  if (!cell || !cell->node().parent()) return false;  // not on the board yet
  piece.OnSelectPiece.Invoke(&piece);
  Scene& scene = piece.scene();
  const MatchClock* clock = ClockOf(piece);
  std::string name = clock ? clock->GhostTemplateRed() : std::string();
  if (name.empty()) name = kGhostDragTemplate;
  if (!scene.templates().Has(name)) {
    piece.log().Error("move input: the ghost template \"" + name +
                      "\" is not registered; the piece cannot be dragged");
    return false;
  }
  Node* container = cell->node().parent();
  Node* g = scene.Instantiate(name, container);
  GhostDrag* ghost = g ? g->GetComponent<GhostDrag>() : nullptr;
  if (!ghost) {
    piece.log().Error("move input: the ghost template \"" + name + "\" has no GhostDrag");
    if (g) scene.Destroy(g);
    return false;
  }
  // Last child of the cells' container: drawn above the cells and the pieces.
  g->SetAsLastSibling();
  g->SetWorldPosition(piece.node().WorldPosition());
  ghost->SetOriginal(&piece);
  ghost->SetSkin(piece.GetSkin());
  if (piece.Type() == PieceType::King)
    if (const PieceOwner* owner = piece.Owner())
      if (const Item* crown = owner->CurrentItem()) ghost->SetKingCrown(crown->InGameIcon);
  ghost->SetPointer(pointerId);
  piece.SetGhost(g);
  ghost->OnDrag(screen);
  return true;
}

// --- Pointer bindings -----------------------------------------------------------------

PieceBase* PieceInput::Piece() const {
  return node().GetComponent<PieceBase>();
}

void PieceInput::Start() {
  if (PieceBase* p = Piece())
    p->cellClickHandler = [](PieceBase* piece, BoardCell* cell) {
      if (piece && cell) move_input::OnCellClick(*piece, *cell);
    };
}

bool PieceInput::HandlesTaps() const {
  const PieceBase* p = Piece();
  return p && p->TakesTaps() && !p->IsDying();
}

bool PieceInput::TakesPointer(const ui::PointerData& d) const {
  const PieceBase* p = Piece();
  const PieceOwner* owner = p ? p->Owner() : nullptr;
  if (!owner) return true;
  // A crown skill's target choice offers pieces of either side to the chooser's finger.
  if (owner->InSelectionMode()) {
    const SkillController* skill = SkillController::Choosing(p->scene());
    const PieceOwner* chooser = skill ? skill->Player() : nullptr;
    return !chooser || move_input::FingerPlaysFor(d, *chooser);
  }
  if (owner->Control() != SideControl::LocalInput) return true;
  return move_input::FingerPlaysFor(d, *owner);
}

void PieceInput::OnPointerClick(ui::PointerData&) {
  if (PieceBase* p = Piece()) move_input::OnClick(*p);
}

void PieceInput::OnBeginDrag(ui::PointerData& d) {
  if (PieceBase* p = Piece()) move_input::OnDrag(*p, d.pointerId, d.position);
}

void PieceInput::OnDrag(ui::PointerData& d) {
  PieceBase* p = Piece();
  Node* g = p ? p->Ghost() : nullptr;
  if (GhostDrag* ghost = g ? g->GetComponent<GhostDrag>() : nullptr) ghost->OnDrag(d.position);
}

void PieceInput::OnEndDrag(ui::PointerData& d) {
  // A lost release (the window lost focus) ends here too: it counts as a release.
  PieceBase* p = Piece();
  Node* g = p ? p->Ghost() : nullptr;
  if (GhostDrag* ghost = g ? g->GetComponent<GhostDrag>() : nullptr) {
    ghost->OnDrag(d.position);
    ghost->OnDrop();
  }
}

BoardCell* CellInput::NearMiss(const ui::PointerData& d) const {
  const ui::Canvas* canvas = node().GetComponentInParent<ui::Canvas>();
  if (!canvas || !LargeTargets(scene())) return nullptr;
  const Vec2 at = canvas->ScreenToWorld(d.position);
  BoardCell* best = nullptr;
  float bestDistance = Constants::kLargeTargetSnapRadius;
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>()) {
    if (!p->IsSelected() || p->IsMoving()) continue;
    const PieceOwner* owner = p->Owner();
    if (!owner || !move_input::FingerPlaysFor(d, *owner)) continue;
    for (BoardCell* lit : p->PossibleMoves()) {
      if (!lit) continue;
      const float distance = (canvas->NodeWorldPosition(lit->node()) - at).Length();
      if (distance <= bestDistance) {
        best = lit;
        bestDistance = distance;
      }
    }
  }
  return best;
}

void CellInput::OnPointerClick(ui::PointerData& d) {
  BoardCell* c = node().GetComponent<BoardCell>();
  if (!c) return;
  // A tap that is no destination of the tapping finger's selected piece means "not this
  // one": the piece is let go rather than left armed for a later tap.
  std::vector<PieceBase*> letGo;
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>()) {
    if (!p->IsSelected() || p->IsMoving()) continue;
    const PieceOwner* owner = p->Owner();
    if (!owner || !move_input::FingerPlaysFor(d, *owner)) continue;
    const auto& lit = p->PossibleMoves();
    if (std::find(lit.begin(), lit.end(), c) == lit.end()) letGo.push_back(p);
  }
  if (!letGo.empty())
    if (BoardCell* meant = NearMiss(d); meant && meant != c) {
      // Handled by the lit cell as though tapped there; nothing is let go.
      if (CellInput* input = meant->node().GetComponent<CellInput>()) {
        input->_finger = &d;
        meant->OnClick();
        input->_finger = nullptr;
        return;
      }
    }
  _finger = &d;
  c->OnClick();
  _finger = nullptr;
  for (PieceBase* p : letGo)
    if (p->IsLive() && p->IsSelected()) p->UnSelect(false);
}

// --- Ghost ----------------------------------------------------------------------------

void GhostDrag::Created() {
  if (Node* crown = _kingCrown.Get()) crown->SetActive(false);
}

PieceBase* GhostDrag::Original() const {
  return original.Get();
}

void GhostDrag::SetOriginal(PieceBase* piece) {
  original = piece;
  _orginCell = piece ? AttachedCell(*piece) : nullptr;
  if (piece) _iconSprite = piece->IconSprite();
  _snapRadius =
      LargeTargets(scene()) ? Constants::kLargeTargetSnapRadius : Constants::kDragCellSnapRadius;
}

void GhostDrag::SetSkin(const Skin* skin) {
  if (!skin) return;
  _iconColor = {skin->ArmyColor.r, skin->ArmyColor.g, skin->ArmyColor.b, 0.5f};
  if (Node* icon = _icon.Get()) TintNode(icon, _iconColor);
}

void GhostDrag::SetKingCrown(const std::string& picture) {
  _kingCrownPicture = picture;
  if (Node* crown = _kingCrown.Get()) crown->SetActive(true);
}

ui::Canvas* GhostDrag::FindCanvas() {
  if (ui::Canvas* c = _canvas.Get()) return c;
  _canvas = node().GetComponentInParent<ui::Canvas>();
  return _canvas.Get();
}

Vec2 GhostDrag::CellWorld(const BoardCell& cell) const {
  const ui::Canvas* canvas = _canvas.Get();
  return canvas ? canvas->NodeWorldPosition(cell.node()) : Vec2{};
}

std::vector<BoardCell*> GhostDrag::Candidates() const {
  std::vector<BoardCell*> cells;
  if (const PieceBase* p = original.Get()) cells = p->PossibleMoves();  // our own copy
  BoardCell* origin = _orginCell.Get();
  if (origin && std::find(cells.begin(), cells.end(), origin) == cells.end())
    cells.push_back(origin);
  return cells;
}

BoardCell* GhostDrag::Nearest(const std::vector<BoardCell*>& cells) const {
  const Vec2 at{_lastPosition.x, _lastPosition.y};
  BoardCell* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (BoardCell* c : cells) {
    if (!c) continue;
    const float d = (CellWorld(*c) - at).Length();
    if (d < bestDistance && d <= _snapRadius) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

void GhostDrag::OnDrag(Vec2 screenPosition) {
  ui::Canvas* canvas = FindCanvas();
  if (!canvas) {
    if (!_dropped)
      log().Error("drag ghost: it is not under a canvas; it cannot follow the pointer");
    return;
  }
  _lastScreen = screenPosition;
  _hasPointer = true;
  const Vec2 world = canvas->ScreenToWorld(screenPosition);
  _lastPosition = {world.x, world.y, 0.0f};
  if (const PieceBase* p = original.Get()) _iconSprite = p->IconSprite();
  BoardCell* best = Nearest(Candidates());
  _snapped = best;
  Node* icon = _icon.Get();
  if (best) {
    node().localPosition = best->node().localPosition;
    if (icon) icon->localPosition = {0, 0, 0};
  } else {
    // Above the finger, so the player sees what is dragged.
    const Vec2 local =
        node().parent() ? canvas->ScreenToLocal(*node().parent(), screenPosition) : world;
    node().localPosition = {local.x, local.y, 0.0f};
    if (icon) icon->localPosition = {0, 50, 0};
  }
}

void GhostDrag::OnDrop() {
  if (_dropped) return;
  _dropped = true;
  PieceBase* piece = original.Get();
  const MatchClock* clock = scene().FindObjectOfType<MatchClock>(true);
  // A drag held across the end of a round gives no order.
  const bool paused = !clock || clock->GamePaused();
  if (piece && !piece->IsDying() && !paused &&
      (!piece->IsCoolingDown() || CommanderAllows(*piece))) {
    BoardCell* cell = Nearest(Candidates());
    if (cell && cell == _orginCell.Get()) {
      // Put back where it stood: the player changed their mind, nothing stays armed.
      if (!piece->IsMoving()) piece->UnSelect(false);
    } else if (cell) {
      PieceBase* occupant = cell->OccupyingPiece();
      if (occupant && occupant->ActionOnNextClick()) {
        // An offered castling tower: the castling happens; the offer stays.
        auto action = occupant->ActionOnNextClick();
        action(occupant);
      } else {
        piece->OnCellClick(cell);
      }
    }
  }
  if (piece && piece->Ghost() == &node()) piece->SetGhost(nullptr);
  scene().Destroy(&node());
}

void GhostDrag::LateUpdate() {
  if (_dropped) return;
  PieceBase* piece = original.Get();
  if (!piece || piece->IsDying()) {
    _dropped = true;
    scene().Destroy(&node());
    return;
  }
  _timerFill = piece->TimerFill();
  if (Node* n = _isCoolingDown.Get()) n->SetActive(piece->IsCoolingDown());
  const ui::EventSystem* events = scene().FindObjectOfType<ui::EventSystem>();
  if (!events || !events->IsPressed(_pointerId)) {
    OnDrop();
    return;
  }
  // The highlight list may have changed (a cooldown ended): snap again.
  if (_hasPointer) OnDrag(_lastScreen);
}

void RegisterGhostTemplate(Scene& scene, std::function<void(Node&)> dress) {
  if (scene.templates().Has(kGhostDragTemplate)) return;
  scene.templates().Register(kGhostDragTemplate, [dress](Scene& s, Node* parent) {
    Node* n = s.CreateNode(kGhostDragTemplate, parent);
    n->rect.size = {100, 100};
    auto& ghost = n->AddComponent<GhostDrag>();
    ghost._icon = n->AddChild("Icon");
    ghost._isCoolingDown = n->AddChild("Cooling");
    ghost._isCoolingDown->SetActive(false);
    ghost._timer = ghost._isCoolingDown->AddChild("Timer");
    ghost._kingCrown = n->AddChild("Crown");
    if (dress) dress(*n);
    return n;
  });
}

}  // namespace tavlo
