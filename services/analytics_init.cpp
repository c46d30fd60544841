/*
 * Starts the analytics client and forwards screens, events, scores and error notes to it. Awake
 * begins the dependency check, a routine waits for it across frames, and only an Available result
 * leads to InitializeAnalytics. The reporting methods go through Ready, so calls made before that
 * point, or in debug mode, are dropped, not queued.
 */
#include "services/analytics_init.h"

#include <cstdio>

void AnalyticsInit::Awake() {
  RegisterSingleton();
  client = Engine::Current().clients.analytics;
  StartRoutine(AwaitDependencies(client->CheckAndFixDependencies()));
}

Routine AnalyticsInit::AwaitDependencies(std::shared_future<DependencyStatus> check) {
  // Taken up here, on the main thread, on a frame after the one that asked.
  do co_await NextFrame();
  while (!IsFinished(check));
  // The loop above yields at least one frame, then polls once a frame, so get is reached only
  // after the check has finished and the main thread isn't held up.
  dependencyStatus = check.get();
  if (dependencyStatus == DependencyStatus::Available) {
    InitializeAnalytics();
    co_return;
  }
  Log& log = Engine::Current().GetLog();
  if (dependencyStatus == DependencyStatus::NoService)
    log.Info("No analytics service here: nothing is reported");
  else
    log.Error("Could not resolve all analytics dependencies: " + DependencyStatusName(dependencyStatus));
}

void AnalyticsInit::InitializeAnalytics() {
  client->SetAnalyticsCollectionEnabled(true);
  // Debug mode sets up the client and user ids but leaves this false, which keeps Ready null and
  // the reporting methods silent.
  if (!Config::isDebug) analyticsInitialized = true;
  app = client->DefaultApp();
  if (Config::isDebug) Engine::Current().GetLog().Info("Analytics client is ready to use");
  const DeviceInfo& device = Engine::Current().Device();
  client->SetUserId(device.uniqueIdentifier);
  client->SetCrashUserId(device.uniqueIdentifier);
  // The device properties go out only when isFirstTime is set; the ids above are set on every
  // initialisation.
  if (!Config::isFirstTime) return;
  client->SetUserProperty("device_model", device.model);
  client->SetUserProperty("device_os", device.operatingSystem);
  client->SetUserProperty("device_resolution", ResolutionText(device));
  client->SetUserProperty("device_safe_area", SafeAreaText(device.safeArea));
}

AnalyticsInit* AnalyticsInit::Ready() {
  AnalyticsInit* self = Instance();
  return self->analyticsInitialized ? self : nullptr;
}

void AnalyticsInit::SetScreen(const std::string& screenName, const std::string* className) {
  // A null className falls back to the screen name.
  if (AnalyticsInit* self = Ready()) self->client->SetCurrentScreen(screenName, className ? *className : screenName);
}

void AnalyticsInit::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  if (AnalyticsInit* self = Ready()) self->client->LogEvent(name, parameter, value);
}

void AnalyticsInit::LogScore(int score) {
  if (AnalyticsInit* self = Ready()) self->client->LogEvent(AnalyticsTags::SCORE, AnalyticsClient::SCORE_PARAMETER, score);
}

void AnalyticsInit::LogError(const std::string& message) {
  if (AnalyticsInit* self = Ready()) self->client->LogCrashNote(message);
}

std::string ResolutionText(const DeviceInfo& device) {
  return std::to_string(device.width) + " x " + std::to_string(device.height) + " @ " +
         std::to_string(device.refreshRate) + "Hz";
}

std::string SafeAreaText(const SafeArea& area) {
  char text[96];
  // Two decimals each, as in "(x:0.00, y:44.00, width:1080.00, height:1876.00)"; snprintf cuts
  // anything past 95 characters.
  std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", area.x, area.y, area.width,
                area.height);
  return text;
}
