#pragma once
// How the match screen looks: the components that hand what the match writes (texts,
// pictures' tints and fills, the countdown, the pieces' cooldown rings, the round icons'
// state) to the interface toolkit that draws them, and helpers that give nodes their
// pictures and texts.
#include <string>

#include "content/art/icon_art.h"
#include "content/types.h"
#include "engine/core/color_target.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/text/text_engine.h"

namespace tavlo {

class Countdown;
class TextSlot;
class ImageSlot;
class Node;
class PieceBase;
class TextSlot;
class ImageSlot;

namespace ui {
class Picture;
class TapBlockingGroup;
class Text;
}  // namespace ui
namespace art {
class PieceGraphic;
}

// Copies a TextSlot's text and an ImageSlot's tint and fill on the same node into its
// Text and Picture, every frame.
class SlotMirror : public Component {
 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Handle<TextSlot> _textSlot;
  Handle<ui::Text> _text;
  Handle<ImageSlot> _imageSlot;
  Handle<ui::Picture> _picture;
};

// The countdown's seconds and fill on its dial.
class CountdownView : public Component {
 public:
  Handle<Countdown> countdown;
  Handle<ui::Text> text;
  Handle<ui::Picture> ring;

 protected:
  void LateUpdate() override;
};

// A piece's looks follow its state: the silhouette of what it is now (a promoted pawn is
// a queen), lifted over its shadow while selected, the crown of its side on a king, and
// the cooldown ring showing the time left (full right after a move, gone when ready).
class PieceView : public Component {
 public:
  Handle<PieceBase> piece;
  Handle<ui::Picture> ring;
  Handle<art::PieceGraphic> graphic;
  Handle<ui::Picture> crown;
  // Cooldown told by shape as well as colour (an access option): a pie of the time left
  // while resting, a check mark once ready.
  Handle<ui::Picture> pie;
  Handle<Node> readyMark;

  bool ByShape() const { return _byShape; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::string _crownShown;
  bool _byShape = false;
  bool _still = false;  // reduced motion: the selected piece is not lifted
  bool _crownHiddenInDeath = false;
};

// A picture that shows the drawn shape a match slot names (an objective card's icon, the
// crown of the skill button). A name without a drawing is reported once.
class SlotIcon : public Component {
 public:
  Handle<ImageSlot> slot;
  Handle<ui::Picture> picture;

 protected:
  void LateUpdate() override;

 private:
  std::string _shown;
  bool _first = true;
};

// A round icon shows its lit picture while its "on" parameter is set.
class RoundIconView : public Component {
 public:
  Handle<Node> on;

 protected:
  void LateUpdate() override;
};

// The alpha of a node's whole tree (its tap-blocking group's), as a colour target a clip
// or tween can fade.
class GroupAlpha : public Component, public ColorTarget {
 public:
  Handle<ui::TapBlockingGroup> group;
  Color GetColor() const override;
  void SetColor(Color c) override;
};

namespace view {

// Lets a clip on `node` fade everything under it together; taps pass as before.
void WholeFade(Node* node);
ui::Picture& Box(Node* node, Color color, float cornerRadius = 0.0f);
ui::Picture& Circle(Node* node, Color color, float outline = 0.0f);
// A text the match writes (a TextSlot), drawn in `size` units.
TextSlot& Label(Node* node, float size, Color color = Color::White(),
                text::HAlign align = text::HAlign::Center);
// A picture the match tints and fills (an ImageSlot), drawn as a rounded box.
ImageSlot& Image(Node* node, Color color, float cornerRadius = 8.0f);
// A round button showing a drawn icon (undo, help, quit, retry...).
ui::Picture& IconButtonFace(Node* button, art::Icon icon, Color disc, Color ink);
// A child of `node` that shows the shape the node's ImageSlot names, `share` of its size.
void SlotIconChild(Node* node, ImageSlot& slot, Color ink, float share = 0.7f);
// The files a to h under the board and the ranks 1 to 8 beside it, in the board's frame.
void BoardCoordinates(Node* board);
// A piece's looks: its silhouette in the side's colours, the shadow, the markers and the
// cooldown ring.
void DressPiece(Node* pieceNode, PieceBase& piece, PieceType type, bool white);

}  // namespace view
}  // namespace tavlo
