#pragma once
#include <future>
#include <vector>

#include "platform/clients/analytics_client.h"
#include "platform/json.h"

// A client that keeps what the game reports, in order, instead of sending it,
// for scripts and tests. Its dependency checks end with `status`, at once or,
// while held, when released.
class AnalyticsRecorder : public AnalyticsClient {
 public:
  explicit AnalyticsRecorder(DependencyStatus status = DependencyStatus::Available) : status(status) {}

  std::shared_future<DependencyStatus> CheckAndFixDependencies() override;
  const AnalyticsApp* DefaultApp() override { return &app; }
  void SetAnalyticsCollectionEnabled(bool isEnabled) override { Keep({{"collection", isEnabled}}); }
  void SetUserId(const std::string& id) override { Keep({{"userId", id}}); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    Keep({{"userProperty", name}, {"value", value}});
  }
  void SetCurrentScreen(const std::string& screenName, const std::string& className) override {
    Keep({{"screen", screenName}, {"class", className}});
  }
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override {
    Keep({{"event", name}, {"parameter", parameter}, {"value", value}});
  }
  void LogEvent(const std::string& name, const std::string& parameter, int64_t value) override {
    Keep({{"event", name}, {"parameter", parameter}, {"value", value}});
  }
  void SetCrashUserId(const std::string& id) override { Keep({{"crashUserId", id}}); }
  void LogCrashNote(const std::string& message) override { Keep({{"crashNote", message}}); }
  void SetCrashLogLevel(CrashLogLevel level) override;

  // Checks asked for from now on stay open until Release.
  void Hold() { isHeld = true; }
  void Release();
  // What was reported since the last take, oldest first.
  Json TakeReports();
  int checks = 0;  // dependency checks asked for

 private:
  void Keep(Json report) { reports.push_back(std::move(report)); }
  DependencyStatus status;
  bool isHeld = false;
  std::vector<std::promise<DependencyStatus>> open;
  AnalyticsApp app{"recorder"};
  Json reports = Json::array();
};
