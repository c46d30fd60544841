/*
 * Turns analytics and crash calls into JSON lines in two capped files, one for each side. The
 * reporting methods differ only in the file, kind, name and parameters they hand to Write, which
 * adds the time and appends the line. The status in the options is the check's answer and decides
 * whether there is a default app; the reporting methods do not look at it, so callers must.
 */
#include "platform/clients/file_analytics_client.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>

FileAnalyticsClient::FileAnalyticsClient(const std::filesystem::path& folder, Options options)
    : options(options), analytics(folder / ANALYTICS_FILE, options.cap), crash(folder / CRASH_FILE, options.cap) {}

std::shared_future<DependencyStatus> FileAnalyticsClient::CheckAndFixDependencies() {
  // An invalid future means nobody has asked yet. The promise is filled before its future is
  // shared, so the result is ready on return and later calls get the same one.
  if (!check.valid()) {
    std::promise<DependencyStatus> answer;
    answer.set_value(options.status);
    check = answer.get_future().share();
  }
  return check;
}

const AnalyticsApp* FileAnalyticsClient::DefaultApp() {
  return options.status == DependencyStatus::Available ? &app : nullptr;
}

void FileAnalyticsClient::Write(JsonLinesFile& file, const std::string& kind, const std::string& name,
                                Json parameters) {
  Json record{{"time", UtcTimestamp()}, {"kind", kind}, {"name", name}, {"parameters", std::move(parameters)}};
  // Replacement characters instead of an exception: a name the game built
  // from bad text still gets its line.
  file.Append(record.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void FileAnalyticsClient::SetAnalyticsCollectionEnabled(bool isEnabled) {
  Write(analytics, "collection switch", "analytics", {{"enabled", isEnabled}});
}

void FileAnalyticsClient::SetUserId(const std::string& id) { Write(analytics, "user id", id, Json::object()); }

void FileAnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
  Write(analytics, "user property", name, {{"value", value}});
}

void FileAnalyticsClient::SetCurrentScreen(const std::string& screenName, const std::string& className) {
  Write(analytics, "screen", screenName, {{"class", className}});
}

void FileAnalyticsClient::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  Write(analytics, "event", name, {{parameter, value}});
}

// The value stays a number in the JSON: a score of 120 is written as 120, where the text overload
// would write "120" in quotes.
void FileAnalyticsClient::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
  Write(analytics, "event", name, {{parameter, value}});
}

void FileAnalyticsClient::SetCrashUserId(const std::string& id) { Write(crash, "user id", id, Json::object()); }

void FileAnalyticsClient::LogCrashNote(const std::string& message) {
  Write(crash, "crash note", message, Json::object());
}

void FileAnalyticsClient::SetCrashLogLevel(CrashLogLevel level) {
  Write(crash, "log level", CrashLogLevelName(level), Json::object());
}

std::shared_ptr<AnalyticsClient> MakeFileAnalyticsClient(const std::filesystem::path& folder) {
  FileAnalyticsClient::Options options;
  const char* asked = std::getenv("TESSARUNE_ANALYTICS");
  // Only the exact word fail changes the status; unset or any other value leaves it Available.
  if (asked && std::string_view(asked) == "fail") options.status = DependencyStatus::UnavailableDisabled;
  return std::make_shared<FileAnalyticsClient>(folder, options);
}

std::string UtcTimestamp() {
  using namespace std::chrono;
  system_clock::time_point now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  // Keeps only the part below a second: 7042 ms since the epoch gives 42, printed below as .042.
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // Writes over the terminating null that strftime left, so the milliseconds follow the seconds
  // directly.
  std::snprintf(text + length, sizeof text - length, ".%03dZ", int(millis));
  return text;
}
