#pragma once
// Pointer routing: what a widget receives. A press goes to the nearest handler at or
// above the touched node; once the pointer moves farther than the drag threshold from
// where it went down, the nearest handler that takes drags begins a drag and the press
// is no longer eligible for a click. A release over the pressed handler, while still
// eligible, is a click; a release while dragging ends the drag and is a drop on the
// handler under the pointer (which may be another widget). Several pointers are followed
// at once (fingers), each with its own press, drag and release; each belongs to the half
// of the screen it went down in, so two people at one screen can each keep their own.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace tavlo {
class Node;
}

namespace tavlo::ui {

class Canvas;

enum class ScreenHalf { Bottom, Top };

struct PointerData {
  int pointerId = 0;
  Vec2 position;       // screen pixels
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the last event
  // Cleared when a drag begins (a handler may clear it itself, to refuse the click).
  bool eligibleForClick = true;
  bool dragging = false;
  // The half of the screen the press went down in; it stays the pointer's for its life.
  ScreenHalf half = ScreenHalf::Bottom;
  Node* pressNode = nullptr;  // the node the press touched
  Node* overNode = nullptr;   // the node under the pointer now (set on move and release)
  const Canvas* canvas = nullptr;

  Vec2 WorldPosition() const;
  Vec2 LocalPosition(const Node& node) const;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesTaps() const { return true; }
  virtual bool HandlesDrag() const { return false; }
  virtual bool HandlesDrop() const { return false; }
  // Catches taps over its whole rectangle even where nothing is drawn (scroll views).
  virtual bool CatchesTapsInRect() const { return false; }
  // Whether this pointer may press or drag it at all; one it refuses passes on to the
  // handler beneath, as if this one took no taps.
  virtual bool TakesPointer(const PointerData&) const { return true; }

  virtual void OnPointerDown(PointerData&) {}
  virtual void OnPointerUp(PointerData&) {}
  virtual void OnPointerClick(PointerData&) {}
  virtual void OnBeginDrag(PointerData&) {}
  virtual void OnDrag(PointerData&) {}
  virtual void OnEndDrag(PointerData&) {}
  virtual void OnDrop(PointerData&) {}
};

// Pointer events as events, for game code that binds behaviour to a node without a class
// of its own (a piece: click selects, drag starts the ghost).
class PointerEvents : public Component, public PointerHandler {
 public:
  bool handlesDrag = true;
  bool handlesDrop = false;
  Event<PointerData&> Down, Up, Click, DragBegun, Dragged, DragEnded, Dropped;

  bool HandlesDrag() const override { return handlesDrag; }
  bool HandlesDrop() const override { return handlesDrop; }
  void OnPointerDown(PointerData& d) override { Down.Invoke(d); }
  void OnPointerUp(PointerData& d) override { Up.Invoke(d); }
  void OnPointerClick(PointerData& d) override { Click.Invoke(d); }
  void OnBeginDrag(PointerData& d) override { DragBegun.Invoke(d); }
  void OnDrag(PointerData& d) override { Dragged.Invoke(d); }
  void OnEndDrag(PointerData& d) override { DragEnded.Invoke(d); }
  void OnDrop(PointerData& d) override { Dropped.Invoke(d); }
};

}  // namespace tavlo::ui
