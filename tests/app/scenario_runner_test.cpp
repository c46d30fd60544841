#include <gtest/gtest.h>

#include <iostream>

#include "app/scenario/autoplayer.h"
#include "app/scenario/scenario_runner.h"
#include "scenario_fixture.h"
#include "scoped_switch.h"
#include "shell/config.h"

class Scenario : public ScenarioTest {};

TEST_F(Scenario, SavedGameResumesOnTheSecondLaunchOfTheDataFolder) {
  // The dump comes before the quit, so it holds the state that the quit must leave for the next
  // launch. The second run touches nothing before its own dump.
  ASSERT_EQ(Run("launch Game\nwait 1\ndrag 0 0 0\nwait 1\ndump\napp quit\n"), 0) << err.str();
  Json first = Dumps().at(0);
  ASSERT_GT(first["score"].get<int>(), 0);
  ASSERT_EQ(Run("launch Game\nwait 1\ndump\n"), 0) << err.str();
  Json second = Dumps().at(0);
  EXPECT_EQ(second["score"], first["score"]);
  EXPECT_EQ(second["board"], first["board"]);
  for (int h = 0; h < 3; ++h) {
    // A spent holder is dumped as null and must come back empty, not filled by a new deal; it has
    // no ids to compare.
    if (first["holders"][h].is_null()) {
      EXPECT_TRUE(second["holders"][h].is_null());
      continue;
    }
    EXPECT_EQ(second["holders"][h]["blockID"], first["holders"][h]["blockID"]) << h;
    EXPECT_EQ(second["holders"][h]["colorID"], first["holders"][h]["colorID"]) << h;
  }
  EXPECT_EQ(second["store"]["previousScore"], first["score"]);
}

TEST_F(Scenario, StoreWritesBeforeLaunchAreWhatTheGameReads) {
  SKIP_UNLESS_TEN_BY_TEN();
  // Stored cells read row-column=colour, so 0-0=3 must show as a 3 at the start of row 0 and 9-9=1
  // as a 1 at the end of row 9. Cell 9-9 is the last corner of a 10 by 10 board, hence the skip.
  ASSERT_EQ(Run("set bestScore int 77\nset previousSlot text 0-0=3|9-9=1\nset previousScore int 5\n"
                "launch Game\nwait 1\ndump\nunset bestScore\ndump\n"),
            0)
      << err.str();
  auto dumps = Dumps();
  EXPECT_EQ(dumps[0]["texts"]["best"], "77");
  EXPECT_EQ(dumps[0]["board"][0], "3.........");
  EXPECT_EQ(dumps[0]["board"][9], ".........1");
  EXPECT_FALSE(dumps[1]["store"].contains("bestScore"));
}

