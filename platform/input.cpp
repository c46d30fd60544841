/*
 * Turns queued device events into component callbacks. BeginFrame settles the back key first, then
 * drains the pointer queue in order through Dispatch. A press finds its handler by hit test and
 * remembers it, so drags and the release go to that object wherever the pointer is by then.
 */
#include "platform/input.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/draw_order.h"
#include "platform/engine.h"

namespace {
// The object under the hit that handles pointer events: the hit itself or
// its nearest ancestor with a component that receives them.
SceneObject* HandlerFor(SceneObject* hit) {
  // A disabled receiver does not stop the climb, so the event can reach an enabled ancestor.
  for (SceneObject* o = hit; o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->ReceivesPointer() && c->enabled) return o;
  return nullptr;
}

template <class F>
void Send(SceneObject* target, F&& deliver) {
  if (!target || target->IsDestroyed()) return;
  // Listed before any call, so a handler that adds components cannot upset the loop over them.
  std::vector<Component*> receivers;
  for (auto& c : target->Components())
    if (c->ReceivesPointer() && c->IsActiveAndEnabled()) receivers.push_back(c.get());
  for (Component* c : receivers) deliver(*c);
}
}  // namespace

void Input::QueuePointer(PointerPhase phase, Vec2 screenPosition) { queue.push_back({phase, screenPosition}); }

void Input::BeginFrame(Engine& engine) {
  // The taker is asked only when a press is queued; presses queued within one frame count as one.
  isBackDown = isBackQueued && !(backKeyTaker && backKeyTaker());
  isBackQueued = false;
  while (!queue.empty()) {
    QueuedPointer event = queue.front();
    queue.pop_front();
    Dispatch(engine, event);
  }
}

void Input::Dispatch(Engine& engine, const QueuedPointer& event) {
  Camera* camera = engine.MainCamera();
  PointerEvent pointer{event.position, camera ? camera->ScreenToWorldPoint(event.position) : Vec3{}};
  auto handlerUnderPointer = [&] { return HandlerFor(RaycastInterface(engine, pointer.worldPosition)); };
  switch (event.phase) {
    case PointerPhase::Down: {
      if (isPressed) return;  // one pointer at a time
      isPressed = true;
      isDragging = false;
      pointerPosition = pressPosition = event.position;
      SceneObject* target = handlerUnderPointer();
      pressTarget = ObjectRef(target);
      Send(target, [&](Component& c) { c.OnPointerDown(pointer); });
      return;
    }
    case PointerPhase::Move: {
      pointerPosition = event.position;
      if (!isPressed) return;
      SceneObject* target = pressTarget.Get();
      Vec2 moved = event.position - pressPosition;
      // Reaching the threshold is enough: at 10, a move of 6 across and 8 down measures 10 and
      // begins the drag. The same event then delivers the first OnDrag.
      if (!isDragging && std::hypot(moved.x, moved.y) >= dragThreshold) {
        isDragging = true;
        Send(target, [&](Component& c) { c.OnBeginDrag(pointer); });
      }
      if (isDragging) Send(pressTarget.Get(), [&](Component& c) { c.OnDrag(pointer); });
      return;
    }
    case PointerPhase::Up: {
      pointerPosition = event.position;
      if (!isPressed) return;
      isPressed = false;
      SceneObject* target = pressTarget.Get();
      pressTarget = {};
      Send(target, [&](Component& c) { c.OnPointerUp(pointer); });
      // Hit-tested after OnPointerUp, so changes made there count. A drag released over its own
      // handler still clicks, before OnEndDrag.
      if (target && target == handlerUnderPointer()) Send(target, [&](Component& c) { c.OnPointerClick(pointer); });
      if (isDragging) Send(target, [&](Component& c) { c.OnEndDrag(pointer); });
      isDragging = false;
      return;
    }
  }
}
