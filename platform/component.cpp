/*
 * Passes each request to the current engine with this component as owner, which ties the work to
 * its object's life.
 */
#include "platform/component.h"

#include "platform/engine.h"

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() { Engine::Current().StopRoutines(*this); }

void Component::Invoke(std::function<void()> action, float delay) {
  Engine::Current().Invoke(*this, std::move(action), delay);
}
