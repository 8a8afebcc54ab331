/*
 * Runs one piece through a real-time match: an order sets a destination, travel moves it there
 * frame by frame, and arrival settles capture, cooldown and promotion. SetDestination puts the
 * node under the target cell at once, so the attached cell is the one the piece is heading for and
 * its local position shrinks to zero on the way. Update refreshes the highlighted moves, runs down
 * the cooldown, fires a queued order when it ends and advances the move. SetOwner must name a side
 * before the start routine can finish. Once _dying is set, selection, movement and arrival are
 * refused until Reset clears it.
 */
#include "match/pieces/piece_base.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "content/game_data_manager.h"
#include "engine/core/scene.h"
#include "match/flow/match_clock.h"
#include "match/flow/match_hooks.h"
#include "match/pieces/trap.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/piece_owner.h"

namespace tavlo {

namespace {
// Below this squared length a piece counts as being on its cell's centre. Starting a move
// and advancing one use the same test, so no move starts that could never end.
constexpr float kArrivedSqrLength = 9.9999994e-11f;
constexpr double kDeathWaitSeconds = 0.5;
}  // namespace

// --- Accessors ------------------------------------------------------------------------

PieceOwner* PieceBase::Owner() {
  if (PieceOwner* o = _owner.Get()) return o;
  // A piece nobody set up belongs to the computer's side.
  for (PieceOwner* o : scene().FindObjectsOfType<PieceOwner>(true)) {
    if (!o->IsWhite()) {
      // The fallback fills only the handle; _isWhite and _isInit stay as SetOwner left them.
      _owner = o;
      return o;
    }
  }
  return nullptr;
}

bool PieceBase::IsLive() const {
  return IsAlive() && node().IsAlive() && node().activeInHierarchy();
}

BoardCell* PieceBase::DestinationCell() const {
  return _destinationCell.Get();
}
BoardCell* PieceBase::StartingCell() const {
  return _startingCell.Get();
}

BoardCell* PieceBase::AttachedCell() const {
  // Null when the parent carries no BoardCell, which is how the start routine recognises a piece
  // that has not been placed yet.
  Node* parent = node().parent();
  return parent ? parent->GetComponent<BoardCell>() : nullptr;
}

MatchClock* PieceBase::Clock() {
  MatchClock* c = FindCached(scene(), _clock);
  // The flag limits a missing clock to one error per piece, although Update may ask every frame.
  // Methods that can do without a clock call FindCached directly and stay silent.
  if (!c && !_warnedNoClock) {
    _warnedNoClock = true;
    log().Error("piece " + _logicId + ": the scene has no match clock; it cannot travel");
  }
  return c;
}

Board* PieceBase::FindBoard() {
  return FindCached(scene(), _board);
}

// --- Set-up ---------------------------------------------------------------------------

void PieceBase::ApplyCrownMoveType() {
  // Changes only how a king moves, not its _type, so it still counts as a king. Callers set
  // _moveType beforehand, because a crown other than these two leaves it untouched.
  if (_type != PieceType::King) return;
  PieceOwner* owner = Owner();
  if (!owner) return;
  if (owner->CrownSkill() == Skill::Mad) _moveType = GetRandomPieceType();
  if (owner->CrownSkill() == Skill::Horseman) _moveType = PieceType::Knight;
}

void PieceBase::SetOwner(PieceOwner* player) {
  _owner = player;
  _isInit = player != nullptr;
  _isWhite = player && player->IsWhite();
  // Remembered once, from whichever of SetOwner and Start runs first. A later SetOwner on a
  // promoted piece must not overwrite it, or Reset would bring back a queen instead of the pawn.
  if (!_originalTypeSet) {
    _originalType = _type;
    _originalTypeSet = true;
  }
  _moveType = _type;
  ApplyCrownMoveType();
}

void PieceBase::SetStats(float speed, float cooldown) {
  // Nothing is checked here; an unusable speed is caught by CanStartMove when an order arrives.
  _speed = speed;
  _cooldown = cooldown;
}

void PieceBase::SetSelectionColors(Color main) {
  _cellSelectionColor = main;
  _cellSelectionColorOnCooldown = {main.r, main.g, main.b, 0.3f};
}

void PieceBase::ShowIcon() {
  if (!_skin) return;
  const std::string* sprite = _skin->GetSprite(_type);
  _iconSprite = sprite ? *sprite : std::string();
  _iconColor = _skin->ArmyColor;
}

void PieceBase::SetSkin(const Skin* skin) {
  if (!skin) {
    log().Warning("piece " + _logicId + ": no skin given; it keeps its looks");
    return;
  }
  // Held as a plain pointer, so the skin must outlive the piece.
  _skin = skin;
  _skinId = skin->Id;
  ShowIcon();
  SetSelectionColors(skin->MainColor);
}

void PieceBase::CheckSkin() {
  if (_skinId.empty() || _skin) return;
  GameDataManager* data = scene().FindObjectOfType<GameDataManager>(true);
  const Skin* skin = data ? data->GetSkin(_skinId) : nullptr;
  if (!skin) {
    log().Warning("piece " + _logicId + ": skin \"" + _skinId + "\" is not in the content");
    return;
  }
  SetSkin(skin);
}

void PieceBase::ActivatePiece(bool modifyColor) {
  _takesTaps = true;
  if (modifyColor && _skin) _iconColor = _skin->ArmyColor;
}

void PieceBase::DeActivatePiece(bool modifyColor) {
  _takesTaps = false;
  if (modifyColor && _skin)
    _iconColor = {_skin->ArmyColor.r, _skin->ArmyColor.g, _skin->ArmyColor.b, 0.75f};
}

void PieceBase::QueueMove(BoardCell* cell) {
  // The newest order replaces a waiting one, and a null cell just empties the queue.
  _moveQueue.clear();
  if (cell) _moveQueue.emplace_back(cell);
}

void PieceBase::ClearMoveQueue() {
  for (auto& queued : _moveQueue)
    if (BoardCell* c = queued.Get()) c->ShowCommanderOrder(false);
  _moveQueue.clear();
}

bool PieceBase::IsStillDestination(const BoardCell* cell) {
  Board* board = FindBoard();
  BoardCell* origin = AttachedCell();
  // A piece already travelling is attached to its destination, not to the cell it stands on, so
  // its moves cannot be judged from there and the answer is no.
  if (!board || !origin || _isMoving) return false;
  const std::vector<BoardCell*> moves = board->GetPossibleMoves(this, origin, false, true);
  return std::find(moves.begin(), moves.end(), cell) != moves.end();
}

BoardCell* PieceBase::QueuedMove() const {
  return _moveQueue.empty() ? nullptr : _moveQueue.front().Get();
}

PieceType PieceBase::GetRandomPieceType() {
  return static_cast<PieceType>(random().game.Range(0, kPieceTypeCount));
}

float PieceBase::GetStartegicValue() {
  MatchClock* clock = FindCached(scene(), _clock);
  if (_type == PieceType::King && clock && clock->Objective() == GameObjective::Destruction)
    return 3.0f;
  return _startegicValue;
}

void PieceBase::Start() {
  if (!_originalTypeSet) {
    _originalType = _type;
    _moveType = _type;
    _originalTypeSet = true;
  }
  StartRoutine(StartRoutine_());
}

Routine PieceBase::StartRoutine_() {
  // Hides the optional markers, then yields a frame at a time until a board exists and SetOwner
  // has named a side. Before that _isWhite is only its default and could select the wrong spawn
  // point.
  if (Node* d = _cooldownDisplay.Get()) d->SetActive(false);
  if (Node* g = _commanderSkill.Get()) g->SetActive(false);
  _isPromoted = false;
  if (Node* m = _onBeingTargeted.Get()) m->SetActive(false);
  if (Node* m = _onCastlingTarget.Get()) m->SetActive(false);
  while (!FindBoard()) co_await NextFrame{};
  while (!_isInit) co_await NextFrame{};
  CheckSkin();
  MatchClock* clock = FindCached(scene(), _clock);
  if (clock && clock->TutorialModifier()) co_return;
  // A piece not yet on the board waits at its side's spawn point for its placement order.
  if (AttachedCell()) co_return;
  Board* board = FindBoard();
  // Seen from White's side, a white piece gives top = !true = false and waits at the bottom; seen
  // from Black's side it waits at the top. Black is the mirror of this.
  const bool top = board->PlayFromBlackSide() ? _isWhite : !_isWhite;
  node().SetWorldPosition(top ? board->TopSpawnPoint() : board->BottomSpawnPoint());
}

// --- Selection ------------------------------------------------------------------------

void PieceBase::Select() {
  if (!IsLive() || _dying) return;
  isSelected = true;
  MatchClock* clock = FindCached(scene(), _clock);
  if (!(clock && clock->GamePaused()))
    if (PieceSounds* s = _sounds.Get()) s->PlaySelect();
  if (Node* sh = _shadow.Get()) sh->SetActive(true);
  SetAnimBool("IsSelected", true);
  EvaluatePossibleMove();
}

void PieceBase::ClearPossibleMoves() {
  for (auto& [cell, id] : _cellListeners)
    if (BoardCell* c = cell.Get()) c->OnBoardCellClick.Remove(id);
  _cellListeners.clear();
  for (BoardCell* c : _possibleMoves) c->UnHighlight();
  _possibleMoves.clear();
}

void PieceBase::UnSelect(bool keepShadow) {
  _actionOnNextClick = nullptr;
  isSelected = false;
  // For a resting piece StopMovement clears the shadow and the selected animation. A travelling
  // piece must skip it, since it would drop the destination and end the move halfway.
  if (!_isMoving && !keepShadow) StopMovement();
  ClearPossibleMoves();
  // The towers only castle while their king is selected.
  if (_type == PieceType::King)
    if (Board* b = FindBoard()) b->WithdrawCastling(this);
}

void PieceBase::EvaluatePossibleMove() {
  Board* board = FindBoard();
  if (!board) return;
  std::vector<BoardCell*> fresh = board->HighlightPossibleMove(this);
  // Runs every frame while the piece is selected, so an unchanged set of cells returns early,
  // whatever its order, and leaves the listeners alone.
  if (fresh.size() == _possibleMoves.size() &&
      std::all_of(fresh.begin(), fresh.end(), [&](BoardCell* c) {
        return std::find(_possibleMoves.begin(), _possibleMoves.end(), c) != _possibleMoves.end();
      }))
    return;
  // Only the difference is applied. If the old cells are A and B and the fresh ones B and C, A
  // loses its listener and highlight, B keeps its listener and C gets a new one. Adding without
  // this check would make one click on B fire twice.
  for (auto it = _cellListeners.begin(); it != _cellListeners.end();) {
    BoardCell* c = it->first.Get();
    if (c && std::find(fresh.begin(), fresh.end(), c) != fresh.end()) {
      ++it;
      continue;
    }
    if (c) {
      c->OnBoardCellClick.Remove(it->second);
      c->UnHighlight();
    }
    it = _cellListeners.erase(it);
  }
  _possibleMoves = fresh;
  for (BoardCell* c : fresh) {
    const bool listening = std::any_of(_cellListeners.begin(), _cellListeners.end(),
                                       [&](const auto& l) { return l.first.Get() == c; });
    if (listening) continue;
    ListenerId id = c->OnBoardCellClick.Add(*this, [this](BoardCell* cell) { OnCellClick(cell); });
    _cellListeners.emplace_back(c, id);
  }
}

void PieceBase::OnCellClick(BoardCell* cell) {
  // Taps and queued orders both come through here, so cellClickHandler treats them alike. Without
  // a handler the click does nothing.
  if (_dying || !cell) return;
  if (cellClickHandler) cellClickHandler(this, cell);
}

// --- Movement -------------------------------------------------------------------------

bool PieceBase::CanStartMove() {
  if (_dying || !IsLive()) return false;
  MatchClock* clock = Clock();
  if (!clock) return false;
  // The speed later divides the distance, so it must be positive and finite. The negated
  // comparison also rejects NaN, which a plain "speed <= 0" test would let through. During a pause
  // the replacement speed is the one that counts.
  const float speed = clock->GamePaused() ? clock->ReplacementSpeed() : _speed;
  if (!(speed > 0.0f) || !std::isfinite(speed)) {
    log().Error("piece " + _logicId + ": speed " + std::to_string(speed) +
                " is not above 0; the move order is dropped");
    return false;
  }
  return true;
}

void PieceBase::ReleaseReservation() {
  // Leaves _destinationCell itself alone. Callers that overwrite or reset it must call this first,
  // while it still names the old cell, or that cell would stay marked as targeted.
  if (BoardCell* d = _destinationCell.Get()) d->SetTargeted(false);
}

void PieceBase::SetDestination(BoardCell* cell, double startTime, bool forceNewDestination) {
  if (!cell) return;
  if (_isMoving && !forceNewDestination) return;
  if (!CanStartMove()) return;
  MatchClock* clock = Clock();
  const bool paused = clock->GamePaused();
  // Must be read before SetParent below, because AttachedCell follows the parent and would then
  // return the new destination.
  _startingCell = AttachedCell();
  if (!paused)
    if (PieceSounds* s = _sounds.Get()) s->PlayStartMoving(_isWhite);
  ShowCastlingTarget(false);
  if (Node* m = _onBeingTargeted.Get()) m->SetActive(false);
  ReleaseReservation();
  _destinationCell = cell;
  // A move made during a pause neither counts as the piece's first move nor reserves the target
  // cell.
  if (!paused) {
    _hasMovedOnce = true;
    cell->SetTargeted(true);
  }
  _isMoving = true;
  node().SetParent(&cell->node(), true);
  node().localScale = {1, 1, 1};
  // With the cell as parent, the local position is the offset from its centre, so its length is
  // the whole distance to travel.
  const float sqr = node().localPosition.SqrLength();
  if (sqr < kArrivedSqrLength) {
    log().Info("--dis 0 => " + std::to_string(std::sqrt(sqr)));
    // A move of no length ends here without going through OnReachDestination, so it brings no
    // capture, cooldown or promotion.
    StopMovement();
    return;
  }
  StartMovement();
  _startTime = startTime;
  _moveStart = node().localPosition;
  // A distance of 600 at speed 300 takes 2 seconds of match time.
  _moveTotalTime = std::sqrt(sqr) / (paused ? clock->ReplacementSpeed() : _speed);
}

void PieceBase::StartMovement() {
  if (Node* sh = _shadow.Get()) sh->SetActive(true);
  SetAnimBool("IsSelected", true);
}

void PieceBase::StopMovement() {
  log().Info("--dis => ");
  // Also called for a piece that was not moving, by UnSelect and Reset. It registers the piece as
  // occupant of its attached cell before it gives up the reservation and forgets the destination.
  _isMoving = false;
  isSelected = false;
  // A dead or hidden piece is nobody's occupant.
  if (IsLive() && !_dying)
    if (BoardCell* c = AttachedCell()) c->SetOccupyingPiece(this);
  ReleaseReservation();
  _destinationCell.Reset();
  if (Node* sh = _shadow.Get()) sh->SetActive(false);
  SetAnimBool("IsSelected", false);
}

// --- Frame ----------------------------------------------------------------------------

void PieceBase::Update() {
  if (_dying) return;
  if (isSelected) EvaluatePossibleMove();
  if (_cooldownTimer > 0.0f) {
    MatchClock* clock = Clock();
    // The cooldown follows match time: a frame of 0.02 seconds at scale 0.5 takes off 0.01.
    // Without a clock the scale is 0 and the cooldown stands still.
    const float scale = clock ? clock->LogicTimeScale() : 0.0f;
    _cooldownTimer -= time().deltaTime * scale;
  }
  UpdateCooldownDisplay();
  if (_isMoving) Travel();
}

void PieceBase::UpdateCooldownDisplay() {
  if (_cooldownTimer > 0.0f) {
    Node* display = _cooldownDisplay.Get();
    if (display && !display->activeSelf()) {
      PieceOwner* owner = Owner();
      Node* gauge = _commanderSkill.Get();
      const bool commander = owner && owner->CrownSkill() == Skill::Commander;
      if (gauge && commander && !gauge->activeSelf()) {
        // The fraction of the piece's own side's crown, whichever side that is.
        const Item* crown = owner->CurrentItem();
        _commanderGaugeFill = crown ? crown->Value : 0.0f;
        MatchClock* clock = FindCached(scene(), _clock);
        TintNode(gauge, clock ? clock->CommanderNormalColor() : Color::White());
        gauge->SetActive(true);
      }
      if (gauge && !commander && gauge->activeSelf()) gauge->SetActive(false);
      display->SetActive(true);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(_cooldownTimer));
    _cooldownTimerText = text;
    // With a cooldown of 2 and 0.5 left, the fill is (2 - 0.5) / 2 = 0.75. A cooldown of 0 shows
    // as full rather than dividing by zero.
    _timerFill = _cooldown > 0.0f ? (_cooldown - _cooldownTimer) / _cooldown : 1.0f;
  } else if (_timerFill > 0.0f) {
    // A fill still above 0 means a cooldown was on show until now. Zeroing it makes this branch
    // run once at the end of the cooldown instead of on every idle frame.
    _timerFill = 0.0f;
    if (Node* display = _cooldownDisplay.Get()) display->SetActive(false);
    if (!_moveQueue.empty()) {
      // The order is copied and taken off the queue before OnCellClick runs, so it cannot fire
      // twice and a handler that queues or clears orders does not disturb it.
      Handle<BoardCell> queued = _moveQueue.front();
      _moveQueue.pop_front();
      if (Node* gauge = _commanderSkill.Get()) {
        MatchClock* clock = FindCached(scene(), _clock);
        TintNode(gauge, clock ? clock->CommanderNormalColor() : Color::White());
      }
      if (BoardCell* c = queued.Get()) {
        c->ShowCommanderOrder(false);
        // The board may have changed since the order was queued: it is given only if the
        // cell is still one of the piece's destinations.
        if (IsStillDestination(c))
          OnCellClick(c);
        else
          log().Info("piece " + _logicId + ": the queued order to (" + std::to_string(c->x) + ", " +
                     std::to_string(c->y) + ") is no longer a legal move; dropped");
      }
    }
  }
}

void PieceBase::Travel() {
  if (node().localPosition.SqrLength() < kArrivedSqrLength) return;
  MatchClock* clock = Clock();
  if (!clock) return;
  const double now = clock->LogicScaledTime();
  // Progress comes from the match time since the start, not from adding up frames, so the frame
  // rate does not change how long a move takes. A move started at 10 that lasts 2 is a quarter
  // done at 10.5, leaving the piece at 0.75 of its starting offset.
  const double t = _moveTotalTime > 0.0f ? (now - _startTime) / _moveTotalTime : 1.0;
  const float tc = static_cast<float>(std::clamp(t, 0.0, 1.0));
  node().localPosition = _moveStart * (1.0f - tc);

  Board* board = FindBoard();
  BoardCell* c = board ? board->GetClosestCell(this) : nullptr;
  // The cells at both ends of the move are left out: the start is behind the piece and the
  // destination is settled on arrival. Moves made during a pause neither intercept nor touch
  // traps.
  if (c && c != _startingCell.Get() && c != _destinationCell.Get() && !clock->GamePaused()) {
    // The occupant must be a standing enemy; one that is dying or has set off itself is passed by.
    // A piece moving as a knight jumps over everything.
    PieceBase* occupant = c->OccupyingPiece();
    // A cell another piece is on its way to is not taken from it: the piece passes on.
    if (occupant && occupant->IsStanding() && _moveType != PieceType::Knight &&
        occupant->IsWhite() != _isWhite && !c->IsTargeted()) {
      if (EffectHooks* fx = scene().FindObjectOfType<EffectHooks>())
        fx->Intercept(c->node().WorldPosition());
      ReleaseReservation();
      // The order is forced because the piece is already moving. Passing the current time starts a
      // fresh journey from where it is now, and the capture itself waits until it arrives on this
      // cell.
      SetDestination(c, now, true);
      return;
    }
    if (tavlo::Trap* trap = c->Trap.Get()) {
      trap->OnPieceHover(*this);
      // The trap may have killed the piece, and Die has then already cleared its movement, so
      // nothing below may run.
      if (_dying) return;
    }
  }
  if (t >= 1.0 || node().localPosition.SqrLength() < kArrivedSqrLength) {
    node().localPosition = {};
    // The undo hooks are told first, while the captured piece, the cell's occupant and the piece's
    // kind are still as they were before the arrival.
    OnReachDestinationAdd();
    OnReachDestination();
  }
}

// --- Arrival --------------------------------------------------------------------------

void PieceBase::OnReachDestinationAdd() {
  for (UndoHooks* undo : scene().FindObjectsOfType<UndoHooks>()) undo->OnPieceArrival(*this);
}

void PieceBase::OnReachDestination() {
  if (_dying) return;
  MatchClock* clock = Clock();
  // A missing clock counts as a pause, so the landing makes no sound and starts no cooldown.
  const bool paused = !clock || clock->GamePaused();
  if (BoardCell* c = _destinationCell.Get()) {
    PieceBase* occupant = c->OccupyingPiece();
    if (occupant && occupant != this) {
      if (occupant->Owner() != Owner()) {
        log().Info(node().name + " take " + occupant->node().name);
        PlayTakingPiece();
        if (PieceOwner* theirs = occupant->Owner()) {
          // The newcomer takes the cell before the side removes the old occupant. If that removal
          // calls Die, it then finds another piece as occupant and does not empty the cell.
          c->SetOccupyingPiece(this);
          _pieceTaking = this;
          theirs->RemovePiece(occupant, this);
        }
      } else {
        log().Warning("landing on our own piece !");
      }
    }
    if (!paused)
      if (PieceSounds* s = _sounds.Get()) s->PlayStopMoving();
    if (tavlo::Trap* trap = c->Trap.Get()) {
      trap->OnPieceLand(*this);
      if (_dying) return;
    }
    if (!paused) _cooldownTimer = _cooldown;
    PieceOwner* owner = Owner();
    // A king with the Mad crown draws a new way of moving after each arrival. Its _type stays
    // King, so this test holds again next time.
    if (_type == PieceType::King && owner && owner->CrownSkill() == Skill::Mad) {
      _moveType = GetRandomPieceType();
    } else if (_type == PieceType::Pawn && FindBoard() &&
               c->y == (_isWhite ? FindBoard()->YCellCount() - 1 : 0)) {
      // The promotion row is the last one for White and row 0 for Black; with 8 rows White
      // promotes at y = 7.
      PromotePiece();
    }
  }
  // Comes last because it resets _destinationCell, which the steps above still read.
  StopMovement();
}

void PieceBase::PromotePiece() {
  _type = PieceType::Queen;
  _moveType = PieceType::Queen;
  ShowIcon();
  // Only a white piece looks up queen values; a black one keeps the speed and cooldown it has.
  // _originalType is left alone, so Reset can turn the queen back into a pawn.
  if (_isWhite) {
    GameDataManager* data = scene().FindObjectOfType<GameDataManager>(true);
    const float speed = data ? data->GetPieceSpeed(PieceType::Queen, -1) : 0.0f;
    const float cooldown = data ? data->GetPieceCooldown(PieceType::Queen, -1) : 0.0f;
    if (speed > 0.0f && cooldown >= 0.0f) {
      _speed = speed;
      _cooldown = cooldown;
    } else {
      log().Error("piece " + _logicId +
                  ": no usable queen values in the content; the promoted "
                  "queen keeps the pawn's speed and cooldown");
    }
  }
  _isPromoted = true;
}

void PieceBase::PlayTakingPiece() {
  if (PieceAnimator* a = _animator.Get()) a->SetTrigger("TakePiece");
}

void PieceBase::FireAnimationTrigger(std::string_view name) {
  if (PieceAnimator* a = _animator.Get()) a->SetTrigger(name);
}

void PieceBase::SetAnimBool(std::string_view name, bool value) {
  if (PieceAnimator* a = _animator.Get()) a->SetBool(name, value);
}

void PieceBase::ShowBeingTargeted(bool show, Color tint) {
  Node* m = _onBeingTargeted.Get();
  if (!m) return;
  m->SetActive(show);
  if (show) TintNode(m, tint);
}

void PieceBase::ShowCastlingTarget(bool show) {
  if (Node* m = _onCastlingTarget.Get()) m->SetActive(show);
}

// --- Death ----------------------------------------------------------------------------

void PieceBase::Die() {
  // Repeated calls stop here, so the death routine is started once.
  if (_dying || !IsAlive()) return;
  _dying = true;
  // From the first death call the piece plays no more: unselected, not travelling, and no
  // longer its cell's occupant.
  _actionOnNextClick = nullptr;
  isSelected = false;
  ClearPossibleMoves();
  ReleaseReservation();
  _destinationCell.Reset();
  _isMoving = false;
  ClearMoveQueue();
  // A travelling piece is already attached to its destination, where another piece may still
  // stand. Such an occupant is left in place.
  if (BoardCell* c = AttachedCell())
    if (c->OccupyingPiece() == this || !c->OccupyingPiece()) {
      c->EmptyCell();
      c->GetPieceBase(this);
    }
  StartRoutine(DoDie());
}

Routine PieceBase::DoDie() {
  if (PieceSounds* s = _sounds.Get()) s->PlayDeath();
  if (Node* g = _ghost.Get()) scene().Destroy(g);
  PlayDeath();
  co_await WaitSeconds{kDeathWaitSeconds};
  // Only a side with an undo still to use keeps its dead hidden for it.
  UndoHooks* undo = UndoFor(scene(), _isWhite);
  // A side without undo hooks counts as done, so its piece is destroyed rather than hidden.
  const bool undoDone = !undo || undo->IsUndoDone();
  // Read before Destroy, while the parent can still be looked up; the cell is refreshed only after
  // the piece has been given up.
  BoardCell* cell = AttachedCell();
  if (undoDone) {
    scene().Destroy(&node());
    if (cell) cell->GetPieceBase();
  } else {
    // Hidden on its cell, so the undo can bring it back.
    node().SetActive(false);
  }
}

void PieceBase::PlayDeath() {
  if (isQuitting || _onDeathParticle.empty() || !scene().templates().Has(_onDeathParticle)) return;
  const Vec3 at = node().WorldPosition();
  // The effect hangs on the piece's parent, not on the piece, so it stays visible when the piece
  // is hidden or destroyed.
  if (Node* fx = scene().Instantiate(_onDeathParticle, node().parent())) fx->SetWorldPosition(at);
}

void PieceBase::DieSingle() {
  // Unlike Die, this plays no sound or effect and destroys the piece at once, without waiting or
  // keeping it for an undo.
  if (_dying || !IsAlive()) return;
  _dying = true;
  ClearPossibleMoves();
  ReleaseReservation();
  _destinationCell.Reset();
  _isMoving = false;
  ClearMoveQueue();
  if (PieceBase* taking = _pieceTaking.Get()) taking->Reset();
  BoardCell* cell = AttachedCell();
  scene().Destroy(&node());
  if (cell) cell->GetPieceBase();
}

void PieceBase::DestroyPiece() {
  if (_dying) return;
  // Goes through the side, with no capturing piece, so the side decides what follows. With no
  // owner to be found nothing happens.
  if (PieceOwner* o = Owner()) o->RemovePiece(this, nullptr);
}

void PieceBase::Reset() {
  // A hidden piece is not live, so one that DoDie put away must have its node activated before
  // this call, or nothing is restored.
  if (!IsLive()) return;
  if (isSelected) UnSelect(false);
  if (Node* fx = _tempFXRoot.Get())
    for (auto& child : fx->children())
      if (child->IsAlive()) scene().Destroy(child.get());
  // Must be cleared before StopMovement below, which registers only a piece that is not dying as
  // its cell's occupant.
  _dying = false;
  _type = _originalType;
  // The kind is set back before the crown is applied, so a Mad king draws a new way of moving and
  // others return to their own.
  _moveType = _originalType;
  ApplyCrownMoveType();
  ShowIcon();
  _hasMovedOnce = false;
  _isPromoted = false;
  _cooldownTimer = 0.0f;
  // No order queued before a round end or an undo fires later.
  ClearMoveQueue();
  StopMovement();
}

}  // namespace tavlo
