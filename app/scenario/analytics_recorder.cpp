/*
 * Hands out a shared future for each dependency check, tied to a promise that is fulfilled on the
 * spot or stored until Release fulfils it.
 */
#include "app/scenario/analytics_recorder.h"

std::shared_future<DependencyStatus> AnalyticsRecorder::CheckAndFixDependencies() {
  ++checks;
  std::promise<DependencyStatus> check;
  // Taken first, because the promise may be moved away below.
  std::shared_future<DependencyStatus> result = check.get_future().share();
  if (isHeld)
    open.push_back(std::move(check));
  else
    check.set_value(status);
  return result;
}

void AnalyticsRecorder::SetCrashLogLevel(CrashLogLevel level) {
  Keep({{"crashLogLevel", CrashLogLevelName(level)}});
}

void AnalyticsRecorder::Release() {
  isHeld = false;
  for (auto& check : open) check.set_value(status);
  open.clear();
}

Json AnalyticsRecorder::TakeReports() {
  Json taken = std::move(reports);
  reports = Json::array();
  return taken;
}
