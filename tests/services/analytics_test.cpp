/*
 * Runs the real game with a recorder or a file client in place of an analytics service and
 * compares what reaches it, report by report. The client first has to answer a dependency check,
 * and the game takes that answer up on a later frame; reports made before then are dropped. Taking
 * the recorder's reports empties it, so each check sees only what came since the last one, and
 * tests that want a clean start open the game through OpenReadyGame. The suite also covers debug
 * mode, a failed check, and a machine with no service.
 */
#include "services/analytics_init.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/scenario/analytics_recorder.h"
#include "platform/clients/file_analytics_client.h"
#include "game_fixture.h"

namespace {

// Level and text must both match exactly. Each comparison adds 0 or 1, so a message logged twice
// is counted twice.
int CountLogged(const Log& log, Log::Level level, const std::string& message) {
  int count = 0;
  for (const Log::Line& line : log.Lines()) count += line.level == level && line.message == message;
  return count;
}

// Reports whose first member is `kind` ("event", "screen", "userProperty", ...).
Json OfKind(const Json& reports, const std::string& kind) {
  // Starts as an empty array, so that no match compares equal to Json::array(). The test on the
  // first member relies on Json keeping members in the order written: sorted by name, "class"
  // would come before "screen" in a screen report.
  Json found = Json::array();
  for (const Json& report : reports)
    if (report.begin().key() == kind) found.push_back(report);
  return found;
}

// The real game reporting through a recorder instead of a service.
class Analytics : public GameTest {
 protected:
  // The recorder is declared further down with its own initialiser, which runs before this body,
  // so it is ready to install.
  Analytics() { InstallRecorder(); }
  // Debug mode is a static that one test turns on. Resetting it here also covers a test that an
  // ASSERT ended early.
  ~Analytics() override { Config::isDebug = false; }

  // Hands over whichever recorder the member holds now. A test that replaces the recorder has to
  // call this again, or the engine keeps the old one.
  void InstallRecorder() { driver->GetEngine().clients.analytics = recorder; }
  // Starts the app again on the same data folder, reporting to the same recorder.
  void RelaunchRecorded() {
    Relaunch();
    InstallRecorder();
  }
  // Opens the game screen and lets the check's result be taken up.
  void OpenReadyGame() {
    OpenGame();
    // Taking the reports also throws away those of the start, so the caller's first check sees
    // only its own. A failure here leaves this helper and not the test that called it.
    ASSERT_FALSE(OfKind(recorder->TakeReports(), "collection").empty()) << "the client was never initialised";
  }

  std::shared_ptr<AnalyticsRecorder> recorder = std::make_shared<AnalyticsRecorder>();
};
}  // namespace

TEST_F(Analytics, CheckIsTakenUpOnALaterFrameNotInsideTheCreationStep) {
  driver->OpenScene("Game");
  EXPECT_EQ(recorder->TakeReports(), Json::array()) << "nothing before a frame has passed";
  driver->Step();
  Json reports = recorder->TakeReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0], Json({{"collection", true}}));
}

TEST_F(Analytics, ReportsMadeBeforeReadinessAreLostNotDelayed) {
  // Holds back the check's answer, so the game runs without a ready client until Release. The
  // early reports must still be missing after that, which shows that they were not queued.
  recorder->Hold();
  OpenGame();  // the screen name of this start goes nowhere
  AnalyticsInit::LogEvent(AnalyticsTags::SHARE, "From", "early");
  AnalyticsInit::LogScore(5);
  AnalyticsInit::LogError("early note");
  EXPECT_EQ(recorder->TakeReports(), Json::array());

  recorder->Release();
  driver->Step();
  AnalyticsInit::LogEvent(AnalyticsTags::SHARE, "From", "late");
  Json reports = recorder->TakeReports();
  EXPECT_EQ(OfKind(reports, "screen"), Json::array());
  EXPECT_EQ(OfKind(reports, "crashNote"), Json::array());
  EXPECT_EQ(OfKind(reports, "event"), Json::array({{{"event", "share"}, {"parameter", "From"}, {"value", "late"}}}));
}

TEST_F(Analytics, ReadyClientReceivesEachReportAsGiven) {
  OpenReadyGame();
  // Passed by pointer, because the class is optional: with nullptr the screen's own name is sent
  // as the class, as in the first case, where both are "Main".
  const std::string boardClass = "BoardManager";
  struct Case {
    std::function<void()> report;
    Json expected;
  };
  const Case cases[] = {
      {[] { AnalyticsInit::SetScreen("Main", nullptr); }, {{"screen", "Main"}, {"class", "Main"}}},
      {[&] { AnalyticsInit::SetScreen(AnalyticsScreen::GAME_PLAY, &boardClass); },
       {{"screen", "Game Play"}, {"class", "BoardManager"}}},
      {[] { AnalyticsInit::LogEvent(AnalyticsTags::RATE_US, "From", "Rate Panel"); },
       {{"event", "rate_us"}, {"parameter", "From"}, {"value", "Rate Panel"}}},
      {[] { AnalyticsInit::LogScore(42); }, {{"event", "score"}, {"parameter", "score"}, {"value", 42}}},
      {[] { AnalyticsInit::LogError("Match Effects not found for index: 9"); },
       {{"crashNote", "Match Effects not found for index: 9"}}},
  };
  for (const Case& c : cases) {
    c.report();
    EXPECT_EQ(recorder->TakeReports(), Json::array({c.expected})) << c.expected.dump();
  }
}

