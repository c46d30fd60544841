#include "services/crash_report_init.h"

#include "platform/engine.h"

void CrashReportInit::Start() {
  std::shared_ptr<AnalyticsClient> client = Engine::Current().clients.analytics;
  std::shared_future<DependencyStatus> check = client->CheckAndFixDependencies();
  StartRoutine(AwaitDependencies(std::move(client), std::move(check)));
}

// The result may come from any thread; it is taken up on the main thread,
// where the engine log may be written.
Routine CrashReportInit::AwaitDependencies(std::shared_ptr<AnalyticsClient> client,
                                           std::shared_future<DependencyStatus> check) {
  do co_await NextFrame();
  while (!IsFinished(check));
  DependencyStatus status = check.get();
  Log& log = Engine::Current().GetLog();
  if (status == DependencyStatus::NoService) co_return;  // nothing wrong, and the analytics side says so
  if (status != DependencyStatus::Available) {
    log.Error("Could not resolve all crash reporting dependencies: " + DependencyStatusName(status));
    co_return;
  }
  client->DefaultApp();  // taking it sets the crash side up; it is not kept
  log.Info("Crash reporting client is set up");
  client->SetCrashLogLevel(CrashLogLevel::Debug);
}
