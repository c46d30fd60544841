/*
 * Checks the client that writes analytics and crash reports as lines of JSON in two separate
 * files. Each test works in its own temporary folder, makes calls and reads the files back while
 * the client is still alive, so a report has to reach the file before the call returns. The tests
 * cover the form of a record, the change of files at the size cap, the answer of the dependency
 * check and a disk without room.
 */
#include "platform/clients/file_analytics_client.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "read_lines.h"

namespace fs = std::filesystem;

namespace {
std::vector<Json> ReadRecords(const fs::path& file) {
  std::vector<Json> records;
  // A report broken over two lines would show up here as text that does not parse or as one record
  // too many.
  for (const std::string& line : ReadLines(file)) records.push_back(ParseJson(line));
  return records;
}

// Seconds between a record's time and now; large when the time is not UTC.
double SecondsFromNow(const std::string& time) {
  // Parsing stops after the seconds and leaves the milliseconds and the Z unread. The fields are
  // then taken as UTC, so a local time one hour away would differ by 3600 and fail the 60-second
  // limit.
  std::tm utc{};
  if (!strptime(time.c_str(), "%Y-%m-%dT%H:%M:%S", &utc)) return 1e9;
  return std::difftime(std::time(nullptr), timegm(&utc));
}

class FileReports : public ::testing::Test {
 protected:
  FileReports() {
    std::string pattern = (fs::temp_directory_path() / "tessarune-reports-XXXXXX").string();
    // mkdtemp writes over the six X characters in place, which is why the pattern is a modifiable
    // string that ends in them.
    folder = mkdtemp(pattern.data());
  }
  ~FileReports() override { fs::remove_all(folder); }

  fs::path Analytics() const { return folder / FileAnalyticsClient::ANALYTICS_FILE; }
  fs::path Crash() const { return folder / FileAnalyticsClient::CRASH_FILE; }

  fs::path folder;
};

// Sets an environment variable for one test.
class ScopedEnvironment {
 public:
  // The 1 lets the value replace one already set. Only the pointer to the name is kept, so the
  // name has to outlive this object, as a literal does.
  ScopedEnvironment(const char* name, const char* value) : name(name) { setenv(name, value, 1); }
  ~ScopedEnvironment() { unsetenv(name); }

 private:
  const char* name;
};
}  // namespace

TEST_F(FileReports, EachCallIsOneLineWithItsUtcTimeKindNameAndParameters) {
  FileAnalyticsClient client(folder, {});
  ASSERT_EQ(client.CheckAndFixDependencies().get(), DependencyStatus::Available);
  struct Case {
    std::function<void()> call;
    // Chooses the file in which the new line is expected.
    bool isCrashSide;
    Json expected;  // kind, name, parameters
  };
  // The values keep their types: the score given as text stays "42", and the one given as an
  // integer stays 42. In the last row the lone byte FF is not valid UTF-8 and comes back as EF BF
  // BD, the encoding of the replacement character.
  const Case cases[] = {
      {[&] { client.SetAnalyticsCollectionEnabled(true); }, false,
       {{"kind", "collection switch"}, {"name", "analytics"}, {"parameters", {{"enabled", true}}}}},
      {[&] { client.SetUserId("abc123"); }, false,
       {{"kind", "user id"}, {"name", "abc123"}, {"parameters", Json::object()}}},
      {[&] { client.SetUserProperty("device_os", "Linux 6.1.0"); }, false,
       {{"kind", "user property"}, {"name", "device_os"}, {"parameters", {{"value", "Linux 6.1.0"}}}}},
      {[&] { client.SetCurrentScreen("Main", "Main"); }, false,
       {{"kind", "screen"}, {"name", "Main"}, {"parameters", {{"class", "Main"}}}}},
      {[&] { client.LogEvent("game_over", "score", "42"); }, false,
       {{"kind", "event"}, {"name", "game_over"}, {"parameters", {{"score", "42"}}}}},
      {[&] { client.LogEvent("score", AnalyticsClient::SCORE_PARAMETER, int64_t(42)); }, false,
       {{"kind", "event"}, {"name", "score"}, {"parameters", {{"score", 42}}}}},
      {[&] { client.SetCrashUserId("abc123"); }, true,
       {{"kind", "user id"}, {"name", "abc123"}, {"parameters", Json::object()}}},
      {[&] { client.LogCrashNote("Match Effects not found for index: 18"); }, true,
       {{"kind", "crash note"}, {"name", "Match Effects not found for index: 18"}, {"parameters", Json::object()}}},
      {[&] { client.SetCrashLogLevel(CrashLogLevel::Debug); }, true,
       {{"kind", "log level"}, {"name", "debug"}, {"parameters", Json::object()}}},
      // Text that would break a line or is not valid UTF-8 still makes one line.
      {[&] { client.LogCrashNote("two\nlines"); }, true,
       {{"kind", "crash note"}, {"name", "two\nlines"}, {"parameters", Json::object()}}},
      {[&] { client.LogCrashNote("bad \xff byte"); }, true,
       {{"kind", "crash note"}, {"name", "bad \xEF\xBF\xBD byte"}, {"parameters", Json::object()}}},
  };
  size_t analyticsLines = 0, crashLines = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.dump());
    c.call();
    (c.isCrashSide ? crashLines : analyticsLines) += 1;
    // Both files are read after each call, so a line that lands in the wrong one breaks a count at
    // once.
    std::vector<Json> analytics = ReadRecords(Analytics()), crash = ReadRecords(Crash());
    ASSERT_EQ(analytics.size(), analyticsLines);
    ASSERT_EQ(crash.size(), crashLines);
    Json record = c.isCrashSide ? crash.back() : analytics.back();
    ASSERT_TRUE(record.is_object());
    std::string time = record["time"];
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << time;
    EXPECT_LT(std::abs(SecondsFromNow(time)), 60) << time;
    // The time differs on each run, so it is checked by itself and taken out. The rest is compared
    // whole, and an unexpected extra field fails too.
    record.erase("time");
    EXPECT_EQ(record, c.expected);
  }
}

