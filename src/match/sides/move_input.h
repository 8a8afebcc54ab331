#pragma once
// Move input of the local player: tap a piece, then one of its highlighted cells; or drag
// the piece and drop its ghost on a cell. Both end in the piece's cell-click, which gives
// the move order, queues it under the Commander allowance, or refuses it with a sound.
// Pointer events come from the interface toolkit's routing (mouse and touch alike).
#include <functional>
#include <string>
#include <vector>

#include "content/constants.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer.h"

namespace tavlo {

class BoardCell;
class PieceBase;
class PieceOwner;
class Scene;
struct Skin;

namespace ui {
class Canvas;
}

// How far the pointer must move before a press on a piece becomes a drag, as a share of
// a board cell: one-cell drags start, taps stay taps, at every screen size. (The snap
// radius of the ghost is Constants::kDragCellSnapRadius.)
inline constexpr float kDragThresholdCells = 1.0f / 3.0f;
// That distance in screen pixels for the canvas that holds the board.
float DragThresholdPixels(const ui::Canvas& canvas);
// The object template of the built-in drag ghost.
inline constexpr const char* kGhostDragTemplate = "GhostDrag";

namespace move_input {
// What a tap on a piece does: offered castling, select, nothing while travelling, or
// unselect.
void OnClick(PieceBase& piece);
// What a tap (or drop) on one of the selected piece's destinations does.
void OnCellClick(PieceBase& piece, BoardCell& cell);
// The start of a drag; `pointerId` is the pointer the ghost follows. Answers whether a
// ghost was made.
bool OnDrag(PieceBase& piece, int pointerId, Vec2 screen);
// Whether a finger may act for the side: with two sides played by fingers at one screen,
// white's fingers are those that went down in the bottom half of the screen and black's
// those of the top half; with one such side every finger is its player's.
bool FingerPlaysFor(const ui::PointerData& finger, const PieceOwner& side);
}  // namespace move_input

// On every piece: turns the piece's taps and drags into move input. A piece that takes
// no taps lets them through to its cell (an enemy piece on a destination is a capture).
class PieceInput : public Component, public ui::PointerHandler {
 public:
  bool HandlesTaps() const override;
  bool HandlesDrag() const override { return HandlesTaps(); }
  bool CatchesTapsInRect() const override { return HandlesTaps(); }
  // The other player's finger passes through to the cell (a capture of this piece).
  bool TakesPointer(const ui::PointerData& d) const override;
  void OnPointerClick(ui::PointerData& d) override;
  void OnBeginDrag(ui::PointerData& d) override;
  void OnDrag(ui::PointerData& d) override;
  void OnEndDrag(ui::PointerData& d) override;

 protected:
  void Start() override;

 private:
  PieceBase* Piece() const;
};

// On every cell: a tap raises the cell's OnBoardCellClick. While it does, the tapping
// finger is known, so that only its own side's selected piece answers. With larger touch
// targets a tap just outside one of the selected piece's lit cells (within
// Constants::kLargeTargetSnapRadius of its centre) counts as a tap on that cell.
class CellInput : public Component, public ui::PointerHandler {
 public:
  bool CatchesTapsInRect() const override { return true; }
  void OnPointerClick(ui::PointerData& d) override;
  const ui::PointerData* TappingFinger() const { return _finger; }

 private:
  // The lit cell of the finger's selected piece a near miss on this cell means, or none.
  BoardCell* NearMiss(const ui::PointerData& d) const;
  const ui::PointerData* _finger = nullptr;
};

// The translucent copy of a dragged piece that follows the pointer and snaps onto the
// nearest highlighted cell.
class GhostDrag : public Component {
 public:
  Handle<Node> _icon;
  Handle<Node> _isCoolingDown;
  Handle<Node> _timer;
  Handle<Node> _kingCrown;

  PieceBase* Original() const;
  // Also records the cell the piece stands on: dropping there means no move.
  void SetOriginal(PieceBase* piece);
  void SetSkin(const Skin* skin);
  void SetKingCrown(const std::string& picture);
  void SetPointer(int pointerId) { _pointerId = pointerId; }

  void OnDrag(Vec2 screenPosition);
  void OnDrop();

  // For tests and looks: where the ghost stands and what it shows.
  Vec3 LastPosition() const { return _lastPosition; }
  BoardCell* SnappedCell() const { return _snapped.Get(); }
  BoardCell* OriginCell() const { return _orginCell.Get(); }
  float TimerFill() const { return _timerFill; }
  const std::string& IconSprite() const { return _iconSprite; }
  Color IconColor() const { return _iconColor; }
  const std::string& KingCrown() const { return _kingCrownPicture; }

 protected:
  void Created() override;
  void LateUpdate() override;

 private:
  // The piece's highlighted cells with the origin cell last; a copy, never the piece's.
  std::vector<BoardCell*> Candidates() const;
  BoardCell* Nearest(const std::vector<BoardCell*>& cells) const;
  Vec2 CellWorld(const BoardCell& cell) const;
  ui::Canvas* FindCanvas();

  Handle<PieceBase> original;
  Vec3 _lastPosition;
  Vec2 _lastScreen;
  bool _hasPointer = false;
  Handle<ui::Canvas> _canvas;
  Handle<BoardCell> _orginCell;
  Handle<BoardCell> _snapped;
  float _snapRadius = Constants::kDragCellSnapRadius;  // wider with larger touch targets
  int _pointerId = 0;
  bool _dropped = false;
  float _timerFill = 0.0f;
  std::string _iconSprite;
  Color _iconColor = Color::White();
  std::string _kingCrownPicture;
};

// Registers the built-in ghost template (a node with a GhostDrag and its parts); `dress`
// gives it looks.
void RegisterGhostTemplate(Scene& scene, std::function<void(Node&)> dress = {});

}  // namespace tavlo