TEST_F(Scenario, BadLinesStopTheRunWithTheirLineNumber) {
  struct Case {
    std::string script, message;
  };
  const Case cases[] = {
      {"launch Game\n# fine\n\nfly away\n", "line 4: unknown command 'fly'"},
      {"launch Game\nwait soon\n", "line 2: usage: wait SECONDS"},
      {"launch\nwait nan\n", "line 2: usage: wait SECONDS"},
      {"launch\nwait inf\n", "line 2: usage: wait SECONDS"},
      {"launch\nwait 1e300\n", "line 2: usage: wait SECONDS"},
      {"launch\nwait -0.5\n", "line 2: usage: wait SECONDS"},
      {"launch Game\ndrag 3 0 0\n", "line 2: usage: drag H ROW COL"},
      {"drag 0 0 0\n", "line 1: the app is not running"},
      {"launch Game\ndrag 0 0 0\n", "line 2: holder 0 is empty"},
      {"launch Game\npress jump\n", "line 2: unknown control 'jump'"},
      {"launch Game\nmove 4 4\n", "line 2: nothing is held; hold a block first"},
      {"launch Game\nwait 1\nhold 0 0 0\nmove 4 " + std::to_string(BOARD_SIDE + 5) + "\n", "line 4: usage: move ROW COL"},
      {"launch Game\nwait 1\ndrag 0 -6 0\n", "line 3: usage: drag H ROW COL"},
      {"set k int many\n", "line 1: set k int needs one whole number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), 2) << c.script;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST_F(Scenario, HiddenControlIsNotPressed) {
  ASSERT_EQ(Run("launch Game\nwait 1\npress resume\ndump\npress pause\nwait 1\ndump\nkey back\nwait 1\ndump\n"), 0);
  auto dumps = Dumps();
  EXPECT_NE(err.str().find("resume is hidden"), std::string::npos);
  EXPECT_EQ(dumps[0]["panels"], Json::array());
  EXPECT_EQ(dumps[1]["panels"], Json::array({"PanelPause"}));
  EXPECT_TRUE(dumps[1]["flags"]["isPaused"]);
  EXPECT_EQ(dumps[2]["panels"], Json::array());
  EXPECT_FALSE(dumps[2]["flags"]["isPaused"]);
  // A dump lists the sounds since the dump before it, so this one click belongs to pause.
  EXPECT_EQ(dumps[1]["sounds"], Json::array({"click"}));
}

TEST_F(Scenario, AHoldRightAfterATurnAimsWhereTheBlockLands) {
  // A three-square bar across turns into one down; the turn's swing lasts a
  // moment, the pick-up ends it.
  const std::string setup =
      "set previousScore int 20\nset previousBlocks text " + StoredHolders({{LINE3_ACROSS, 1}}) +
      "\nlaunch Game\nwait 1\npress rotate\ntap 0\n";
  Json preview[2];
  // Each run writes the bar to the store again, so the second does not start from the one the
  // first run turned.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(Run(setup + (run == 0 ? "" : "wait 0.3\n") + "hold 0 4 4\ndump\n"), 0) << err.str();
    preview[run] = Dumps().at(0)["preview"];
  }
  EXPECT_EQ(preview[0], preview[1]) << "held at once against held once the turn is over";
  // The bar held at row 4, column 4 now covers rows 4 to 6 of column 4; unturned it would lie
  // along row 4.
  EXPECT_EQ(preview[1], Json::parse("[[6, 4], [5, 4], [4, 4]]"));
}

TEST_F(Scenario, AutoplayPlaysWholeGamesToTheirEnd) {
  std::ostringstream report, errors;
  ScenarioRunner runner({folder, 1, false, 1.f / 60}, report, errors);
  EXPECT_EQ(Autoplay(runner, 2, report, errors), 0);
  std::string text = report.str();
  EXPECT_NE(text.find("game 1: score "), std::string::npos) << text;
  EXPECT_NE(text.find("game 2: score "), std::string::npos) << text;
  EXPECT_NE(text.find("games 2, mean "), std::string::npos) << text;
}

TEST_F(Scenario, AutoplayClosesTheAdvertOfAGameThatEndedWhileItStillLoaded) {
  // The game screen asks for its interstitial 20 s after it opens. The first
  // game ends at its first drop, which the bot makes at moments around the
  // one where the advert is still loading as the game-over panel comes up.
  for (int tenths = 130; tenths <= 150; ++tenths) {
    SCOPED_TRACE(testing::Message() << "the bot starts " << tenths / 10.0 << " s into the game screen");
    // A run of its own fills the store and ends before the next runner opens the folder. It is
    // repeated for each start time because the games played change what is stored. One dot in a
    // hole leaves no 3 by 3 space for the two boxes, so the first drop ends the game.
    ASSERT_EQ(Run("set previousScore int 50\nset previousSlot text " +
                  StoredCells([](int r, int c) { return (r + c) % 3 != 0; }) + "\nset previousBlocks text " +
                  StoredHolders({{DOT, 0}, {BOX3, 1}, {BOX3, 2}}) + "\n"),
              0);
    std::ostringstream report, errors;
    ScenarioRunner runner({folder, 1, false, 1.f / 60}, report, errors);
    std::istringstream script("launch Game\nwait " + std::to_string(tenths / 10.0) + "\n");
    ASSERT_EQ(runner.Run(script), 0) << errors.str();
    EXPECT_EQ(Autoplay(runner, 2, report, errors), 0) << errors.str();
  }
}

TEST_F(Scenario, AutoplayFailsLoudlyOnAGameThatStopsMakingProgress) {
  // The bot plays on the running game screen, where the pause panel is up:
  // every drop it tries is refused.
  std::ostringstream report, errors;
  ScenarioRunner runner({folder, 1, false, 1.f / 60}, report, errors);
  std::istringstream script("launch Game\nwait 1\npress pause\nwait 1\n");
  ASSERT_EQ(runner.Run(script), 0) << errors.str();
  EXPECT_EQ(Autoplay(runner, 2, report, errors), 1);
  EXPECT_NE(errors.str().find("game 1 stopped making progress: 10 drops in a row were refused"), std::string::npos)
      << errors.str();
  std::string text = report.str();
  EXPECT_EQ(text.find("game 1: score"), std::string::npos) << text;
  Json state = ParseJson(text.substr(0, text.find('\n')));
  ASSERT_FALSE(state.is_discarded()) << text;
  EXPECT_EQ(state["panels"], Json::array({"PanelPause"}));
}

TEST_F(Scenario, VerboseOrDebugModeEchoesInformationLinesToStandardError) {
  struct Case {
    bool isVerbose, isDebug;
    std::vector<std::string> shown, hidden;
  };
  const Case cases[] = {
      {false, false, {}, {"info: "}},
      {true, false, {"info: Hello from Config"}, {"info: Test Ad at: "}},
      {false, true, {"info: Hello from Config", "info: Test Ad at: Ad"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.isVerbose ? "verbose" : "") + (c.isDebug ? "debug" : ""));
    ScopedSwitch debug(Config::isDebug, c.isDebug);
    std::ostringstream captured;
    // The lines go to std::cerr and not to the runner's error stream, so its buffer is swapped for
    // the pass. It must be put back before captured goes out of scope, or std::cerr would write to
    // a dead buffer.
    std::streambuf* standardError = std::cerr.rdbuf(captured.rdbuf());
    {
      ScenarioRunner::Options options{folder, 3, c.isDebug, 1.f / 60};
      options.isVerbose = c.isVerbose;
      ScenarioRunner runner(options, out, err);
      std::istringstream script("launch\nwait 0.5\n");
      runner.Run(script);
    }
    std::cerr.rdbuf(standardError);
    for (const std::string& text : c.shown) EXPECT_NE(captured.str().find(text), std::string::npos) << text;
    for (const std::string& text : c.hidden) EXPECT_EQ(captured.str().find(text), std::string::npos) << text;
  }
}

TEST_F(Scenario, DumpStaysJsonWhenAStoredTextIsNotUtf8) {
  // 0xff never occurs in UTF-8, and 0xc3 opens a two-byte sequence that the bracket cannot finish.
  // Each is replaced on its own and the bracket survives.
  ASSERT_EQ(Run("set name text ok\xff\xc3(\nlaunch\ndump\n"), 0) << err.str();
  std::string line = out.str().substr(0, out.str().find('\n'));
  Json dump = ParseJson(line);
  ASSERT_FALSE(dump.is_discarded()) << line;
  EXPECT_EQ(dump["store"]["name"], "ok\xef\xbf\xbd\xef\xbf\xbd(") << "each bad byte becomes U+FFFD";
}

TEST_F(Scenario, AutoplayKeepsNoRecordsOfTheGamesItHasPlayed) {
  std::ostringstream report, errors;
  ScenarioRunner runner({folder, 1, false, 1.f / 60}, report, errors);
  ASSERT_EQ(Autoplay(runner, 3, report, errors), 0);
  ASSERT_EQ(runner.Execute({"dump"}, "dump"), std::nullopt);
  std::string text = report.str();
  // With the last line end gone, the last one left is the one before the dump, so the text after
  // it is the dump alone.
  text.pop_back();  // the dump's own line end
  Json dump = ParseJson(text.substr(text.rfind('\n') + 1));
  ASSERT_FALSE(dump.is_discarded());
  EXPECT_EQ(dump["analytics"], Json::array()) << "every game reported its end; none of it is kept";
  EXPECT_EQ(dump["sounds"], Json::array());
  EXPECT_EQ(dump["log"], Json::array());
}