TEST_F(FileReports, AtTheCapTheFileBecomesDotOneAndOnlyOneOldFileIsKept) {
  // A tick in compact form takes some 85 bytes, so about four fit and the 24 written here fill the
  // file several times.
  constexpr uintmax_t CAP = 400;
  auto index = [](const Json& record) { return record["parameters"]["n"].get<int>(); };
  // Runs on across both launches, so each line has a number of its own and a gap or a repeat can
  // be seen.
  int written = 0;
  for (int launch = 0; launch < 2; ++launch) {
    // A later launch goes on in the same files and counts what is already there.
    FileAnalyticsClient client(folder, {CAP});
    for (int i = 0; i < 12; ++i) {
      client.LogEvent("tick", "n", int64_t(written++));
      // Checked after every write, so the full file has to be moved aside before the line that
      // would pass the cap, not after it.
      ASSERT_LE(fs::file_size(Analytics()), CAP) << written;
    }
  }
  ASSERT_TRUE(fs::exists(folder / "analytics.jsonl.1"));
  EXPECT_FALSE(fs::exists(folder / "analytics.jsonl.2"));
  EXPECT_FALSE(fs::exists(folder / "analytics.jsonl.1.1"));
  std::vector<Json> old = ReadRecords(folder / "analytics.jsonl.1");
  std::vector<Json> current = ReadRecords(Analytics());
  ASSERT_FALSE(old.empty());
  ASSERT_FALSE(current.empty());
  // The two files hold the newest lines, in order, with none missing between them.
  EXPECT_EQ(index(current.back()), written - 1);
  // The oldest line of the current file follows directly on the newest of the one moved aside, so
  // nothing is lost at the change.
  EXPECT_EQ(index(old.back()) + 1, index(current.front()));
  for (size_t i = 1; i < current.size(); ++i) EXPECT_EQ(index(current[i - 1]) + 1, index(current[i]));
  EXPECT_GT(index(old.front()), 0) << "the oldest lines went with the file before";
  EXPECT_FALSE(fs::exists(Crash())) << "the crash side was never written to";
}

TEST_F(FileReports, CheckHasItsAnswerAtOnceAndAFailedOneMakesNoFile) {
  for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableDisabled}) {
    SCOPED_TRACE(DependencyStatusName(status));
    FileAnalyticsClient client(folder, {JsonLinesFile::DEFAULT_CAP, status});
    std::shared_future<DependencyStatus> check = client.CheckAndFixDependencies();
    // Asked before get, which would otherwise wait and hide an answer that comes late.
    ASSERT_TRUE(IsFinished(check));
    EXPECT_EQ(check.get(), status);
    // There is an app object only when the check succeeds; a failed one leaves a null pointer.
    EXPECT_EQ(client.DefaultApp() != nullptr, status == DependencyStatus::Available);
    EXPECT_TRUE(fs::is_empty(folder)) << "files are made by the first report, not by the check";
  }
}

TEST_F(FileReports, TheEnvironmentVariableFailsTheCheckOnlyWhenItSaysFail) {
  struct Case {
    const char* value;
    DependencyStatus expected;
  };
  // The whole value has to match: "failure" begins with the word and still leaves the check
  // available.
  for (Case c : {Case{"fail", DependencyStatus::UnavailableDisabled}, Case{"", DependencyStatus::Available},
                 Case{"failure", DependencyStatus::Available}}) {
    ScopedEnvironment environment("TESSARUNE_ANALYTICS", c.value);
    // The client is made while the variable is set, since the environment is put back at the end
    // of each round.
    EXPECT_EQ(MakeFileAnalyticsClient(folder)->CheckAndFixDependencies().get(), c.expected) << c.value;
  }
}

TEST_F(FileReports, AFullDiskDropsTheReportAndTheNextOneIsAWholeLine) {
  // On Linux /dev/full accepts being opened and refuses each write for lack of space. The link is
  // in place before the client can make its own file there.
  fs::create_symlink("/dev/full", Analytics());
  FileAnalyticsClient client(folder, {});
  client.LogEvent("lost", "n", int64_t(1));  // must neither throw nor stop the crash side
  client.LogCrashNote("kept");
  EXPECT_EQ(ReadRecords(Crash()).size(), 1u);

  // Removes the link and not the device. The same client then has to make a real file at this
  // path.
  fs::remove(Analytics());  // room again
  client.LogEvent("kept", "n", int64_t(2));
  std::vector<Json> records = ReadRecords(Analytics());
  // One record shows that the lost report is neither written late nor left as a fragment in front
  // of the next.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["name"], "kept");
}
