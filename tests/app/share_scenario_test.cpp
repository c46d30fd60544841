/*
 * Plays the share and rating paths through scripts and reads the outcome from the dumps: which
 * events were reported, which links opened, which dialog is up. The last case leaves the dialog to
 * the bot.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/scenario/autoplayer.h"
#include "app/scenario/scenario_runner.h"

#include "scenario_fixture.h"

class ShareScenario : public ScenarioTest {};

TEST_F(ShareScenario, ShareFromTheMenuIsReportedAndTheDesktopSaysItCannotShare) {
  // Each dump takes what was recorded since the one before, so the first one clears away the
  // launch and the other two hold one press each.
  ASSERT_EQ(Run("launch Main\nwait 1\ndump\npress share\nframes 1\ndump\npress rate\ndump\n"), 0) << err.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  Json share = {{"event", "share"}, {"parameter", "From"}, {"value", "Main Menu"}};
  EXPECT_EQ(dumps[1]["analytics"], Json::array({share}));
  EXPECT_NE(dumps[1]["log"].dump().find("warning: Sharing is not available here"), std::string::npos)
      << dumps[1]["log"];
  EXPECT_EQ(dumps[1]["sounds"], Json::array({"click"}));
  Json rate = {{"event", "rate_us"}, {"parameter", "From"}, {"value", "Main Menu"}};
  EXPECT_EQ(dumps[2]["analytics"], Json::array({rate}));
  EXPECT_EQ(dumps[2]["links"], Json::array({"https://tessarune.example/app"}));
}

TEST_F(ShareScenario, RateDialogShowsInTheDumpAndLaterLetsTheGameStart) {
  ASSERT_EQ(Run("set gamePlayed int 10\nlaunch Game\nwait 1\ndump\npress dialog 1\nwait 1\ndump\n"), 0) << err.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  Json dialog = {{"title", "Rate Us"},
                 {"description", "Please support us by Rating 5 Star!"},
                 {"buttons", {"Rate Now", "Later"}}};
  EXPECT_EQ(dumps[0]["dialogs"], Json::array({dialog}));
  // No blocks are dealt while the question is up; pressing button 1, which is Later counted from
  // 0, lets the deal go on.
  EXPECT_EQ(dumps[0]["holders"], Json::array({nullptr, nullptr, nullptr}));
  EXPECT_EQ(dumps[1]["dialogs"], Json::array());
  EXPECT_FALSE(dumps[1]["holders"][0].is_null());
  EXPECT_EQ(dumps[1]["store"]["gamePlayed"], 1);
}

TEST_F(ShareScenario, AutoplayerSaysLaterToTheRateDialogAndPlaysOn) {
  std::ostringstream report, errors;
  ScenarioRunner runner({folder, 1, false, 1.f / 60}, report, errors);
  // With 9 stored the first game starts without the question and brings the count to 10, so the
  // second start asks. Had the bot left the dialog up, no moves would follow.
  ASSERT_EQ(runner.Execute({"set", "gamePlayed", "int", "9"}, "set gamePlayed int 9"), std::nullopt);
  ASSERT_EQ(Autoplay(runner, 2, report, errors), 0);
  std::smatch moves;
  std::string text = report.str();
  ASSERT_TRUE(std::regex_search(text, moves, std::regex("game 2: score \\d+, moves (\\d+)"))) << text;
  EXPECT_GT(std::stoi(moves[1]), 0) << "the second start asked for a rating; the game went on after it";
}
