/*
 * Flattens the node tree into a list of laid-out nodes, which drawing reads forwards and hit
 * testing backwards, so what is painted last is tapped first. Placement runs from the top down: a
 * parent's rectangle and its map to the screen place each child. Nothing is cached here, so every
 * draw and every hit test lays the tree out again. Looking up a single node repeats the same
 * placement step along its own path only.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/ui_part.h"

namespace tavlo::ui {
namespace {

// A map can turn or flip the rectangle, so all four corners are mapped and the extremes kept. For
// a turned node the box is larger than the node.
gfx::RectF ScreenBox(const Affine2& m, const gfx::RectF& r) {
  const Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.Right(), r.y}), m.Apply({r.x, r.Bottom()}),
                       m.Apply({r.Right(), r.Bottom()})};
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (Vec2 p : pts)
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a zero width or height, never a negative one.
gfx::RectF Intersect(const gfx::RectF& a, const gfx::RectF& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Passed by value down the walk, so what a node changes reaches its own subtree and not its
// siblings.
struct WalkState {
  float alpha = 1.0f;
  int layer = 0;
  bool interactable = true;
  bool ignoresTaps = false;
  bool clipped = false;
  gfx::RectF clip;
};

struct Walker {
  CanvasLayout& out;
  bool layered = false;
  bool reflecting = false;

  void Walk(Node& node, const Affine2& parentToScreen, const gfx::RectF& parentRect, WalkState st,
            const gfx::RectF* rootRect) {
    if (node.IsDestroyed() || !node.activeInHierarchy()) return;
    NodeFrame frame;
    // The canvas's own node takes the given rectangle and an identity map, so its anchors,
    // position, rotation and scale have no effect.
    if (rootRect)
      frame.rect = *rootRect;
    else
      frame = LayoutNode(node, parentRect);
    const Affine2 toScreen = parentToScreen * frame.toParent;
    NodeFacts facts;
    facts.graphics = &out.graphics;
    // The parts append to one shared array. Taking its size before and after them gives this
    // node's slice, which stays contiguous because children are walked later.
    const size_t firstGraphic = out.graphics.size();
    for (auto& c : node.components())
      if (c->IsAlive() && c->enabled())
        if (auto* part = dynamic_cast<UiPart*>(c.get())) part->Describe(facts);
    // A layer replaces the inherited one, while a group only narrows: alphas 0.5 and 0.5 nest to
    // 0.25, and a child cannot become interactable again below a group that is not.
    if (facts.hasLayer) {
      st.layer = facts.layer;
      layered = true;
    }
    if (facts.group) {
      st.alpha *= facts.group->alpha;
      st.interactable = st.interactable && facts.group->interactable;
      st.ignoresTaps = st.ignoresTaps || facts.group->ignoresTaps;
    }
    // This reference must be filled in before the children are walked, because their own
    // emplace_back calls may reallocate the vector and leave it dangling.
    LaidOutNode& item = out.nodes.emplace_back();
    item.node = &node;
    item.toScreen = toScreen;
    item.rect = frame.rect;
    item.alpha = st.alpha;
    item.layer = st.layer;
    item.interactable = st.interactable;
    item.ignoresTaps = st.ignoresTaps;
    item.clipped = st.clipped;
    item.clip = st.clip;
    item.firstGraphic = static_cast<uint32_t>(firstGraphic);
    item.graphicCount = static_cast<uint32_t>(out.graphics.size() - firstGraphic);
    // Comes after the node's own entry is recorded, so the clip cuts its children and reflection
    // but not its own graphics. A turned node clips to its screen bounding box.
    if (facts.clipsChildren) {
      const gfx::RectF box = ScreenBox(toScreen, frame.rect);
      st.clip = st.clipped ? Intersect(st.clip, box) : box;
      st.clipped = true;
    }
    for (auto& child : node.children()) Walk(*child, toScreen, frame.rect, st, nullptr);
    // A reflection inside a reflection would have no end.
    if (facts.reflects && !reflecting) {
      reflecting = true;
      Walk(*facts.reflects, toScreen, frame.rect, st, nullptr);
      reflecting = false;
    }
  }
};

}  // namespace

NodeFrame LayoutNode(const Node& node, const gfx::RectF& pr) {
  return LayoutRect(node.rect, node.localPosition, node.localRotation, node.localScale, pr);
}

// The local origin is the pivot. Anchors 0 and 1 in a parent 200 wide with size.x -20 give a width
// of 180, and pivot 0.5 then makes the rectangle run from -90 to 90. With equal anchors, size is
// the plain width and height.
NodeFrame LayoutRect(const RectLayout& l, Vec3 localPosition, float rotation, Vec3 scale,
                     const gfx::RectF& pr) {
  const float ax0 = pr.x + l.anchorMin.x * pr.w, ax1 = pr.x + l.anchorMax.x * pr.w;
  const float ay0 = pr.y + l.anchorMin.y * pr.h, ay1 = pr.y + l.anchorMax.y * pr.h;
  const float w = (ax1 - ax0) + l.size.x;
  const float h = (ay1 - ay0) + l.size.y;
  const Vec2 pivotPos{ax0 + (ax1 - ax0) * l.pivot.x + localPosition.x,
                      ay0 + (ay1 - ay0) * l.pivot.y + localPosition.y};
  NodeFrame f;
  f.rect = {-l.pivot.x * w, -l.pivot.y * h, w, h};
  // Read right to left: scale, then rotate, both about the pivot, then move the pivot into the
  // parent's space.
  f.toParent =
      Affine2::Translate(pivotPos) * Affine2::Rotate(rotation) * Affine2::Scale({scale.x, scale.y});
  return f;
}

// Sides are at least one pixel, which keeps Scale above zero for the division in CanvasRect.
Vec2 Canvas::ScreenSize() const {
  if (const Screen* s = scene().Service<Screen>())
    return {static_cast<float>(std::max(s->width, 1)), static_cast<float>(std::max(s->height, 1))};
  return {720.0f, 1280.0f};
}

// The smaller ratio lets the whole reference fit. A 1080 x 2400 screen gives 1.5 and 1.875, so the
// scale is 1.5 and the visible canvas is 720 x 1600.
float Canvas::Scale() const {
  const Vec2 s = ScreenSize();
  return std::min(s.x / std::max(referenceSize.x, 1.0f), s.y / std::max(referenceSize.y, 1.0f));
}

gfx::RectF Canvas::CanvasRect() const {
  const Vec2 s = ScreenSize() / Scale();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

// The negative scale turns y up into y down. On a 1080 x 2400 screen, canvas y 800 becomes -1.5 *
// 800 + 1200 = 0, the top edge.
Affine2 Canvas::CanvasToScreen() const {
  const Vec2 s = ScreenSize();
  const float k = Scale();
  return {k, 0, 0, -k, s.x * 0.5f, s.y * 0.5f};
}

// With the default 90 reference units per cell, 90 canvas units become 16 world units at any
// screen size.
Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
  return ScreenToCanvas(screen) * (kWorldUnitsPerCell / referenceUnitsPerCell);
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
  return CanvasToScreen().Apply(world * (referenceUnitsPerCell / kWorldUnitsPerCell));
}

Affine2 Canvas::NodeToScreen(const Node& target) const {
  Affine2 m;
  RectOf(target, &m);
  return m;
}

// Parents are gathered upwards and applied in reverse, since each rectangle depends on the one
// above. The canvas node itself is left out, as CanvasRect stands in for it. Unlike the walk, this
// does not check whether nodes are active.
gfx::RectF Canvas::RectOf(const Node& target, Affine2* toScreen) const {
  std::vector<const Node*> path;
  for (const Node* n = &target; n && n != &node(); n = n->parent()) path.push_back(n);
  Affine2 m = CanvasToScreen();
  gfx::RectF rect = CanvasRect();
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const NodeFrame f = LayoutNode(**it, rect);
    m = m * f.toParent;
    rect = f.rect;
  }
  if (toScreen) *toScreen = m;
  return rect;
}

Vec2 Canvas::NodeWorldPosition(const Node& n) const {
  return ScreenToWorld(NodeToScreen(n).Apply({0.0f, 0.0f}));
}

CanvasLayout Canvas::Layout() const {
  CanvasLayout out;
  out.nodes.reserve(64);
  Walker w{out};
  const gfx::RectF rect = CanvasRect();
  w.Walk(node(), CanvasToScreen(), rect, WalkState{}, &rect);
  // The stable sort keeps tree order within a layer. Only nodes move; their indices into the
  // graphics array stay valid because that array is not reordered.
  if (w.layered)
    std::stable_sort(out.nodes.begin(), out.nodes.end(),
                     [](const LaidOutNode& a, const LaidOutNode& b) { return a.layer < b.layer; });
  return out;
}

void Canvas::AppendDrawCommands(gfx::DrawList& list) const {
  bool clipOpen = false;
  gfx::RectF openClip;
  const CanvasLayout layout = Layout();
  for (const LaidOutNode& item : layout.nodes) {
    for (uint32_t i = 0; i < item.graphicCount; ++i) {
      Graphic* g = layout.graphics[item.firstGraphic + i];
      // The clip changes only when a graphic needs a different one, so neighbours with the same
      // clip share a push. One open clip is enough, because nested clips were already intersected
      // during layout.
      if (item.clipped != clipOpen || (item.clipped && !(item.clip == openClip))) {
        if (clipOpen) list.PopClip();
        if (item.clipped) list.PushClip(item.clip);
        clipOpen = item.clipped;
        openClip = item.clip;
      }
      DrawContext ctx(list, item.toScreen, item.rect, item.alpha, g->stateTint);
      g->Draw(ctx);
    }
  }
  if (clipOpen) list.PopClip();
}

Canvas::Hit Canvas::HitTest(Vec2 screen) const {
  const CanvasLayout layout = Layout();
  const auto& items = layout.nodes;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->ignoresTaps || (it->clipped && !it->clip.Contains(screen))) continue;
    // A node collapsed to zero scale sends the point to 1e30 on both axes, far outside any
    // ordinary rectangle.
    const Vec2 local = it->toScreen.Inverse().Apply(screen);
    bool caught = false;
    for (auto& c : it->node->components()) {
      if (!c->IsAlive() || !c->enabled()) continue;
      // The order of these tests matters: a component is judged by the first kind it matches, so a
      // graphic that also handles pointers is caught by its raycastTarget and HitTest alone.
      if (auto* g = dynamic_cast<Graphic*>(c.get()))
        caught = caught || (g->raycastTarget && g->HitTest(local, it->rect));
      else if (auto* group = dynamic_cast<TapBlockingGroup*>(c.get()))
        caught = caught || (group->blocksTaps && it->rect.Contains(local));
      else if (auto* h = dynamic_cast<PointerHandler*>(c.get()))
        caught = caught || (h->CatchesTapsInRect() && it->rect.Contains(local));
    }
    if (caught) return {it->node, it->interactable};
  }
  return {};
}

std::vector<Canvas*> CanvasesOf(const Scene& scene) {
  // A canvas sits on a root node (it is the root of its interface tree).
  std::vector<Canvas*> all;
  for (const auto& root : scene.roots()) {
    if (root->IsDestroyed() || !root->activeInHierarchy()) continue;
    if (Canvas* c = root->GetComponent<Canvas>(); c && c->enabled()) all.push_back(c);
  }
  // Canvases with equal sorting orders keep the order of their root nodes.
  std::stable_sort(all.begin(), all.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return all;
}

void BuildDrawList(const Scene& scene, gfx::DrawList& list) {
  // The list is refilled from nothing; without this, commands from an earlier build would stay in
  // it.
  list.Clear();
  for (Canvas* c : CanvasesOf(scene)) c->AppendDrawCommands(list);
}

}  // namespace tavlo::ui
