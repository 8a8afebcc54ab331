#pragma once
// Canvas: the root of an interface tree. It lays out a reference canvas of 9:16
// (720 x 1280 units by default) scaled to fit the screen, centred, with y pointing up and
// the origin at the screen's centre; the units beyond the reference on the longer side
// are visible too. It turns the tree into draw commands and answers which node a screen
// point touches. It also owns the world units of the game: one board cell is
// `kWorldUnitsPerCell` world units however large the screen is.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/gfx/draw_list.h"
#include "engine/ui/affine.h"

namespace tavlo {
class Scene;
}

namespace tavlo::ui {
class Graphic;
}

namespace tavlo::ui {

inline constexpr float kWorldUnitsPerCell = 16.0f;
inline constexpr float kSceneUnitsPerCell = 100.0f;

// One node of the tree as laid out for this frame.
struct LaidOutNode {
  Node* node = nullptr;
  Affine2 toScreen;    // the node's local space (y up) to screen pixels (y down)
  gfx::RectF rect;     // the node's rectangle in its local space
  float alpha = 1.0f;  // product of the tap-blocking groups' alphas above it
  int layer = 0;       // draw-order override
  bool interactable = true;
  bool ignoresTaps = false;
  bool clipped = false;
  gfx::RectF clip;                              // screen pixels, when clipped
  uint32_t firstGraphic = 0, graphicCount = 0;  // in CanvasLayout::graphics
};

struct CanvasLayout {
  std::vector<LaidOutNode> nodes;  // draw order
  std::vector<Graphic*> graphics;
};

class Canvas : public Component {
 public:
  Vec2 referenceSize{720.0f, 1280.0f};
  // Reference units of one board cell, for the world conversion (a board 720 units wide).
  float referenceUnitsPerCell = 90.0f;
  int sortingOrder = 0;  // canvases draw from low to high

  // The screen in pixels (the scene's Screen service; 720 x 1280 without one).
  Vec2 ScreenSize() const;
  float Scale() const;  // pixels per reference unit
  // The visible area in canvas units (at least the reference size), centred on 0.
  gfx::RectF CanvasRect() const;
  Affine2 CanvasToScreen() const;

  Vec2 ScreenToCanvas(Vec2 screen) const { return CanvasToScreen().Inverse().Apply(screen); }
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // A node's local space and the screen (the node must be under this canvas).
  Affine2 NodeToScreen(const Node& node) const;
  // A node's rectangle in its own local space (and, when asked, its map to the screen).
  gfx::RectF RectOf(const Node& node, Affine2* toScreen = nullptr) const;
  Vec2 ScreenToLocal(const Node& node, Vec2 screen) const {
    return NodeToScreen(node).Inverse().Apply(screen);
  }
  // The world position of a node's pivot: what drag snapping compares with the pointer.
  Vec2 NodeWorldPosition(const Node& node) const;

  // Every active node under the canvas, laid out, in draw order.
  CanvasLayout Layout() const;
  void AppendDrawCommands(gfx::DrawList& list) const;
  struct Hit {
    Node* node = nullptr;
    bool interactable = true;  // false: the tap stops here but nothing responds
  };
  // The topmost node catching a tap at `screen`.
  Hit HitTest(Vec2 screen) const;
};

// The rectangle and placement of `node` inside its parent's rectangle.
struct NodeFrame {
  Affine2 toParent;
  gfx::RectF rect;
};
NodeFrame LayoutNode(const Node& node, const gfx::RectF& parentRect);
NodeFrame LayoutRect(const RectLayout& layout, Vec3 localPosition, float rotation, Vec3 scale,
                     const gfx::RectF& parentRect);

// The active canvases (on root nodes) of a scene by sorting order (then tree order).
std::vector<Canvas*> CanvasesOf(const Scene& scene);
// Every canvas of the scene into one draw list.
void BuildDrawList(const Scene& scene, gfx::DrawList& list);

}  // namespace tavlo::ui
