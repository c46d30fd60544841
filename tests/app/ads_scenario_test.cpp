/*
 * Plays whole scripts through the app and checks what it does with adverts: the rewarded video
 * that refills the rotations, its failures, the toasts around it and the full-screen advert after
 * a game. A script sets the advert network's mode before launching, acts as a player would and
 * dumps the state at the moments of interest. Run gives 0 for a script that went through, and
 * Dumps returns one Json per dump, in order. The last test drives a runner of its own, since it
 * has to choose its next step from a dump.
 */
#include <gtest/gtest.h>

#include "scenario_fixture.h"

namespace {
class AdsScenario : public ScenarioTest {};

// Sets no advert mode: a test puts its own ads line in front, so that the mode holds before the
// game launches.
const std::string SPEND_THREE = std::string("launch Game\nwait 1\n") + SPEND_THREE_ROTATIONS;
}  // namespace

TEST_F(AdsScenario, APlayerSpendsTheThreeRotationsWatchesTheCountdownAndGetsTwoMore) {
  // The raw string opens with a line break, so its first dump stands on a line of its own whatever
  // SPEND_THREE ends with.
  ASSERT_EQ(Run(std::string("ads online\n") + SPEND_THREE + R"(
dump
press rotate
frames 2
dump
wait 4.8
dump
wait 0.5
dump
)"), 0) << err.str();
  std::vector<Json> dumps = Dumps();
  // ASSERT, not EXPECT: the checks below index the vector, so a missing dump has to end the test
  // here.
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["rotateButton"],
            Json({{"label", "Ad"}, {"reads", "Ad"}, {"shown", true}, {"interactable", true}, {"dimmed", false}}));
  EXPECT_EQ(dumps[0]["adNetwork"]["rewarded"], "ready");
  EXPECT_EQ(dumps[1]["adNetwork"]["rewarded"], "showing");
  EXPECT_EQ(dumps[1]["flags"]["isPaused"], true);
  // The 4.8 s wait stops just short of the reward and the next 0.5 s passes it, so it has to come
  // between about 4.8 and 5.3 s after the video showed.
  EXPECT_EQ(dumps[2]["store"]["_rewardAmount"], 0) << "not before the countdown ends";
  EXPECT_EQ(dumps[3]["store"]["_rewardAmount"], 2);
  EXPECT_EQ(dumps[3]["rotateButton"]["label"], "2");
  // With two rotations in hand no further video is loading; the early close in the next test
  // leaves 0 and loads one at once.
  EXPECT_EQ(dumps[3]["adNetwork"], Json({{"mode", "online"}, {"banner", "shown"}, {"interstitial", "none"},
                                         {"rewarded", "none"}}));
}

TEST_F(AdsScenario, OfflineExplainsItselfAndRetryLoadsOnceTheNetworkIsBack) {
  // The retried video is still loading after 0.3 s and must be ready 0.5 s later: ad close stops a
  // run when no advert is on screen, so a result of 0 also proves that the video came up.
  ASSERT_EQ(Run(std::string("ads offline\n") + SPEND_THREE + R"(
dump
press rotate
wait 0.6
dump
ads online
press dialog 0
wait 0.3
dump
wait 0.5
press rotate
frames 2
ad close
dump
ads fail No fill today
dump
)"), 0) << err.str();
  std::vector<Json> dumps = Dumps();
  ASSERT_EQ(dumps.size(), 5u);
  EXPECT_EQ(dumps[0]["adNetwork"]["mode"], "offline");
  EXPECT_EQ(dumps[0]["adNetwork"]["rewarded"], "failed");
  EXPECT_EQ(dumps[0]["rotateButton"]["label"], "");
  EXPECT_EQ(dumps[0]["rotateButton"]["reads"], "Ad") << "the badge still says what the button offers";
  EXPECT_TRUE(dumps[0]["rotateButton"]["dimmed"]) << "no video can come";
  EXPECT_TRUE(dumps[0]["rotateButton"]["interactable"]) << "a tap tells why";
  EXPECT_EQ(dumps[1]["dialogs"][0]["title"], "No Internet");
  EXPECT_EQ(dumps[2]["adNetwork"]["rewarded"], "loading");
  EXPECT_EQ(dumps[2]["rotateButton"]["label"], "Ad");
  EXPECT_EQ(dumps[2]["rotateButton"]["reads"], "Ad");
  EXPECT_TRUE(dumps[2]["rotateButton"]["dimmed"]) << "loading: not yet interactable";
  EXPECT_EQ(dumps[3]["store"]["_rewardAmount"], 0) << "closed early";
  EXPECT_EQ(dumps[3]["adNetwork"]["rewarded"], "loading") << "a new video at once";
  // The words after fail are the message, so it may hold spaces; ads online refuses a further
  // word, as the next test shows.
  EXPECT_EQ(dumps[4]["adNetwork"]["mode"], "fail");
}

TEST_F(AdsScenario, BadAdvertLinesStopTheRun) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"launch Game\nad finish\n", "line 2: no advert is on screen"},
      {"launch Game\nad close\n", "line 2: no advert is on screen"},
      {"launch Game\nad skip\n", "line 2: usage: ad finish|close"},
      {"ads\n", "line 1: usage: ads online|offline|fail MESSAGE..."},
      {"ads fail\n", "line 1: usage: ads online|offline|fail MESSAGE..."},
      {"ads sometimes\n", "line 1: usage: ads online|offline|fail MESSAGE..."},
      {"ads online now\n", "line 1: usage: ads online|offline|fail MESSAGE..."},
  };
  for (const auto& [script, message] : cases) {
    SCOPED_TRACE(script);
    EXPECT_EQ(Run(script), 2);
    EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
  }
}

