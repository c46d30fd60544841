#pragma once
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>

// What a client's dependency check found. Only Available means it can be
// used; NoService is a front end that reaches no service by design, which is
// nothing wrong.
enum class DependencyStatus {
  Available,
  NoService,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther,
};
std::string DependencyStatusName(DependencyStatus status);
// True once the check has a result; never waits.
inline bool IsFinished(const std::shared_future<DependencyStatus>& check) {
  return check.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

enum class CrashLogLevel { Verbose, Debug, Info, Warning, Error };
// "verbose", "debug", ...
std::string CrashLogLevelName(CrashLogLevel level);

// The client's default application object: the project it reports to.
struct AnalyticsApp {
  std::string name;
};

// A client of an analytics and crash-reporting service, only as wide as the
// game uses it. Called on the main thread; a client that is not connected
// takes every call and sends nothing.
class AnalyticsClient {
 public:
  // The service's standard parameter for a score.
  static constexpr const char* SCORE_PARAMETER = "score";

  virtual ~AnalyticsClient() = default;
  // Checks (and where it can, fixes) what the client needs. The result comes
  // later, never inside this call, and may be set on another thread.
  virtual std::shared_future<DependencyStatus> CheckAndFixDependencies() = 0;
  // Non-owning; valid while the client lives; null while none is set up.
  virtual const AnalyticsApp* DefaultApp() = 0;

  virtual void SetAnalyticsCollectionEnabled(bool isEnabled) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetCurrentScreen(const std::string& screenName, const std::string& className) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, int64_t value) = 0;

  virtual void SetCrashUserId(const std::string& id) = 0;
  virtual void LogCrashNote(const std::string& message) = 0;
  virtual void SetCrashLogLevel(CrashLogLevel level) = 0;
};

// A client connected to no service: its check ends with UnavailableMissing;
// the check runs once, later calls share its result.
std::shared_ptr<AnalyticsClient> MakeUnconnectedAnalyticsClient();
