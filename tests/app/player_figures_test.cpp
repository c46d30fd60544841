#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "app/scenario/autoplayer.h"
#include "platform/json.h"
#include "scenario_fixture.h"

namespace {
struct Played {
  int score, lines;
};

// The games the bot's report lists, in order.
std::vector<Played> GamesIn(const std::string& report) {
  std::vector<Played> games;
  std::regex line(R"(game \d+: score (\d+), moves \d+, lines (\d+))");
  for (std::sregex_iterator it(report.begin(), report.end(), line), end; it != end; ++it)
    games.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
  return games;
}
}  // namespace

class PlayerFigures : public ScenarioTest {};

TEST_F(PlayerFigures, AfterAFewGamesTheyAreThoseGamesOwnFigures) {
  std::ostringstream dumps, report, errors;
  ScenarioRunner runner({folder, 5, false, 1.f / 60}, dumps, errors);
  ASSERT_EQ(Autoplay(runner, 4, report, errors), 0) << errors.str();
  std::vector<Played> games = GamesIn(report.str());
  ASSERT_EQ(games.size(), 4u) << report.str();
  ASSERT_EQ(runner.Execute({"dump"}, "dump"), std::nullopt);
  Json stats = Json::parse(dumps.str())["stats"];

  int total = 0, best = 0, lines = 0;
  for (const Played& game : games) {
    total += game.score;
    best = std::max(best, game.score);
    lines += game.lines;
  }
  EXPECT_EQ(stats["gamesPlayed"], 4);
  EXPECT_EQ(stats["averageScore"], std::lround(total / 4.0));
  EXPECT_EQ(stats["bestScore"], best);
  EXPECT_EQ(stats["linesCleared"], lines);
  EXPECT_GE(stats["bestCombo"].get<int>(), lines > 0 ? 1 : 0);
  EXPECT_LE(stats["bestCombo"].get<int>(), 2 * BOARD_SIDE);
  EXPECT_EQ(stats["dayStreak"], 0) << "normal games make no streak";
  EXPECT_EQ(stats["daily"]["gamesPlayed"], 0) << "nor daily figures";
}
