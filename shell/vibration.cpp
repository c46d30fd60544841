/*
 * Turns game events into vibration patterns and sends them through Buzz, which reads the stored
 * setting each time, so a change applies from the next buzz.
 */
#include "shell/vibration.h"

#include <vector>

#include "platform/engine.h"
#include "shell/store_keys.h"

namespace {
void Buzz(const std::vector<int>& pattern) {
  Engine& engine = Engine::Current();
  if (Vibration::IsOn() && engine.clients.haptics) engine.clients.haptics->Vibrate(pattern);
}
}  // namespace

namespace Vibration {
bool IsOn() { return Engine::Current().GetStore().GetInt(StoreKeys::IS_VIBRATION, 1) == 1; }

void SetOn(bool isOn) { Engine::Current().GetStore().SetInt(StoreKeys::IS_VIBRATION, isOn ? 1 : 0); }

void LinesCleared(int lines) {
  if (lines <= 0) return;
  // Two lines and five give the same three-part pattern.
  Buzz(lines >= 2 ? std::vector<int>{30, 60, 30} : std::vector<int>{30});
}

void GameOver() { Buzz({200}); }
}  // namespace Vibration
