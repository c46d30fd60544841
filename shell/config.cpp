#include "shell/config.h"

#include "platform/engine.h"
#include "shell/store_keys.h"

void Config::Awake() {
  // Debug mode is for whoever runs the game from a terminal: they see the
  // diagnostic lines as they come.
  if (isDebug) Engine::Current().GetLog().echoInfo = true;
  Engine::Current().GetLog().Info("Hello from Config");
  CheckFirstTime();
}

void Config::CheckFirstTime() {
  Store& store = Engine::Current().GetStore();
  isFirstTime = !store.HasKey(StoreKeys::IS_FIRST_TIME);
  if (isFirstTime) store.SetInt(StoreKeys::IS_FIRST_TIME, 1);
}

void Config::Log(const std::string& message) {
  if (isDebug) Engine::Current().GetLog().Info(message);
}

void Config::LogWarning(const std::string& message) {
  if (isDebug) Engine::Current().GetLog().Warning(message);
}

void Config::LogError(const std::string& message) {
  if (isDebug) Engine::Current().GetLog().Error(message);
}
