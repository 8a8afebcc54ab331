/*
 * Builds the grid of cells, answers which piece stands where and where it may go, and carries out
 * move orders. Init must succeed first: until then the cell list is empty and lookups give null or
 * nothing. Questions about moves go to the shared grid rules through View, which reads the live
 * cells for one moving piece. Orders come in through GiveLocalOrders or RpcMovePieceToCell and run
 * as a routine that may wait some frames for its piece; Reset ends such waits. Castling is armed
 * on the towers when the king's moves are highlighted, and becomes two ordinary orders when a
 * tower is clicked.
 */
#include "match/rules/board.h"

#include "content/records.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene.h"
#include "match/flow/match_clock.h"
#include "match/flow/match_hooks.h"
#include "match/pieces/piece_base.h"
#include "match/pieces/trap.h"
#include "match/sides/piece_owner.h"

namespace tavlo {

// The grid as the shared rules read it, for one moving piece.
class Board::View {
 public:
  // The mover may be null; its owner is then null too, and OwnedByMover matches only pieces
  // without an owner.
  View(const Board& b, const PieceBase* mover) : b_(b), owner_(mover ? mover->Owner() : nullptr) {}
  int Columns() const { return b_._xCellCount; }
  int Rows() const { return b_._yCellCount; }
  bool Occupied(int x, int y) const { return Occupant(x, y) != nullptr; }
  bool OwnedByMover(int x, int y) const {
    const PieceBase* p = Occupant(x, y);
    return p && p->Owner() == owner_;
  }
  bool Targeted(int x, int y) const { return At(x, y)->IsTargeted(); }
  bool HoverTrap(int x, int y) const { return CellHasHoverTrap(At(x, y)); }
  bool OwnUnmovedTower(int x, int y) const {
    const PieceBase* p = Occupant(x, y);
    return p && p->Owner() == owner_ && p->Type() == PieceType::Tower && !p->HasMovedOnce();
  }

