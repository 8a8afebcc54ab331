#pragma once
// One cell of the board: its coordinates, who stands on it, whether a piece is on its way
// to it, the trap lying on it, and its tint.
#include "engine/core/color_target.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace tavlo {

class PieceBase;
class Trap;

class BoardCell : public Component {
 public:
  Event<BoardCell*> OnBoardCellClick;
  Handle<tavlo::Trap> Trap;
  int x = 0;
  int y = 0;
  Color _unselectedColor = Color::White();
  ColorTarget* _image = nullptr;  // optional picture on the cell's node
  Handle<Node> _commanderQueue;

  // The piece standing here; none while it travels, once it died, or when it is hidden.
  PieceBase* OccupyingPiece() const;
  void SetOccupyingPiece(PieceBase* piece);
  bool IsTargeted() const { return _isTargeted; }
  void SetTargeted(bool targeted) { _isTargeted = targeted; }

  void HighLight(Color color);
  void UnHighlight();
  void ShowCommanderOrder(bool show);
  void OnClick() { OnBoardCellClick.Invoke(this); }
  void EmptyCell() { _occupyingPiece.Reset(); }
  // Occupancy rescan: the first live piece standing under this cell becomes the occupant;
  // an occupant that is no longer a live piece standing here is dropped. `except` is a
  // piece that must not be counted (one that is dying).
  void GetPieceBase(const PieceBase* except = nullptr);

  Color Tint() const { return _tint; }

 protected:
  void Created() override;
  void Enabled() override;

 private:
  void SetTint(Color c);

  Handle<PieceBase> _occupyingPiece;
  bool _isTargeted = false;
  bool _rescanArmed = false;
  Color _tint = Color::White();
};

// Tints every colour target on a node (a marker's picture).
void TintNode(Node* node, Color color);

}  // namespace tavlo
