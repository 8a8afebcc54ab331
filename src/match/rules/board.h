#pragma once
// The playing field of one match: the grid of cells, the move rules on it, highlighting,
// castling, and the single entry point through which every move order reaches a piece.
// The board keeps no time and decides no captures: pieces travel and capture themselves.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "match/rules/board_cell.h"
#include "match/rules/grid_rules.h"
#include "match/rules/move_order.h"

namespace tavlo {

class PieceBase;
class MatchClock;
struct LevelData;

class Board : public Component {
 public:
  // Set in the scene.
  Handle<Node> bg;
  int _xCellCount = 8;
  int _yCellCount = 8;
  Handle<Node> _boardCellsRoot;
  std::string _boardCellTemplate;
  std::string _whiteSetTemplate;
  std::string _blackSetTemplate;
  Vec3 _topSpawnPoint;
  Vec3 _bottomSpawnPoint;
  // The object template of a trap; a trap record whose name is also a template uses that.
  std::string _trapTemplate = "Trap";
  // The level being played (from the match parameters); its traps are laid by Init.
  const LevelData* level = nullptr;

  bool IsInit() const { return _isInit; }
  int XCellCount() const { return _xCellCount; }
  int YCellCount() const { return _yCellCount; }
  Vec3 TopSpawnPoint() const { return _topSpawnPoint; }
  Vec3 BottomSpawnPoint() const { return _bottomSpawnPoint; }
  bool PlayFromBlackSide() const { return _playFromBlackSide; }
  const std::vector<BoardCell*>& BoardCells() const { return _boardCells; }
  // The cell at (x, y), or none off the grid or before Init.
  BoardCell* Cell(int x, int y) const;

  void Init(bool playFromBlackSide);
  void Reset();
  Node* InitBoardSide(bool isWhite);

  void RpcMovePieceToCell(int x, int y, std::string pieceId, double startTime);
  // The orders of this screen's own player (a move, or a castling's two at once): given
  // now, or, in an online match, handed to the relay, which sends them to the server that
  // gives them back stamped.
  void GiveLocalOrders(const std::vector<MoveOrder>& orders, double now);
  using OrderRelay = std::function<void(const std::vector<MoveOrder>&)>;
  void SetOrderRelay(OrderRelay relay) { _relay = std::move(relay); }
  // Raised for every move order as it reaches the board, before it is checked: the cell,
  // the piece id and the order's match time. The match record listens to it.
  Event<int, int, const std::string&, double> OnMoveOrder;
  Routine DoMovePieceToCell(int x, int y, std::string pieceId, double startTime);

  BoardCell* GetPiecePosition(const PieceBase* piece) const;
  std::vector<BoardCell*> GetPossibleMoves(const PieceBase* pieceToMove, const BoardCell* origin,
                                           bool includeProtection, bool checkTraps) const;
  // The same query into a fixed buffer, for callers that run it many times.
  void GetPossibleMoves(const PieceBase* pieceToMove, const BoardCell* origin,
                        bool includeProtection, bool checkTraps, grid::CellList& out) const;
  std::vector<BoardCell*> HighlightPossibleMove(PieceBase* pieceToMove);
  std::vector<BoardCell*> CheckCastling(const BoardCell* origin, PieceBase* king);
  // The cells of the towers the king may castle with now; changes nothing (the replay
  // checks recorded castlings with it).
  std::vector<BoardCell*> CastlingOptions(const PieceBase* king) const;
  // Answers whether the tap was a castling; otherwise it is an ordinary tap.
  bool CastlingAction(PieceBase* selectedPiece);
  // Takes the castling action back from the king's towers, except those in `keep`.
  void WithdrawCastling(const PieceBase* king, const std::vector<BoardCell*>& keep = {});

  bool IsValideCell(int i, int j, const PieceBase* pieceToMove, bool includeAlly,
                    bool includeTrap) const;
  static bool CellHasHoverTrap(const BoardCell* cell);
  BoardCell* GetClosestCell(const PieceBase* piece) const;

  size_t WaitingOrderCount() const { return _waitingOrders.size(); }

 private:
  class View;
  std::vector<BoardCell*> ToCells(const grid::CellList& list) const;
  PieceBase* FindLivePiece(const std::string& pieceId);
  MatchClock* Clock();
  void LayTraps();

  std::vector<BoardCell*> _boardCells;  // [x * _yCellCount + y]
  bool _playFromBlackSide = false;
  bool _isInit = false;
  std::map<std::string, Handle<PieceBase>> _pieceCache;
  // Orders waiting for a piece that does not exist yet; Reset drops them.
  std::vector<std::string> _waitingOrders;
  OrderRelay _relay;
  int _resetCount = 0;
  Handle<MatchClock> _clock;
};

}  // namespace tavlo