 private:
  // There is no bounds test here, unlike Board::Cell: the rules must stay within Columns and Rows,
  // and a View must not be queried while the cell list is empty. Cells are stored column by
  // column, so with 8 rows the cell (2, 3) is at 2 * 8 + 3 = 19.
  BoardCell* At(int x, int y) const {
    return b_._boardCells[static_cast<size_t>(x * b_._yCellCount + y)];
  }
  const PieceBase* Occupant(int x, int y) const { return At(x, y)->OccupyingPiece(); }
  const Board& b_;
  const PieceOwner* owner_;
};

namespace {
// The origin is given apart from the piece, so moves can be asked for from a cell it does not
// stand on, such as the one it is travelling to.
grid::Mover MoverAt(const PieceBase& p, const BoardCell& origin) {
  return {p.MoveType(), p.Forward(), p.HasMovedOnce(), origin.x, origin.y};
}
}  // namespace

// Gives null for a cell off the grid and for every cell while the grid is not built, so callers
// can use it to test coordinates from outside.
BoardCell* Board::Cell(int x, int y) const {
  if (x < 0 || y < 0 || x >= _xCellCount || y >= _yCellCount || _boardCells.empty()) return nullptr;
  return _boardCells[static_cast<size_t>(x * _yCellCount + y)];
}

MatchClock* Board::Clock() {
  return FindCached(scene(), _clock);
}

// Does its work once. The flag is set only at the end, so after a failed attempt Init can be
// called again.
void Board::Init(bool playFromBlackSide) {
  if (_isInit) return;
  if (Node* b = bg.Get()) b->localScale = playFromBlackSide ? Vec3{1, -1, 1} : Vec3{1, 1, 1};
  _playFromBlackSide = playFromBlackSide;
  // Checked before the size is used to divide the width and to allocate the cells.
  if (_xCellCount <= 0 || _yCellCount <= 0 || _xCellCount > 16 || _yCellCount > 16) {
    log().Error("board: the grid must have 1 to 16 columns and rows, not " +
                std::to_string(_xCellCount) + " x " + std::to_string(_yCellCount));
    return;
  }
  Node* root = _boardCellsRoot.Get() ? _boardCellsRoot.Get() : &node();
  float w = node().rect.size.x;
  if (w <= 0.0f) {
    w = 100.0f * static_cast<float>(_xCellCount);
    log().Error("board: its rectangle has no width; using 100 units per cell");
  }
  // The cell size comes from the width alone and serves both axes. With a width of 800 and 8
  // columns it is 100, and the column centres run from -350 to 350.
  const float s = w / static_cast<float>(_xCellCount);
  _boardCells.assign(static_cast<size_t>(_xCellCount * _yCellCount), nullptr);
  {
    Scene::BuildBatch batch(scene());
    for (int x = 0; x < _xCellCount; ++x) {
      for (int y = 0; y < _yCellCount; ++y) {
        Node* n = scene().Instantiate(_boardCellTemplate, root);
        BoardCell* cell = n ? n->GetComponent<BoardCell>() : nullptr;
        if (!cell) {
          log().Error("board: the cell template \"" + _boardCellTemplate +
                      "\" is missing or has no BoardCell");
          if (n) scene().Destroy(n);
          // Other methods take an empty list to mean there is no grid; a half-filled one would
          // hand null cells to loops such as the one in Reset.
          _boardCells.clear();
          return;
        }
        n->name = "Cell_" + std::to_string(x) + "_" + std::to_string(y);
        cell->x = x;
        cell->y = y;
        n->SetParent(root, false);
        // The last created cell is drawn first.
        n->SetAsFirstSibling();
        // Only the drawing is turned round for black: with 8 rows, row 0 is drawn in place 7, but
        // the cell keeps y = 0 and its usual index. Rules, orders and records therefore mean the
        // same cell from either side.
        const int yDraw = playFromBlackSide ? _yCellCount - 1 - y : y;
        n->localPosition = {s * (static_cast<float>(x) + 0.5f) - w / 2,
                            s * (static_cast<float>(yDraw) + 0.5f) - w / 2, 0.0f};
        _boardCells[static_cast<size_t>(x * _yCellCount + y)] = cell;
      }
    }
    if (level) LayTraps();
  }
  _isInit = true;
}

// A placement that cannot be used is logged and skipped, and the remaining traps are still laid.
// Needs the finished cell list and a level that is not null.
void Board::LayTraps() {
  for (const TrapPlacement& t : level->Traps) {
    const std::string name = t.Template ? t.Template->Name : std::string("(none)");
    BoardCell* cell = Cell(t.x, t.y);
    if (!cell || !t.Template) {
      log().Error("board: level \"" + level->Name + "\": trap \"" + name + "\" at (" +
                  std::to_string(t.x) + ", " + std::to_string(t.y) + ") " +
                  (cell ? "has no trap record" : "lies off the board") + "; skipped");
      continue;
    }
    // A template named after the trap record wins; otherwise the general trap template is used.
    // Configure then applies the record to either one.
    const std::string& templ = scene().templates().Has(name) ? name : _trapTemplate;
    Node* n = scene().Instantiate(templ, &cell->node());
    tavlo::Trap* trap = n ? n->GetComponent<tavlo::Trap>() : nullptr;
    if (!trap) {
      log().Error("board: trap template \"" + templ + "\" is missing or has no Trap; skipped");
      if (n) scene().Destroy(n);
      continue;
    }
    trap->Configure(*t.Template);
    n->SetParent(&cell->node(), false);
    n->localPosition = {};
    // This link is how CellHasHoverTrap finds the trap.
    cell->Trap = trap;
  }
}

void Board::Reset() {
  _pieceCache.clear();
  for (const std::string& id : _waitingOrders)
    log().Info("board: dropped the waiting move order for \"" + id + "\", no piece carries it");
  _waitingOrders.clear();
  // Each routine still waiting for a piece compares this count with the one it started with, and
  // ends on its next frame. Clearing _waitingOrders alone would not stop it, as that list only
  // serves the log.
  ++_resetCount;
  for (tavlo::Trap* t : scene().FindObjectsOfType<tavlo::Trap>(true)) t->Reset();
  for (BoardCell* c : _boardCells) {
    c->EmptyCell();
    c->SetTargeted(false);
  }
}

Node* Board::InitBoardSide(bool isWhite) {
  const std::string& name = isWhite ? _whiteSetTemplate : _blackSetTemplate;
  Node* n = scene().Instantiate(name, &node());
  if (!n) {
    log().Error("board: the piece set template \"" + name + "\" is missing");
    return nullptr;
  }
  n->SetParent(&node(), false);
  n->localPosition = {};
  n->localRotation = 0.0f;
  return n;
}

// The id is taken by value and moved into the routine, which can outlive the caller's string while
// it waits.
void Board::RpcMovePieceToCell(int x, int y, std::string pieceId, double startTime) {
  StartRoutine(DoMovePieceToCell(x, y, std::move(pieceId), startTime));
}

void Board::GiveLocalOrders(const std::vector<MoveOrder>& orders, double now) {
  // With a relay set, nothing moves here and the time is not passed on; giving the orders to a
  // board is then left to the relay.
  if (_relay) {
    _relay(orders);
    return;
  }
  // All orders of one call share the same time, which RecordedOrderCheck relies on to pair the two
  // halves of a castling.
  for (const MoveOrder& o : orders) RpcMovePieceToCell(o.x, o.y, o.pieceId, now);
}

PieceBase* Board::FindLivePiece(const std::string& pieceId) {
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>())
    if (p->LogicId() == pieceId) return p;
  return nullptr;
}

