/*
 * Translates SDL events into engine actions and hands those actions to the engine. Map sorts an
 * event by type, and the mouse, finger and window helpers return one action or none. The holder
 * decides which device owns the pointer from press to release, while the pause and quit flags
 * swallow repeats, so events must be mapped in the order they arrive. Apply is a separate step
 * that keeps no state, which lets the app act on an action before the engine gets it.
 */
#include "platform/sdl/event_mapper.h"

#include <SDL.h>

#include "platform/engine.h"

using Phase = Input::PointerPhase;

namespace {
EngineAction Signal(EngineAction::Kind kind) {
  EngineAction action;
  action.kind = kind;
  return action;
}
}  // namespace

std::vector<EngineAction> EventMapper::Map(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      // A press dropped here never sets the holder, so its later moves and release are ignored
      // even once the picture is shown. Window, background and quit events are not held back.
      if (!isShown) return {};
      return MapMouse(e);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      if (!isShown) return {};
      return MapFinger(e);
    case SDL_KEYDOWN: {
      if (!isShown) return {};
      bool isBack = e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK;
      // A held key sends repeats; skipping them gives one Back for each press.
      if (isBack && !e.key.repeat) return {Signal(EngineAction::Kind::Back)};
      return {};
    }
    case SDL_WINDOWEVENT:
      return MapWindow(e);
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      return SetPaused(true);
    case SDL_APP_DIDENTERFOREGROUND:
      return SetPaused(false);
    case SDL_APP_TERMINATING:
    case SDL_QUIT:
      // Both may arrive for one ending; the game hears of it once.
      if (isQuitting) return {};
      // Never cleared, so one mapper gives at most one Quit.
      isQuitting = true;
      return {Signal(EngineAction::Kind::Quit)};
    default:
      return {};
  }
}

bool EventMapper::IsLifecycle(const SDL_Event& e) {
  // A browser stops calling the frame loop in a hidden page, so hiding is
  // handled as it happens too.
  bool isVisibility = e.type == SDL_WINDOWEVENT &&
                      (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN);
  // SDL_QUIT is left out and is handled only from the normal queue.
  return isVisibility || e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND ||
         e.type == SDL_APP_DIDENTERFOREGROUND || e.type == SDL_APP_TERMINATING;
}

std::vector<EngineAction> EventMapper::MapMouse(const SDL_Event& e) {
  // The event is a union: motion and button events keep their device id in different members, so
  // the type has to choose which one is read.
  bool isFromTouch = e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID : e.button.which == SDL_TOUCH_MOUSEID;
  if (isFromTouch) return {};  // the finger events carry this gesture
  if (e.type == SDL_MOUSEMOTION) {
    // Hovering moves nothing in this game; only a held button drags.
    if (holder != Holder::Mouse) return {};
    return {Pointer(Phase::Move, {float(e.motion.x), float(e.motion.y)})};
  }
  if (e.button.button != SDL_BUTTON_LEFT) return {};
  Vec2 at{float(e.button.x), float(e.button.y)};
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // While a finger or the mouse holds the pointer, a new press is ignored. A click made during a
    // touch also loses its release, because the holder is not the mouse.
    if (holder != Holder::None) return {};
    holder = Holder::Mouse;
    return {Pointer(Phase::Down, at)};
  }
  if (holder != Holder::Mouse) return {};
  holder = Holder::None;
  return {Pointer(Phase::Up, at)};
}

std::vector<EngineAction> EventMapper::MapFinger(const SDL_Event& e) {
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};  // the mouse events carry this gesture
  // SDL gives finger positions as fractions of the window, so they become window points first and
  // then take the same path as the mouse. At x 0.5 in a window 1080 points wide with 2160 output
  // pixels, this gives 540, which Pointer turns into 1080.
  Vec2 at{e.tfinger.x * screen.windowSize.x, e.tfinger.y * screen.windowSize.y};
  // The holder is tested as well as the id, because fingerId keeps its old value after the
  // release.
  bool isHolding = holder == Holder::Finger && fingerId == e.tfinger.fingerId;
  switch (e.type) {
    case SDL_FINGERDOWN:
      if (holder != Holder::None) return {};  // only the first touch is the pointer
      holder = Holder::Finger;
      fingerId = e.tfinger.fingerId;
      return {Pointer(Phase::Down, at)};
    case SDL_FINGERMOTION:
      if (!isHolding) return {};
      return {Pointer(Phase::Move, at)};
    default:
      if (!isHolding) return {};
      // Other fingers still down do not take over the pointer; the next one needs a fresh press.
      holder = Holder::None;
      return {Pointer(Phase::Up, at)};
  }
}

std::vector<EngineAction> EventMapper::MapWindow(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:  // also a browser tab or page going out of sight
      return SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      return SetPaused(false);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return {Signal(EngineAction::Kind::Resize)};
    default:
      return {};
  }
}

std::vector<EngineAction> EventMapper::SetPaused(bool paused) {
  // Minimising and going to the background may both arrive for one pause.
  if (paused == isPaused) return {};
  // The flag starts out false, so a window shown at startup gives no Resume. Only a real change of
  // state yields an action.
  isPaused = paused;
  return {Signal(paused ? EngineAction::Kind::Pause : EngineAction::Kind::Resume)};
}

EngineAction EventMapper::Pointer(Phase phase, Vec2 windowPoint) const {
  return {EngineAction::Kind::Pointer, phase, screen.WindowToGame(windowPoint)};
}

// Pointer and Back go to the engine's input, while pause, resume and quit call the engine
// directly.
void EventMapper::Apply(Engine& engine, const EngineAction& action) {
  switch (action.kind) {
    case EngineAction::Kind::Pointer:
      engine.GetInput().QueuePointer(action.phase, action.position);
      return;
    case EngineAction::Kind::Back:
      engine.GetInput().QueueBackKey();
      return;
    case EngineAction::Kind::Pause:
      engine.SendApplicationPause(true);
      return;
    case EngineAction::Kind::Resume:
      engine.SendApplicationPause(false);
      return;
    case EngineAction::Kind::Quit:
      engine.SendApplicationQuit();
      return;
    case EngineAction::Kind::Resize:
      return;  // the app re-measures the screen
  }
}
