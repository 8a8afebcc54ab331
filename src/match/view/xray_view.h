#pragma once
// Shows the timing x-ray over the pieces while one of the player's pieces is selected:
// on each lit cell when the piece would be there ("0.8 s"), a cross where an enemy piece
// could be there first and a warning sign where one could take it before it may move on.
// Switched off by the settings store's view_settings::kTimingXray.
#include <array>
#include <string>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "match/view/timing_xray.h"

namespace tavlo {

class Board;
class PieceBase;

namespace ui {
class Text;
}

class XRayView : public ui::Graphic {
 public:
  Handle<tavlo::Board> board;
  float labelSize = 24.0f;

  bool Shown() const { return _enabled; }
  void SetShown(bool on) { _enabled = on; }
  // What is shown now (empty when nothing is selected), for tests and looks.
  const xray::Result& Current() const { return _result; }
  // The text on the label of a cell, empty when there is none.
  std::string LabelAt(int x, int y) const;

  // The snapshot the x-ray reads, built from the live board; answers the index of
  // `selected` in it, or -1.
  static int Snapshot(const Board& board, const PieceBase* selected, xray::Position& out);

  void Draw(ui::DrawContext& ctx) override;

 protected:
  void Created() override { raycastTarget = false; }
  void Start() override;
  void LateUpdate() override;

 private:
  static constexpr int kLabels = 32;
  void HideLabels(int from);

  bool _enabled = true;
  std::string _pattern = "{0} s";
  xray::Position _position;
  xray::Result _result;
  std::array<Handle<ui::Text>, kLabels> _labels;
  std::array<std::string, kLabels> _labelCell;  // "x,y" of each shown label
};

}  // namespace tavlo