TEST_F(Analytics, EachSceneStartSendsItsScreenWithItsOwnNameAsClass) {
  OpenReadyGame();
  for (const std::string scene : {"Main", "Game"}) {
    driver->OpenScene(scene);
    driver->Step();
    std::string name = scene == "Main" ? AnalyticsScreen::MAIN : AnalyticsScreen::GAME_PLAY;
    EXPECT_EQ(OfKind(recorder->TakeReports(), "screen"), Json::array({{{"screen", name}, {"class", name}}})) << scene;
  }
}

TEST_F(Analytics, DebugModeSetsTheIdentityButNeverReports) {
  // Set before the relaunch, so that the whole start runs in debug mode. The identity is still
  // sent then, while screens, events and crash notes are not.
  Config::isDebug = true;
  RelaunchRecorded();
  OpenGame();
  driver->OpenScene("Main");
  driver->Step();
  AnalyticsInit::LogEvent(AnalyticsTags::SHARE, "From", "Main Menu");
  AnalyticsInit::LogScore(120);
  AnalyticsInit::LogError("note");
  Json reports = recorder->TakeReports();
  const std::string& id = driver->GetEngine().Device().uniqueIdentifier;
  EXPECT_EQ(OfKind(reports, "collection"), Json::array({{{"collection", true}}}));
  EXPECT_EQ(OfKind(reports, "userId"), Json::array({{{"userId", id}}}));
  EXPECT_EQ(OfKind(reports, "crashUserId"), Json::array({{{"crashUserId", id}}}));
  for (const char* kind : {"screen", "event", "crashNote"}) EXPECT_EQ(OfKind(reports, kind), Json::array()) << kind;
  EXPECT_EQ(CountLogged(driver->GetLog(), Log::Level::Info, "Analytics client is ready to use"), 1);
}

TEST_F(Analytics, FirstLaunchSetsTheFourDevicePropertiesAndLaterLaunchesDoNot) {
  OpenGame();
  Json properties = OfKind(recorder->TakeReports(), "userProperty");
  const DeviceInfo& device = driver->GetEngine().Device();
  ASSERT_EQ(properties.size(), 4u);
  const char* names[] = {"device_model", "device_os", "device_resolution", "device_safe_area"};
  // The order is checked too, since the values below are read by position.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(properties[i]["userProperty"], names[i]);
  EXPECT_EQ(properties[0]["value"], device.model);
  std::string os = properties[1]["value"];
  EXPECT_TRUE(std::regex_match(os, std::regex(R"(\S+ \S+.*)"))) << "name and version on the headless backend too: " << os;
  // A search that may only match at position 0, so the text must begin with the size but may go on
  // after it.
  EXPECT_EQ(properties[2]["value"].get<std::string>().rfind("1080 x 1920", 0), 0u) << properties[2];
  EXPECT_NE(properties[3]["value"].get<std::string>().find("1080"), std::string::npos) << properties[3];

  RelaunchRecorded();
  OpenGame();
  Json reports = recorder->TakeReports();
  EXPECT_EQ(OfKind(reports, "userProperty"), Json::array());
  EXPECT_EQ(OfKind(reports, "userId").size(), 1u) << "the identity is set on every launch";
}

TEST_F(Analytics, GameOverSendsTheScoreAsTextThenAsAnInteger) {
  OpenReadyGame();
  // Every third diagonal stays empty: nothing fits once the dot is placed.
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if ((r + c) % 3 != 0) Fill({{r, c}});
  // The dot at (0, 0) completes nothing, because row 0 and column 0 are still open at 3, 6 and 9.
  // The remaining holes touch only at corners, so neither 3 by 3 box fits and the game ends.
  PutBlock(0, 1, 0);
  PutBlock(1, BOX3, 1);
  PutBlock(2, BOX3, 2);
  ASSERT_TRUE(Drag(0, 0, 0));
  ASSERT_TRUE(Board().isGameOver);
  driver->Advance(2.5);
  driver->PointerDown({0, 0, 0});
  driver->PointerUp({0, 0, 0});
  driver->Advance(3);
  int score = Board().score;
  ASSERT_GT(score, 0);
  // The same score is sent twice: as a string in "game_over" and then as a number in "score". Json
  // tells the two types apart, so a mix-up would fail, and so would the other order.
  Json expected = Json::array({{{"event", "game_over"}, {"parameter", "score"}, {"value", std::to_string(score)}},
                               {{"event", "score"}, {"parameter", "score"}, {"value", score}}});
  EXPECT_EQ(OfKind(recorder->TakeReports(), "event"), expected);
}

