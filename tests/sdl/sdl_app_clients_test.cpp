// The desktop front end's own clients: reports and crash notes in files of
// the data folder, the log on standard error, share to the clipboard.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/scenario/game_probe.h"
#include "platform/clients/file_analytics_client.h"
#include "platform/engine.h"
#include "platform/executable_folder.h"
#include "platform/json.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui.h"
#include "scenes/game_content.h"
#include "services/share_lib.h"
#include "shell/config.h"
#include "read_lines.h"

namespace fs = std::filesystem;

namespace {
// "kind name" of each record, oldest first.
std::vector<std::string> KindsAndNames(const fs::path& file) {
  // A record without a kind or a name shows as "?", so it keeps its place in the list and a
  // comparison with the expected list fails on it.
  std::vector<std::string> found;
  for (const std::string& line : ReadLines(file)) {
    Json record = ParseJson(line);
    found.push_back(record.value("kind", "?") + " " + record.value("name", "?"));
  }
  return found;
}

// Gives each test a new temporary folder of its own, so nothing one test saved reaches the next.
// `data` is only a path inside it: the fixture doesn't create that folder, so a test begins as a
// first launch does.
class DesktopClients : public ::testing::Test {
 protected:
  DesktopClients() {
    // mkdtemp writes the chosen name over the six X's of its argument, so the pattern has to be a
    // writable string, not a path or a literal.
    std::string pattern = (fs::temp_directory_path() / "tessarune-desktop-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    data = folder / "data";
  }
  ~DesktopClients() override { fs::remove_all(folder); }

  // Runs the real program offscreen for a moment of game time, as a player's
  // terminal would; its standard error is kept. The exit status.
  int RunProgram(const std::string& environment, const std::string& arguments) {
    fs::path program = ExecutableFolder() / "tessarune";
    // The environment goes in front of the program, where the shell reads NAME=value as a variable
    // for this one command; an empty string leaves only a space. `2>` empties the file at each
    // run, so Stderr() holds the last run alone.
    std::string command = environment + " '" + program.string() + "' --screenshot '" + (folder / "shot.png").string() +
                          "' --after 0.5 --data '" + data.string() + "' " + arguments + " 2> '" +
                          (folder / "stderr").string() + "'";
    // std::system gives a wait status, not an exit code. Where the command did not exit normally
    // the result is -1, so a test that expects 0 fails on that too.
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> Stderr() const { return ReadLines(folder / "stderr"); }
  // Works only after a run has written the file: at(0) throws on an empty list, which fails the
  // test instead of reading past the end.
  std::string DeviceId() const { return ReadLines(data / "device-id").at(0); }

  fs::path folder, data;
};

bool StartsWithALevel(const std::string& line) {
  return line.starts_with("info: ") || line.starts_with("warning: ") || line.starts_with("error: ");
}
}  // namespace

TEST_F(DesktopClients, ReportsOfEachLaunchGoToTheDataFolderAndOnlyTheFirstSetsTheDeviceProperties) {
  ASSERT_EQ(RunProgram("", ""), 0) << testing::PrintToString(Stderr());
  // Read after the first run, which has to write it, and compared with the records of both
  // launches, so a second launch under a new identifier would fail.
  std::string id = DeviceId();
  std::vector<std::string> firstLaunch{"collection switch analytics",    "user id " + id,
                                       "user property device_model",     "user property device_os",
                                       "user property device_resolution", "user property device_safe_area"};
  EXPECT_EQ(KindsAndNames(data / "analytics.jsonl"), firstLaunch);
  EXPECT_EQ(KindsAndNames(data / "crash-notes.jsonl"), (std::vector<std::string>{"user id " + id, "log level debug"}));
  // Records count from 0, so 3 is the device_os line of `firstLaunch`.
  Json os = ParseJson(ReadLines(data / "analytics.jsonl").at(3));
  EXPECT_EQ(os["parameters"]["value"], DeviceInfo::OperatingSystemName());
  EXPECT_TRUE(os["parameters"]["value"].get<std::string>().find(' ') != std::string::npos) << "name and version";

  // The data folder is kept between the runs, which makes this a later launch: the file should
  // then hold the first six records and two more, eight in all.
  ASSERT_EQ(RunProgram("", ""), 0);
  std::vector<std::string> both = firstLaunch;
  both.insert(both.end(), {"collection switch analytics", "user id " + id});
  EXPECT_EQ(KindsAndNames(data / "analytics.jsonl"), both) << "appended; no properties on a later launch";
}

TEST_F(DesktopClients, VerboseShowsInformationLinesAndEveryLineStartsWithItsLevel) {
  struct Case {
    const char* environment;
    const char* arguments;
    bool hasInfo, isFailing;
  };
  const Case cases[] = {
      {"", "", false, false},
      {"", "--verbose", true, false},
      {"TESSARUNE_ANALYTICS=fail", "--verbose", true, true},
      {"TESSARUNE_ANALYTICS=fail", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + " " + c.arguments);
    // Each case must begin without the files of the one before it: those left by the second case
    // would break the check, in the third, that failing clients leave none.
    fs::remove_all(data);
    ASSERT_EQ(RunProgram(c.environment, c.arguments), 0);
    std::vector<std::string> lines = Stderr();
    int info = 0, analyticsErrors = 0, crashErrors = 0;
    for (const std::string& line : lines) {
      EXPECT_TRUE(StartsWithALevel(line)) << line;
      info += line.starts_with("info: ");
      analyticsErrors += line == "error: Could not resolve all analytics dependencies: UnavailableDisabled";
      crashErrors += line == "error: Could not resolve all crash reporting dependencies: UnavailableDisabled";
    }
    EXPECT_EQ(info > 0, c.hasInfo);
    if (c.hasInfo) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), "info: Hello from Config"), lines.end());
    }
    // Counted rather than looked for, so an error logged twice fails just as a missing one does.
    EXPECT_EQ(analyticsErrors, c.isFailing ? 1 : 0);
    EXPECT_EQ(crashErrors, c.isFailing ? 1 : 0);
    EXPECT_EQ(fs::exists(data / "analytics.jsonl"), !c.isFailing);
    EXPECT_EQ(fs::exists(data / "crash-notes.jsonl"), !c.isFailing);
  }
}

