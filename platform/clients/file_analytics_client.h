#pragma once
#include <filesystem>
#include <memory>

#include "platform/clients/analytics_client.h"
#include "platform/clients/json_lines_file.h"
#include "platform/json.h"

// A client that keeps every report on the device, for a developer to read:
// one JSON object a line, {"time", "kind", "name", "parameters"}, the time in
// UTC. The analytics side writes to analytics.jsonl, the crash side to
// crash-notes.jsonl, both in `folder`; each file is capped (see
// JsonLinesFile). Its dependency check has its answer at once.
class FileAnalyticsClient : public AnalyticsClient {
 public:
  static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
  static constexpr const char* CRASH_FILE = "crash-notes.jsonl";

  struct Options {
    uintmax_t cap = JsonLinesFile::DEFAULT_CAP;
    // What the check ends with; anything but Available leaves the client
    // unused, so neither file is made.
    DependencyStatus status = DependencyStatus::Available;
  };
  FileAnalyticsClient(const std::filesystem::path& folder, Options options);

  std::shared_future<DependencyStatus> CheckAndFixDependencies() override;
  const AnalyticsApp* DefaultApp() override;
  void SetAnalyticsCollectionEnabled(bool isEnabled) override;
  void SetUserId(const std::string& id) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetCurrentScreen(const std::string& screenName, const std::string& className) override;
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
  void LogEvent(const std::string& name, const std::string& parameter, int64_t value) override;
  void SetCrashUserId(const std::string& id) override;
  void LogCrashNote(const std::string& message) override;
  void SetCrashLogLevel(CrashLogLevel level) override;

 private:
  static void Write(JsonLinesFile& file, const std::string& kind, const std::string& name, Json parameters);

  Options options;
  JsonLinesFile analytics;
  JsonLinesFile crash;
  AnalyticsApp app{"files on this device"};
  std::shared_future<DependencyStatus> check;
};

// The desktop's client, writing into `folder`. With the environment variable
// TESSARUNE_ANALYTICS=fail its check fails, to try that path by hand.
std::shared_ptr<AnalyticsClient> MakeFileAnalyticsClient(const std::filesystem::path& folder);

// Now, in UTC, to the millisecond: "2026-12-23T23:21:07.042Z".
std::string UtcTimestamp();