// Announces the order, finds its piece, then tests and starts the move. The event comes before all
// tests, so listeners also hear of orders that are dropped below. If no piece carries the id yet,
// the search is repeated every frame until one appears or Reset is called.
Routine Board::DoMovePieceToCell(int x, int y, std::string pieceId, double startTime) {
  OnMoveOrder.Invoke(x, y, pieceId, startTime);
  for (UndoHooks* undo : scene().FindObjectsOfType<UndoHooks>(true)) undo->EnableUndoBtn();
  PieceBase* piece = nullptr;
  auto cached = _pieceCache.find(pieceId);
  // A cached piece counts only while its handle still resolves and it is live; otherwise the scene
  // is searched again.
  if (cached != _pieceCache.end() && cached->second.Get() && cached->second->IsLive())
    piece = cached->second.Get();
  if (!piece) {
    const int resetAtStart = _resetCount;
    bool waiting = false;
    for (;;) {
      piece = FindLivePiece(pieceId);
      _pieceCache[pieceId] = piece;
      if (piece) break;
      if (!waiting) {
        _waitingOrders.push_back(pieceId);
        waiting = true;
      }
      co_await NextFrame{};
      // Tested before the next search, so an order from before a reset cannot move a piece set up
      // after it.
      if (_resetCount != resetAtStart) co_return;  // Reset dropped the order
    }
    if (waiting) {
      auto it = std::find(_waitingOrders.begin(), _waitingOrders.end(), pieceId);
      // Removes a single entry: two orders waiting for the same id have one each.
      if (it != _waitingOrders.end()) _waitingOrders.erase(it);
    }
  }
  BoardCell* target = Cell(x, y);
  if (!target) {
    log().Error("board: move order for \"" + pieceId + "\" to (" + std::to_string(x) + ", " +
                std::to_string(y) + ") lies off the board; dropped");
    co_return;
  }
  // White's order is dropped while its piece rests or travels. Black's passes this line, so a
  // travelling black piece can be sent on if CanStartMove agrees.
  if (piece->IsWhite() && (piece->IsCoolingDown() || piece->IsMoving())) co_return;
  if (!piece->CanStartMove()) co_return;
  // The cell is freed before the piece sets out. From then on GetPiecePosition does not find the
  // piece there, which is how callers recognise one on its way.
  if (BoardCell* from = GetPiecePosition(piece)) from->EmptyCell();
  piece->SetDestination(target, startTime, !piece->IsWhite());
}

