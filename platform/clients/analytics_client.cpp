#include "platform/clients/analytics_client.h"

namespace {
std::shared_future<DependencyStatus> Answer(DependencyStatus status) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A build without threads cannot start one; the answer is ready at once.
  std::promise<DependencyStatus> ready;
  ready.set_value(status);
  return ready.get_future().share();
#else
  return std::async(std::launch::async, [status] { return status; }).share();
#endif
}

// Nothing to send to and nothing kept: a report that cannot reach a service
// is not stored on the player's device either.
class UnconnectedAnalyticsClient : public AnalyticsClient {
 public:
  std::shared_future<DependencyStatus> CheckAndFixDependencies() override {
    // The answer is known, but it is given the way a real check gives it: off
    // the caller's thread, so that nothing comes to depend on it arriving at once.
    if (!check.valid()) check = Answer(DependencyStatus::NoService);
    return check;
  }
  const AnalyticsApp* DefaultApp() override { return nullptr; }
  void SetAnalyticsCollectionEnabled(bool) override {}
  void SetUserId(const std::string&) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  void SetCurrentScreen(const std::string&, const std::string&) override {}
  void LogEvent(const std::string&, const std::string&, const std::string&) override {}
  void LogEvent(const std::string&, const std::string&, int64_t) override {}
  void SetCrashUserId(const std::string&) override {}
  void LogCrashNote(const std::string&) override {}
  void SetCrashLogLevel(CrashLogLevel) override {}

 private:
  std::shared_future<DependencyStatus> check;
};
}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::NoService: return "NoService";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: break;
  }
  return "UnavailableOther";
}

std::string CrashLogLevelName(CrashLogLevel level) {
  switch (level) {
    case CrashLogLevel::Verbose: return "verbose";
    case CrashLogLevel::Debug: return "debug";
    case CrashLogLevel::Info: return "info";
    case CrashLogLevel::Warning: return "warning";
    case CrashLogLevel::Error: break;
  }
  return "error";
}

std::shared_ptr<AnalyticsClient> MakeUnconnectedAnalyticsClient() { return std::make_shared<UnconnectedAnalyticsClient>(); }
