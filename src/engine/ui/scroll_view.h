#pragma once
// ScrollView: its node is the viewport (children cut to it); dragging anywhere inside it
// moves the content node, and a release while moving flings it, slowing down over time.
// The content never leaves the viewport uncovered along a scrolling axis.
#include "engine/core/handle.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/pointer.h"

namespace tavlo::ui {

class ScrollView : public Component, public PointerHandler, public ClipsChildren {
 public:
  Handle<Node> content;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second

  Vec2 velocity() const { return velocity_; }
  // Where the content stands vertically: 0 shows its bottom edge, 1 its top edge. Content
  // no taller than the viewport rests at the top and reads 1.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  bool IsDragging() const { return dragging_; }

  bool HandlesTaps() const override { return false; }
  bool HandlesDrag() const override { return true; }
  bool CatchesTapsInRect() const override { return true; }
  void OnBeginDrag(PointerData&) override;
  void OnDrag(PointerData& d) override;
  void OnEndDrag(PointerData&) override { dragging_ = false; }

 protected:
  void Update() override;

 private:
  // Moves the content by `delta` local units, kept in bounds; answers the move made.
  Vec2 MoveContent(Vec2 delta);
  // The content's lowest and highest vertical position that keeps the viewport covered;
  // false without content or canvas.
  bool VerticalRange(float& low, float& high) const;
  bool dragging_ = false;
  Vec2 velocity_;
};

}  // namespace tavlo::ui
