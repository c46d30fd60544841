#pragma once
#include "platform/engine.h"

// The clock of a short effect that runs from its start for a set time,
// advanced by the frame's time from the effect's Update.
class EffectTimer {
 public:
  explicit EffectTimer(float seconds) : seconds(seconds) {}
  void Start() {
    elapsed = 0;
    isRunning = true;
  }
  void Stop() { isRunning = false; }
  bool IsRunning() const { return isRunning; }
  // Adds this frame's time; false, and no longer running, once the time is up.
  bool Advance() {
    elapsed += Engine::Current().DeltaTime();
    if (elapsed >= seconds) isRunning = false;
    return isRunning;
  }
  // How far the effect is, 0 at its start and 1 at its end.
  float Progress() const { return elapsed / seconds; }

  float seconds;

 private:
  float elapsed = 0;
  bool isRunning = false;
};
