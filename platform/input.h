#pragma once
#include <deque>
#include <functional>

#include "platform/math.h"
#include "platform/scene_object.h"

class Engine;

// Pointer and key input. A backend (or a test) queues what the device sends;
// the engine hands it out at the start of the next frame: pointer events to
// the element under the pointer, the back key as "pressed this frame".
class Input {
 public:
  enum class PointerPhase { Down, Move, Up };
  void QueuePointer(PointerPhase phase, Vec2 screenPosition);
  void QueueBackKey() { isBackQueued = true; }

  bool BackKeyDown() const { return isBackDown; }
  // Offered each back key press before the scenes see it; returning true
  // takes it (an overlay that owns the whole screen).
  std::function<bool()> backKeyTaker;
  int TouchCount() const { return isPressed ? 1 : 0; }
  Vec2 TouchPosition() const { return pointerPosition; }  // the first touch
  bool multiTouchEnabled = true;
  bool HasQueued() const { return !queue.empty() || isBackQueued; }
  float dragThreshold = 10;  // pixels a pressed pointer moves before a drag begins

  void BeginFrame(Engine& engine);

 private:
  struct QueuedPointer {
    PointerPhase phase;
    Vec2 position;
  };
  void Dispatch(Engine& engine, const QueuedPointer& event);
  std::deque<QueuedPointer> queue;
  bool isBackQueued = false;
  bool isBackDown = false;
  bool isPressed = false;
  bool isDragging = false;
  Vec2 pointerPosition;
  Vec2 pressPosition;
  ObjectRef pressTarget;
};