TEST_F(DesktopClients, LeavingAShortGameForTheMenuReportsTheMenuScreenAfterTheFirstLaunchProperties) {
  SdlApp app;
  SdlApp::Options options;
  options.screenshotPath = folder / "shot.png";
  options.width = 180, options.height = 320;
  options.dataFolder = data;
  ASSERT_TRUE(app.Init(options));
  Engine& engine = app.GetEngine();
  RegisterGameContent(engine);
  app.OpenScene("Game");  // its screen is reported before the client is taken up, and is lost
  // Sixty steps of 1/60 s are one second of game time, the short game of the test's name.
  for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);
  engine.GetInput().QueueBackKey();
  for (int i = 0; i < 10; ++i) engine.Step(1.f / 60);
  ASSERT_EQ(engine.ActiveScene()->Name(), "Main");
  std::string id = engine.Device().uniqueIdentifier;
  app.Shutdown();
  EXPECT_EQ(KindsAndNames(data / "analytics.jsonl"),
            (std::vector<std::string>{"collection switch analytics", "user id " + id, "user property device_model",
                                      "user property device_os", "user property device_resolution",
                                      "user property device_safe_area", "screen Main"}));
}

TEST_F(DesktopClients, ShareUnderTheDummyVideoDriverPutsTheTextOnTheClipboard) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SdlApp app;
  SdlApp::Options options;
  options.width = 180, options.height = 320;
  options.dataFolder = data;
  // The result is kept so that both hints are reset before either skip can return; a hint left set
  // would carry over to later tests in the process.
  bool isStarted = app.Init(options);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!isStarted) GTEST_SKIP() << "no dummy video driver in this SDL build";
  // Tries the clipboard out first, so that a driver without one skips the test instead of failing
  // it. The probe is then cleared, so the text found later has to come from the share.
  if (SDL_SetClipboardText("probe") != 0) GTEST_SKIP() << "this video driver has no clipboard: " << SDL_GetError();
  SDL_SetClipboardText("");
  Engine& engine = app.GetEngine();
  RegisterGameContent(engine);
  app.OpenScene("Main");
  engine.Step(1.f / 60);
  ShareLib::Instance()->DoShare("test");
  for (int i = 0; i < 3; ++i) engine.Step(1.f / 60);

  // SDL hands over a copy that the caller must free with SDL_free. std::string can't be built from
  // a null, hence the empty string in its place.
  char* clipboard = SDL_GetClipboardText();
  EXPECT_EQ(std::string(clipboard ? clipboard : ""), Config::shareBody);
  SDL_free(clipboard);
  EXPECT_TRUE(fs::exists(data / Config::shareImageName)) << "the picture is saved in the data folder";
  SceneObject* toast = GameProbe::FindObject(engine, "Message");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponentInChildren<Text>()->text, "Link copied · picture saved");
  app.Shutdown();
}