// Searches the cells rather than asking the piece, so the result is null for a piece that occupies
// none, and for a null piece.
BoardCell* Board::GetPiecePosition(const PieceBase* piece) const {
  if (!piece) return nullptr;
  for (BoardCell* c : _boardCells)
    if (c->OccupyingPiece() == piece) return c;
  return nullptr;
}

// Callers use the pointers without testing them, so the coordinates must lie on the board.
std::vector<BoardCell*> Board::ToCells(const grid::CellList& list) const {
  std::vector<BoardCell*> out;
  out.reserve(static_cast<size_t>(list.size()));
  for (const grid::CellCoord& c : list) out.push_back(Cell(c.x, c.y));
  return out;
}

void Board::GetPossibleMoves(const PieceBase* pieceToMove, const BoardCell* origin,
                             bool includeProtection, bool checkTraps, grid::CellList& out) const {
  // Cleared before the early return, so a reused list never keeps the moves of an earlier call.
  out.clear();
  if (!pieceToMove || !origin || _boardCells.empty()) return;
  grid::GetPossibleMoves(View(*this, pieceToMove), MoverAt(*pieceToMove, *origin),
                         includeProtection, checkTraps, out);
}

std::vector<BoardCell*> Board::GetPossibleMoves(const PieceBase* pieceToMove,
                                                const BoardCell* origin, bool includeProtection,
                                                bool checkTraps) const {
  grid::CellList list;
  GetPossibleMoves(pieceToMove, origin, includeProtection, checkTraps, list);
  return ToCells(list);
}

std::vector<BoardCell*> Board::HighlightPossibleMove(PieceBase* pieceToMove) {
  BoardCell* origin = GetPiecePosition(pieceToMove);
  if (!origin) return {};
  grid::CellList list;
  std::vector<BoardCell*> castling;
  if (pieceToMove->MoveType() == PieceType::King) {
    grid::GetAroundCell(View(*this, pieceToMove), MoverAt(*pieceToMove, *origin), false, false,
                        list);
    // These are the towers' own cells, not the cell the king lands on. That is why the loop below
    // marks the tower itself instead of tinting its cell.
    castling = CheckCastling(origin, pieceToMove);
    for (BoardCell* c : castling) list.Add(c->x, c->y);
    // Runs after the castling cells are added, so cells under attack are filtered from both kinds
    // of move.
    list.RemoveIf([&](const grid::CellCoord& c) { return Cell(c.x, c.y)->IsTargeted(); });
  } else {
    grid::GetPossibleMoves(View(*this, pieceToMove), MoverAt(*pieceToMove, *origin), false, false,
                           list);
  }
  std::vector<BoardCell*> cells = ToCells(list);
  const Color tint = pieceToMove->IsCoolingDown() ? pieceToMove->CellSelectionColorOnCooldown()
                                                  : pieceToMove->CellSelectionColor();
  for (BoardCell* c : cells) {
    if (std::find(castling.begin(), castling.end(), c) != castling.end()) {
      if (PieceBase* tower = c->OccupyingPiece()) tower->ShowCastlingTarget(true);
    } else {
      c->HighLight(tint);
    }
  }
  return cells;
}

// Besides listing the towers the king can castle with, this arms them: the next click on one runs
// CastlingAction. Use CastlingOptions to ask without changing any piece. With a null origin, as
// for a king on its way, the list is empty and the king's towers all lose the action.
std::vector<BoardCell*> Board::CheckCastling(const BoardCell* origin, PieceBase* king) {
  std::vector<BoardCell*> out;
  if (origin && king && !_boardCells.empty()) {
    grid::CellList list;
    grid::CastlingCells(View(*this, king), MoverAt(*king, *origin), list);
    out = ToCells(list);
    for (BoardCell* c : out)
      c->OccupyingPiece()->ActionOnNextClick() = [this](PieceBase* p) { CastlingAction(p); };
  }
  // A tower the king can no longer castle with must not keep the action.
  if (king) WithdrawCastling(king, out);
  return out;
}