TEST_F(AdsScenario, ARewardAndTheFirstRotateModeAreToldInToasts) {
  // One stored rotation serves both toasts: the first press uses it and brings the hint, and after
  // the drop the second press finds none left and shows a video. ad finish earns the reward
  // without waiting for the countdown.
  ASSERT_EQ(Run(R"(ads online
set _rewardAmount int 1
launch Game
wait 1
press rotate
frames 2
dump
drag 0 0 0
wait 4
dump
press rotate
frames 2
ad finish
frames 2
dump
wait 4
dump
)"), 0) << err.str();
  std::vector<Json> dumps = Dumps();
  ASSERT_EQ(dumps.size(), 4u);
  const std::string hint = "A rotation is spent: tap a block to turn it";
  EXPECT_EQ(dumps[0]["toasts"], Json::array({hint}));
  EXPECT_EQ(dumps[0]["store"]["_isRotateHintShown"], 1) << "once per device";
  EXPECT_EQ(dumps[1]["toasts"], Json::array());
  EXPECT_EQ(dumps[2]["store"]["_rewardAmount"], 2);
  EXPECT_EQ(dumps[2]["toasts"], Json::array({"+2 rotations"}));
  EXPECT_EQ(dumps[3]["toasts"], Json::array());
}

TEST_F(AdsScenario, TheRotateModeHintComesOncePerDevice) {
  ASSERT_EQ(Run("set _isRotateHintShown int 1\nlaunch Game\nwait 1\npress rotate\nframes 2\ndump\n"), 0) << err.str();
  EXPECT_EQ(Dumps().at(0)["toasts"], Json::array());
}

TEST_F(AdsScenario, TheAdvertOfAnEndedGameNeverCoversTheNextOne) {
  // The advert has loaded when the dot fills the last gap and ends the game;
  // Play again is pressed at moments from the game-over panel's slide-in to
  // past the advert's coming up, 0.8 s after the panel has opened.
  const std::string endedGame = "ads online\nset isTutorial int 1\nset bestScore int 40\nset previousScore int 50\nset previousSlot text " +
                                StoredCells([](int r, int c) { return (r + c) % 3 != 0; }) +
                                "\nset previousBlocks text " + StoredHolders({{DOT, 0}, {BOX3, 1}, {BOX3, 2}}) +
                                "\nlaunch Game\nwait 21\ndrag 0 0 0\nwait 2.5\npress continue\n";
  // Tries 21 moments, from 1.8 s to 3.8 s. Counting in whole tenths keeps rounding errors from
  // adding up over the loop.
  for (int tenths = 18; tenths <= 38; ++tenths) {
    SCOPED_TRACE(testing::Message() << "Play again " << tenths / 10 << "." << tenths % 10 << " s after continue");
    // Each moment starts from an empty data folder and the same seed, so only the time of the
    // press differs.
    std::filesystem::remove_all(folder);
    std::ostringstream report, errors;
    ScenarioRunner runner({folder, 3, false, 1.f / 60}, report, errors);
    // Runs the lines on the same app, then dumps.
    auto dumpAfter = [&](const std::string& script) {
      // Drops the previous dump, so that the text parsed below is a single Json document.
      report.str("");
      std::istringstream in(script + "dump\n");
      // EXPECT, because ASSERT cannot be used in a function that returns a value.
      EXPECT_EQ(runner.Run(in), 0) << errors.str();
      return Json::parse(report.str());
    };
    Json pressed = dumpAfter(endedGame + "wait " + std::to_string(tenths / 10.0) + "\npress play-again\nwait 1.5\n");
    if (!pressed["gameOver"].is_null()) {
      // The press fell on the advert, which came up over the ended game.
      EXPECT_EQ(pressed["adNetwork"]["interstitial"], "showing");
      // Once the advert is out of the way the second press reaches the button, so both paths
      // arrive at the same checks.
      pressed = dumpAfter("ad finish\npress play-again\nwait 1.5\n");
    }
    EXPECT_EQ(pressed["gameOver"], nullptr);
    EXPECT_EQ(pressed["score"], 0) << "a new game";
    EXPECT_NE(pressed["adNetwork"]["interstitial"], "showing");
    Json dropped = dumpAfter("drag 0 4 4\nwait 1\n");
    EXPECT_GT(dropped["score"], 0) << "the new game takes its first drop";
    EXPECT_EQ(dropped["store"]["previousScore"], dropped["score"]) << "and saves it";
    // The ended game's 50 and 1 for the dot beat the stored 40. The dot clears no line, since row
    // 0 keeps its gap at column 3. The new game's first drop must leave this best alone.
    EXPECT_EQ(dropped["store"]["bestScore"], 51);
  }
}