TEST_F(Analytics, CrashSideStartsOncePerProcessAndSetsTheDebugLevel) {
  OpenGame();
  // Opens Main, Game and Main again after the first start. Four scene starts in one process must
  // give a single log level report and a single setup line.
  for (int i = 0; i < 3; ++i) {
    driver->OpenScene(i % 2 ? "Game" : "Main");
    driver->Step(2);
  }
  EXPECT_EQ(OfKind(recorder->TakeReports(), "crashLogLevel"), Json::array({{{"crashLogLevel", "debug"}}}));
  EXPECT_EQ(CountLogged(driver->GetLog(), Log::Level::Info, "Crash reporting client is set up"), 1);
}

TEST_F(Analytics, FailedCheckLogsOneErrorPerSideAndNothingIsReported) {
  // The constructor has already installed a recorder whose check succeeds, so the failing one must
  // be installed in its place before the game opens.
  recorder = std::make_shared<AnalyticsRecorder>(DependencyStatus::UnavailableMissing);
  InstallRecorder();
  OpenGame();
  driver->OpenScene("Main");  // a second scene start makes no second check of its own
  driver->Step(2);
  AnalyticsInit::LogEvent(AnalyticsTags::SHARE, "From", "Main Menu");
  AnalyticsInit::LogError("note");
  EXPECT_EQ(recorder->TakeReports(), Json::array());
  const Log& log = driver->GetLog();
  EXPECT_EQ(CountLogged(log, Log::Level::Error, "Could not resolve all analytics dependencies: UnavailableMissing"), 1);
  EXPECT_EQ(
      CountLogged(log, Log::Level::Error, "Could not resolve all crash reporting dependencies: UnavailableMissing"), 1);
}

// This machine has no service: its own client says so, and the game runs on.
class MachineAnalytics : public GameTest {};

// A front end without a service is nothing wrong: no warning or error at a
// start, one information line.
TEST_F(MachineAnalytics, ClientSaysItHasNoServiceAndTheGameWarnsOfNothing) {
  OpenGame();
  // Asks the client once more, directly. The information line counted below must still be there
  // only once.
  std::shared_future<DependencyStatus> check = driver->GetEngine().clients.analytics->CheckAndFixDependencies();
  EXPECT_EQ(check.get(), DependencyStatus::NoService);
  driver->Step(2);
  const Log& log = driver->GetLog();
  EXPECT_EQ(CountLogged(log, Log::Level::Info, "No analytics service here: nothing is reported"), 1);
  for (const Log::Line& line : log.Lines()) EXPECT_EQ(line.level, Log::Level::Info) << line.message;
  EXPECT_NE(Board().HolderBlock(0), nullptr) << "the game dealt as usual";
}

// The real game reporting to the desktop's file client in its data folder.
class FileClientGame : public GameTest {
 protected:
  FileClientGame() {
    driver->GetEngine().clients.analytics = std::make_shared<FileAnalyticsClient>(dataFolder, FileAnalyticsClient::Options{});
  }
  std::vector<Json> Records(const char* file, const std::string& kind) {
    std::vector<Json> found;
    std::ifstream in(dataFolder / file);
    // The file holds one JSON record to a line. A record without a "kind" reads as "" and is
    // passed over, and a file that cannot be opened gives an empty list.
    for (std::string line; std::getline(in, line);)
      if (Json record = ParseJson(line); record.value("kind", "") == kind) found.push_back(record);
    return found;
  }
};

TEST_F(FileClientGame, ClearingTwentyLinesAtOnceLeavesItsCrashNoteInTheFile) {
  SKIP_UNLESS_TEN_BY_TEN();
  OpenGame();
  std::vector<std::pair<int, int>> allButTheCorner;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if (r || c) allButTheCorner.push_back({r, c});
  // Fills 99 of the 100 cells. The square at (0, 0) then completes ten rows and ten columns in one
  // move, and the note names index 18, two less than the twenty lines.
  Fill(allButTheCorner);
  PutBlock(0, 1);  // a single square: it completes every row and every column
  ASSERT_TRUE(Drag(0, 0, 0));
  driver->Advance(3);
  EXPECT_EQ(BoardRows(), std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.'))) << "all twenty lines cleared";
  std::vector<Json> notes = Records(FileAnalyticsClient::CRASH_FILE, "crash note");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]["name"], "Match Effects not found for index: 18");
  EXPECT_EQ(Records(FileAnalyticsClient::CRASH_FILE, "user id").size(), 1u);
}