// Changes nothing on the board, so the replay's check can call it without arming a tower.
std::vector<BoardCell*> Board::CastlingOptions(const PieceBase* king) const {
  const BoardCell* origin = GetPiecePosition(king);
  if (!origin || _boardCells.empty()) return {};
  grid::CellList list;
  grid::CastlingCells(View(*this, king), MoverAt(*king, *origin), list);
  return ToCells(list);
}

// Disarms the towers of the king's owner, except those on the cells in keep. Towers of the other
// side are passed over, and so are those with no action set.
void Board::WithdrawCastling(const PieceBase* king, const std::vector<BoardCell*>& keep) {
  if (!king) return;
  const PieceOwner* owner = king->Owner();
  for (BoardCell* c : _boardCells) {
    PieceBase* p = c->OccupyingPiece();
    if (!p || p == king || p->Type() != PieceType::Tower || p->Owner() != owner) continue;
    if (std::find(keep.begin(), keep.end(), c) != keep.end()) continue;
    if (p->ActionOnNextClick()) {
      p->ActionOnNextClick() = nullptr;
      p->ShowCastlingTarget(false);
    }
  }
}

bool Board::CastlingAction(PieceBase* selectedPiece) {
  if (!selectedPiece || selectedPiece->Type() != PieceType::Tower) return false;
  BoardCell* p = GetPiecePosition(selectedPiece);
  PieceOwner* owner = selectedPiece->Owner();
  PieceBase* king = owner ? owner->King() : nullptr;
  if (!p || !king || !king->IsLive()) return false;
  BoardCell* kingCell = GetPiecePosition(king);
  // Asked again at the click, because pieces may have moved since the tower was armed. A king that
  // has left its cell gives an empty list, so the castling is refused.
  const std::vector<BoardCell*> still = CheckCastling(kingCell, king);
  if (std::find(still.begin(), still.end(), p) == still.end()) {
    selectedPiece->ActionOnNextClick() = nullptr;
    return false;
  }
  int towerTo = 0, kingTo = 0;
  if (!grid::CastlingTargets(_xCellCount, p->x, towerTo, kingTo)) return false;
  MatchClock* clock = Clock();
  const double now = clock ? clock->LogicScaledTime() : 0.0;
  const int row = p->y;
  // The tower goes first and the king second, with one time for both: RecordedOrderCheck
  // recognises a castling in a replay by exactly this sequence.
  GiveLocalOrders({{selectedPiece->LogicId(), towerTo, row}, {king->LogicId(), kingTo, row}}, now);
  return true;
}

bool Board::IsValideCell(int i, int j, const PieceBase* pieceToMove, bool includeAlly,
                         bool /*includeTrap*/) const {
  if (_boardCells.empty()) return false;
  return grid::IsValideCell(View(*this, pieceToMove), i, j, includeAlly);
}

// A cell without a trap, or with one that is inactive or not set off by hovering, gives false, as
// does a null cell.
bool Board::CellHasHoverTrap(const BoardCell* cell) {
  const tavlo::Trap* t = cell ? cell->Trap.Get() : nullptr;
  return t && t->IsActive() && t->ActivateOnHover();
}

BoardCell* Board::GetClosestCell(const PieceBase* piece) const {
  if (!piece) return nullptr;
  const Vec3 pos = piece->node().WorldPosition();
  BoardCell* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (BoardCell* c : _boardCells) {
    const float d = (c->node().WorldPosition() - pos).SqrLength();
    // Squared distances are enough for comparing. The strict test keeps the first cell on a tie,
    // so a piece midway between (0, 0) and (0, 1) gets (0, 0). Without cells the result stays
    // null.
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}

}  // namespace tavlo
