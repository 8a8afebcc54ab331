/*
 * Turns raw pointer events into handler calls. A Down hit-tests the canvases, chooses a press
 * handler and a drag handler, and stores them as a gesture under the pointer's id; Move and Up
 * then act on that gesture without choosing again. Up, Cancel and disabling the system all end in
 * Release, which sends the closing calls. Handlers are kept as handles and looked up before a
 * call, because an earlier callback may have disabled or destroyed them.
 */
#include "engine/ui/event_system.h"

#include <functional>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/screen.h"

namespace tavlo::ui {
namespace {

// Climbs from the hit node towards the root and takes the first active component that passes both
// `wants` and TakesPointer. A refusal moves the search on to the next component of the same node,
// then to the parent. A null `hit` gives null.
Component* FindHandler(Node* hit, const PointerData& data,
                       const std::function<bool(PointerHandler&)>& wants) {
  for (Node* n = hit; n; n = n->parent()) {
    for (auto& c : n->components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && wants(*h) && h->TakesPointer(data))
        return c.get();
    }
  }
  return nullptr;
}

PointerHandler* AsHandler(const Handle<Component>& h) {
  Component* c = h.Get();
  return c && c->IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

}  // namespace

Vec2 PointerData::WorldPosition() const {
  return canvas ? canvas->ScreenToWorld(position) : position;
}

// Without a canvas there is no mapping, so the raw screen position comes back.
Vec2 PointerData::LocalPosition(const Node& n) const {
  return canvas ? canvas->ScreenToLocal(n, position) : position;
}

void EventSystem::Created() {
  // Two of them would deliver every tap twice: the first one in the scene routes.
  for (EventSystem* other : scene().FindObjectsOfType<EventSystem>(true))
    if (other != this && other->IsAlive()) {
      log().Warning("EventSystem on '" + node().name + "': the scene already has one (on '" +
                    other->node().name + "'); this one routes nothing");
      return;
    }
  scene().OnPointer.Add(*this, [this](const PointerEvent& e) { OnPointer(e); });
}

void EventSystem::Disabled() {
  // Presses in flight end as if the pointer were lost.
  while (!gestures_.empty()) {
    // The gesture is copied out and erased before its callbacks run, and begin() is read afresh
    // each round, so a callback that changes the map cannot leave a stale iterator here.
    auto it = gestures_.begin();
    Gesture g = it->second;
    gestures_.erase(it);
    Release(g, {PointerEvent::Type::Cancel, g.data.position, g.data.pointerId}, true);
  }
}

// Walks the canvases from last to first and stops at the first hit. On a miss the front canvas is
// still reported, so the press can convert its positions; it is null only when there are no
// canvases.
Canvas::Hit EventSystem::HitTest(Vec2 screen, const Canvas** canvasOut) const {
  const auto canvases = CanvasesOf(scene());
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas::Hit hit = (*it)->HitTest(screen);
    if (hit.node) {
      if (canvasOut) *canvasOut = *it;
      return hit;
    }
  }
  if (canvasOut) *canvasOut = canvases.empty() ? nullptr : canvases.front();
  return {};
}

void EventSystem::OnPointer(const PointerEvent& e) {
  if (!IsActiveAndEnabled()) return;
  switch (e.type) {
    case PointerEvent::Type::Down: {
      if (gestures_.count(e.pointerId)) return;  // a second press of one pointer is noise
      const Canvas* canvas = nullptr;
      const Canvas::Hit hit = HitTest(e.position, &canvas);
      Gesture g;
      g.data.pointerId = e.pointerId;
      g.data.position = g.data.pressPosition = e.position;
      g.data.pressNode = g.data.overNode = hit.node;
      g.data.canvas = canvas;
      const Screen* screen = scene().Service<Screen>();
      const float height = screen ? static_cast<float>(screen->height) : 1280.0f;
      // Screen y grows downwards here: at height 1280, y 639 is Top and 640 is Bottom.
      g.data.half = e.position.y < height * 0.5f ? ScreenHalf::Top : ScreenHalf::Bottom;
      // A press on nothing, or on a node that is not interactable, still becomes a gesture, only
      // without handlers.
      if (hit.node && hit.interactable) {
        // The two searches are separate, so a button inside a ScrollView can get the press while
        // the ScrollView gets the drag.
        g.press = FindHandler(hit.node, g.data, [](PointerHandler& h) { return h.HandlesTaps(); });
        g.drag = FindHandler(hit.node, g.data, [](PointerHandler& h) { return h.HandlesDrag(); });
      }
      // The handler is given the stored copy, so a change it makes, such as clearing
      // eligibleForClick, lasts until the release.
      auto& stored = gestures_[e.pointerId] = g;
      if (PointerHandler* h = AsHandler(stored.press)) h->OnPointerDown(stored.data);
      break;
    }
    case PointerEvent::Type::Move: {
      auto it = gestures_.find(e.pointerId);
      if (it == gestures_.end()) return;
      Gesture& g = it->second;
      g.data.delta = e.position - g.data.position;
      g.data.position = e.position;
      // Distance is measured from the press point, not summed along the path. Without a live drag
      // handler the gesture stays eligible for a click however far it moves.
      if (!g.data.dragging && (e.position - g.data.pressPosition).Length() > dragThreshold) {
        if (PointerHandler* h = AsHandler(g.drag)) {
          g.data.dragging = true;
          g.data.eligibleForClick = false;
          h->OnBeginDrag(g.data);
        }
      }
      // The move that begins a drag also delivers OnDrag, with that event's delta alone. After two
      // moves of 6 pixels in one line the drag begins at 12, but delta is 6.
      if (g.data.dragging)
        if (PointerHandler* h = AsHandler(g.drag)) h->OnDrag(g.data);
      break;
    }
    case PointerEvent::Type::Up:
    case PointerEvent::Type::Cancel: {
      auto it = gestures_.find(e.pointerId);
      if (it == gestures_.end()) return;
      Gesture g = it->second;
      gestures_.erase(it);
      Release(g, e, e.type == PointerEvent::Type::Cancel);
      break;
    }
  }
}

// The order is up, drop, end of drag, click. A handler can therefore still refuse the click in
// OnPointerUp, and a drop target is called before the dragged widget gets OnEndDrag. Cancelling
// skips the hit test, the drop and the click, but still sends up and end of drag so widgets can
// reset.
void EventSystem::Release(Gesture& g, const PointerEvent& e, bool cancelled) {
  g.data.delta = e.position - g.data.position;
  g.data.position = e.position;
  Canvas::Hit over;
  if (!cancelled) over = HitTest(e.position);
  g.data.overNode = over.node;
  if (PointerHandler* h = AsHandler(g.press)) h->OnPointerUp(g.data);
  if (!cancelled && g.data.dragging && over.node && over.interactable) {
    if (Component* dropC =
            FindHandler(over.node, g.data, [](PointerHandler& h) { return h.HandlesDrop(); }))
      dynamic_cast<PointerHandler*>(dropC)->OnDrop(g.data);
  }
  if (g.data.dragging)
    if (PointerHandler* h = AsHandler(g.drag)) h->OnEndDrag(g.data);
  if (!cancelled && g.data.eligibleForClick && over.node && over.interactable) {
    Component* under =
        FindHandler(over.node, g.data, [](PointerHandler& h) { return h.HandlesTaps(); });
    // Handlers are compared, not nodes: pressing a button's label and releasing on its icon is a
    // click. The null check keeps a vanished press handler from matching an empty search.
    if (under && under == g.press.Get())
      if (PointerHandler* h = AsHandler(g.press)) h->OnPointerClick(g.data);
  }
}

}  // namespace tavlo::ui
