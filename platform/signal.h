#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/component.h"

// A typed event that one object raises and any number of listeners hear. The
// raiser knows none of them; each listener is tied to a component and is
// heard no more once that component's object is gone.
template <class Event>
class Signal {
 public:
  using Listener = std::function<void(Event&)>;

  // Listeners are heard in the order they connected.
  void Connect(const Component& owner, Listener listener) {
    listeners.push_back({ObjectRef(owner.gameObject), std::move(listener)});
  }

  // Listeners connected while the event is raised first hear the next one.
  void Emit(Event& event) {
    size_t count = listeners.size();
    ++emitting;
    for (size_t i = 0; i < count; ++i) {
      if (!listeners[i].owner) continue;
      // A copy: a listener that connects another may move the list.
      Listener listener = listeners[i].listener;
      listener(event);
    }
    // Only the outermost Emit prunes: one raised from a listener must not
    // shorten the list the outer one is still walking.
    if (--emitting == 0) std::erase_if(listeners, [](const Connection& c) { return !c.owner; });
  }
  void Emit(Event&& event) { Emit(event); }

 private:
  struct Connection {
    ObjectRef owner;
    Listener listener;
  };
  std::vector<Connection> listeners;
  int emitting = 0;  // how many Emits are under way
};
