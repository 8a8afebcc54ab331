#pragma once
// UndoScript: once per visit of the game scene the player may take back one event: their
// own last move, or the opponent's last capture of one of their pieces. It keeps a single
// record of the last undoable event, filled as pieces arrive. It serves white; with two
// players at one screen a second one serves black the same way.
#include <map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "match/flow/match_hooks.h"

namespace tavlo {

class BoardCell;
class GameParameter;
class Node;
class PieceBase;

struct UndoData {
  bool isDead = false;  // a capture of one of the served side's pieces
  Handle<PieceBase> _pieceBase;
  Handle<BoardCell> boardCell;
  Handle<PieceBase> _pieceBaseAI;
  Handle<BoardCell> boardCellAI;  // where the capturing piece's move began
  // Where the recorded white piece's move began (a move record): the cell it goes back to.
  Handle<BoardCell> origin;
};

class UndoScript : public UndoHooks {
 public:
  // White's undo (the first one made).
  static UndoScript* Instance() { return instance_; }
  // Every undo of the scene: white's, and black's when a second player has one.
  static std::vector<UndoScript*> All(Scene& scene);

  Handle<Node> undoBtn;   // editor
  bool _forWhite = true;  // editor: the side whose moves it takes back
  // Set by the match controller 2 s after a countdown ends; no record is taken before.
  bool initilaized = false;
  // Raised when the advert's reward is granted. This build has no adverts, so the tap
  // grants it at once.
  Event<> _reward;
  // Raised after an undo took effect, with the match time (the match record keeps it).
  Event<double> OnUndone;

  void EnableUndoBtn() override;
  void OnPieceArrival(PieceBase& piece) override;
  bool IsUndoDone() const override { return _isUndoDone; }
  bool ServesWhite() const override { return _forWhite; }

  void UndoOnClick();
  void Reward();
  void HideButton();
  // Between rounds: nothing of the last round can be taken back.
  void DropRecord();
  const UndoData* Record() const { return _hasRecord ? &_undos : nullptr; }
  // The undo's own move order is under way (it is not a new order of the player).
  bool InReward() const { return _inReward; }

 protected:
  void Created() override;
  void LateUpdate() override;
  void Destroyed() override;

 private:
  bool Ready() const;
  void RemoveForGood(PieceBase* ownPiece);
  void DestroyOtherHiddenPieces(const PieceBase* keep);
  BoardCell* MoveOrigin(PieceBase& piece) const;

  static inline thread_local UndoScript* instance_ = nullptr;
  UndoData _undos;
  bool _hasRecord = true;  // an empty record until the first one is taken
  bool _isUndoDone = false;
  bool _inReward = false;
  ListenerId _rewardListener = 0;
  Handle<GameParameter> _parameter;
  // Where each travelling piece's move began, kept while it travels: an interception
  // changes the piece's starting cell, but the undo sends it back to where it started.
  std::map<const PieceBase*, std::pair<Handle<PieceBase>, Handle<BoardCell>>> _origins;
};

}  // namespace tavlo
