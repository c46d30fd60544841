#pragma once
#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/screen_fit.h"

class Engine;
union SDL_Event;

// What one device event asks of the engine.
struct EngineAction {
  enum class Kind { Pointer, Back, Pause, Resume, Quit, Resize };
  Kind kind = Kind::Pointer;
  Input::PointerPhase phase = Input::PointerPhase::Down;  // for Pointer
  Vec2 position;                                          // game-screen pixels, for Pointer
  bool operator==(const EngineAction&) const = default;
};

// Turns SDL events into engine actions, without needing a window. Mouse and
// touch become one pointer: the left button, or the first finger down; events
// SDL synthesises from the other kind are dropped so a gesture counts once.
class EventMapper {
 public:
  ScreenMapping screen;
  // False until the first picture is on screen: a touch, click or key before
  // it is dropped, since the player could not see what it would press. A
  // gesture that began then is dropped up to its release.
  bool isShown = true;

  std::vector<EngineAction> Map(const SDL_Event& event);
  // Whether the event is one of the lifecycle events the platform may deliver
  // outside the normal queue (see SdlApp's event watch).
  static bool IsLifecycle(const SDL_Event& event);
  static void Apply(Engine& engine, const EngineAction& action);

 private:
  std::vector<EngineAction> MapMouse(const SDL_Event& event);
  std::vector<EngineAction> MapFinger(const SDL_Event& event);
  std::vector<EngineAction> MapWindow(const SDL_Event& event);
  std::vector<EngineAction> SetPaused(bool paused);
  EngineAction Pointer(Input::PointerPhase phase, Vec2 windowPoint) const;

  enum class Holder { None, Mouse, Finger };
  Holder holder = Holder::None;  // what holds the pointer down
  int64_t fingerId = 0;          // the finger holding it, for Holder::Finger
  bool isPaused = false;
  bool isQuitting = false;
};
