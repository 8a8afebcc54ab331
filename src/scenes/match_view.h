#pragma once
// How the match screen looks: the components that hand what the match writes (texts,
// pictures' tints and fills, the countdown, the pieces' cooldown rings, the round icons'
// state) to the interface toolkit that draws them, and helpers that give nodes their
// pictures and texts.
#include <string>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/text/text_engine.h"

namespace tavlo {

class Countdown;
class Node;
class PieceBase;
class TextSlot;
class ImageSlot;

namespace ui {
class Picture;
class Text;
}  // namespace ui

// Copies a TextSlot's text and an ImageSlot's tint and fill on the same node into its
// Text and Picture, every frame.
class SlotMirror : public Component {
 protected:
  void LateUpdate() override;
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

// A piece's cooldown ring follows its cooldown.
class PieceView : public Component {
 public:
  Handle<PieceBase> piece;
  Handle<ui::Picture> ring;

 protected:
  void LateUpdate() override;
};

// A round icon shows its lit picture while its "on" parameter is set.
class RoundIconView : public Component {
 public:
  Handle<Node> on;

 protected:
  void LateUpdate() override;
};

namespace view {

ui::Picture& Box(Node* node, Color color, float cornerRadius = 0.0f);
ui::Picture& Circle(Node* node, Color color, float outline = 0.0f);
// A text the match writes (a TextSlot), drawn in `size` units.
TextSlot& Label(Node* node, float size, Color color = Color::White(),
                text::HAlign align = text::HAlign::Center);
// A picture the match tints and fills (an ImageSlot), drawn as a rounded box.
ImageSlot& Image(Node* node, Color color, float cornerRadius = 8.0f);
// A piece's looks: its silhouette in the side's colours, the shadow, the markers and the
// cooldown ring.
void DressPiece(Node* pieceNode, PieceBase& piece, PieceType type, bool white);

}  // namespace view
}  // namespace tavlo
