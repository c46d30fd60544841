/*
 * Plays the daily board on simulated devices and checks that its deals follow from the day alone,
 * that its saved game and figures stay apart from the normal game's, and how the streak and a
 * change of day are handled. A Device owns a data folder and a runner, takes script lines through
 * Run and reports the app's state through Dump. The day, the linked day and the board manager are
 * shared by the whole process, so the tests use one Device at a time and its destructor puts the
 * day back.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "board/board_manager.h"
#include "scenario_fixture.h"
#include "shell/calendar_day.h"
#include "shell/daily_game.h"

namespace {
// Fixed, so that the tests can spell out the texts that come from it, such as 2027-01-04 and, a
// day later, 5 January.
const CalendarDay D{2027, 1, 4};

// Goes through the day number, so callers need not care where a month ends.
CalendarDay After(CalendarDay day, int days) { return CalendarDay::FromNumber(day.Number() + days); }

// A board one drop from its end: the dot goes to (0, 0), and the two big
// boxes then fit nowhere. Its session, under the normal or the daily keys.
std::string NearlyEndedSession(const std::string& score, const std::string& cells, const std::string& holders) {
  // Leaves open the cells where row plus column divides by 3. The dot fills (0, 0), but (0, 3) and
  // (3, 0) stay open, so no line clears and the score goes from 5 to 6. Of three cells side by
  // side two are filled, which keeps the boxes out.
  std::string filled = StoredCells([](int r, int c) { return (r + c) % 3 != 0; });
  return "set " + score + " int 5\nset " + cells + " text " + filled + "\nset " + holders + " text " +
         StoredHolders({{DOT, 0}, {BOX3, 1}, {BOX3, 2}}) + "\n";
}

// The day is stored with the session because a launch on a later day ends the game instead of
// offering it.
std::string DailyNearlyEnded(CalendarDay day) {
  return NearlyEndedSession("dailyScore", "dailySlot", "dailyBlocks") + "set dailyDay text " + day.Iso() + "\n";
}

// Ends the game on screen with the dot, and goes on to the game-over panel.
constexpr const char* END_WITH_THE_DOT = "drag 0 0 0\nwait 2.5\npress continue\nwait 3\n";

// One device, its own data folder and process seed, on a day of its own.
class Device {
 public:
  // The random number in the folder's name keeps devices from meeting each other's stored data.
  Device(uint64_t seed, CalendarDay today)
      : folder(std::filesystem::temp_directory_path() / ("tessarune-daily-" + std::to_string(std::random_device()()))),
        runner({folder, seed, false, 1.f / 60}, out, err) {
    Today::Set(today);
    Run("set isTutorial int 1\n");
  }
  ~Device() {
    // The day outlives the device, so without this later tests would run on it.
    Today::Set(std::nullopt);
    std::filesystem::remove_all(folder);
  }
  void Run(const std::string& script) {
    std::istringstream in(script);
    // A failed ASSERT leaves only this function: the test is marked as failed, but the caller
    // carries on.
    ASSERT_EQ(runner.Run(in), 0) << err.str();
  }
  Json Dump() {
    // Clears the earlier output first, so that only this dump is parsed.
    out.str("");
    EXPECT_EQ(runner.Execute({"dump"}, "dump"), std::nullopt);
    return Json::parse(out.str());
  }
  // The holders' blocks, the board and the score, after each of `drops`
  // drops: each the first holder and cell, in order, where the block fits.
  std::vector<Json> Drops(int drops) {
    // Needs a board on screen. The list comes out shorter than asked for when nothing fits any
    // more, so a caller that relies on the count has to check it.
    std::vector<Json> seen;
    for (int i = 0; i < drops; ++i) {
      const GameState& game = BoardManager::Instance()->Game();
      int holder = -1, anchor = -1;
      // Both loops stop as soon as holder is set. Choosing by board order alone makes two devices
      // with equal boards and blocks play equal drops, which the comparison of their deals rests
      // on.
      for (int h = 0; h < 3 && holder < 0; ++h)
        for (int a = 0; a < BOARD_CELLS && holder < 0; ++a)
          if (game.CanMove(h, a)) holder = h, anchor = a;
      if (holder < 0) break;
      // The anchor counts cells row by row: BOARD_SIDE + 2 is row 1, column 2.
      Run("drag " + std::to_string(holder) + " " + std::to_string(anchor / BOARD_SIDE) + " " +
          std::to_string(anchor % BOARD_SIDE) + "\nwait 1.5\n");
      Json dump = Dump();
      seen.push_back({dump["holders"], dump["board"], dump["score"]});
    }
    return seen;
  }
  Json Sets() {
    Json dump = Dump();
    return dump["holders"];
  }

  // The order matters: members are built as declared, and the runner takes the folder and both
  // streams, so it comes last.
  std::filesystem::path folder;
  std::ostringstream out, err;
  ScenarioRunner runner;
};
}  // namespace

TEST(DailyBoard, TheSameDayDealsTheSameSetsOnEveryDeviceAfterTheSameDropsAndAnotherDayOthers) {
  std::vector<Json> first, second, resumed, tomorrow;
  {
    Device device(1, D);
    device.Run("launch\npress daily\nwait 1\n");
    EXPECT_EQ(device.Dump()["daily"], Json({{"date", "2027-01-04"}, {"bestToday", 0}}));
    first.push_back(device.Sets());
    std::vector<Json> drops = device.Drops(8);
    first.insert(first.end(), drops.begin(), drops.end());
  }
  {
    Device device(99, D);  // another device: its own random draws before the board opens
    // The longer stay in the menu and the other seed would both shift the deals if they drew on
    // the process's own random numbers.
    device.Run("launch\nwait 3\npress daily\nwait 1\n");
    second.push_back(device.Sets());
    std::vector<Json> drops = device.Drops(8);
    second.insert(second.end(), drops.begin(), drops.end());
  }
  {
    // Killed after three drops and started again: the game deals on as it would have.
    Device device(5, D);
    device.Run("launch\npress daily\nwait 1\n");
    resumed.push_back(device.Sets());
    std::vector<Json> drops = device.Drops(3);
    // A launch without leaving the board stands for the kill. The holders are not recorded again
    // after it, so the list still has one first set and 3 + 5 drops.
    device.Run("launch\npress daily\nwait 1\n");
    std::vector<Json> more = device.Drops(5);
    resumed.insert(resumed.end(), drops.begin(), drops.end());
    resumed.insert(resumed.end(), more.begin(), more.end());
  }
  {
    // The same seed as the first device, so a different deal can only come from the day.
    Device device(1, After(D, 1));
    device.Run("launch\npress daily\nwait 1\n");
    tomorrow.push_back(device.Sets());
    std::vector<Json> drops = device.Drops(8);
    tomorrow.insert(tomorrow.end(), drops.begin(), drops.end());
  }
  // The first set and eight drops make nine entries; fewer would mean that a game ended early and
  // the comparisons covered less.
  ASSERT_EQ(first.size(), 9u) << "eight drops were made";
  EXPECT_EQ(second, first);
  EXPECT_EQ(resumed, first);
  EXPECT_NE(tomorrow[0], first[0]) << "another day, another first set";
  EXPECT_NE(tomorrow, first);
}

TEST(DailyBoard, ADailyGameLeavesTheNormalSavedGameAndBestUntouched) {
  Device device(3, D);
  device.Run("set bestScore int 900\n" + NearlyEndedSession("previousScore", "previousSlot", "previousBlocks") +
             "launch\n");
  // Taken in the menu before any daily play, as the state the normal game's keys must still have
  // at the end.
  Json before = device.Dump()["store"];
  // Played, paused, killed and resumed, left, and ended; then a second daily game, restarted.
  device.Run("press daily\nwait 1\n");
  device.Drops(2);
  device.Run("app pause\napp resume\nlaunch\npress daily\nwait 1\n");
  device.Drops(2);
  // The nearly ended session is stored from the menu and followed by a launch, so that the app
  // starts from it.
  device.Run("key back\nwait 1\n" + DailyNearlyEnded(D) + "launch\npress daily\nwait 1\n" + END_WITH_THE_DOT +
             "press play-again\nwait 2\n");
  device.Drops(1);
  device.Run("press pause\nwait 1\npress restart\nwait 1\npress pause\nwait 1\npress menu\nwait 1\n");
  Json after = device.Dump();
  // Just these four keys are compared, since the daily game's own entries are meant to change.
  for (const char* key : {"previousScore", "previousSlot", "previousBlocks", "bestScore"})
    EXPECT_EQ(after["store"][key], before[key]) << key;
  EXPECT_EQ(after["menu"]["play"], "Continue");
  EXPECT_EQ(after["menu"]["savedScore"], "Score 5");
  EXPECT_EQ(after["stats"]["gamesPlayed"], 0) << "no normal game was played";
  // Of the daily games begun here only the one the dot ended counts; those replaced or restarted
  // do not.
  EXPECT_EQ(after["stats"]["daily"]["gamesPlayed"], 1);
  EXPECT_EQ(after["stats"]["daily"]["bestScore"], 6);
}

TEST(DailyBoard, TheStreakRunsOverDaysInARowAndStartsAgainAfterAMissedDay) {
  struct Day {
    int offset;
    int shownBefore, shownAfter, longest;
  };
  Device device(3, D);
  // A first game makes a streak of 1, the next day's makes it 2, and a second game on that day
  // adds nothing. Day 2 is then missed, so on day 3 the streak already shows 0 before playing and
  // 1 after, while the longest stays 2.
  for (const Day& day : {Day{0, 0, 1, 1}, Day{1, 1, 2, 2}, Day{1, 2, 2, 2}, Day{3, 0, 1, 2}}) {
    SCOPED_TRACE(day.offset);
    Today::Set(After(D, day.offset));
    device.Run("launch\n");
    EXPECT_EQ(device.Dump()["stats"]["dayStreak"], day.shownBefore);
    device.Run(DailyNearlyEnded(After(D, day.offset)) + "launch\npress daily\nwait 1\n" + END_WITH_THE_DOT);
    Json over = device.Dump();
    EXPECT_FALSE(over["gameOver"].is_null());
    EXPECT_EQ(over["stats"]["dayStreak"], day.shownAfter);
    EXPECT_EQ(over["stats"]["longestStreak"], day.longest);
    EXPECT_EQ(over["daily"]["bestToday"], 6) << "the game's score is the day's best";
    EXPECT_EQ(over["store"]["dailyScore"], 0) << "the ended game is no longer saved";
  }
  // Both games of the same day count here, though the streak took that day once.
  EXPECT_EQ(device.Dump()["stats"]["daily"]["gamesPlayed"], 4);
}

TEST(DailyBoard, ANewDayEndsYesterdaysUnfinishedGameAndALinkToAnEarlierDayKeepsTodaysGame) {
  Device device(3, After(D, 1));
  // The stored game belongs to the day before today. The launch alone has to close it: its score
  // is cleared, it counts as played, and its 37 becomes the best of its own day, not of today.
  device.Run("set dailyScore int 37\nset dailyDay text 2027-01-04\nset dailySlot text 0-0=1\nlaunch\n");
  Json menu = device.Dump();
  EXPECT_EQ(menu["dailyButton"], Json({{"label", "Daily"}, {"line", "5 January"}}));
  EXPECT_EQ(menu["store"]["dailyScore"], 0);
  EXPECT_EQ(menu["stats"]["daily"]["gamesPlayed"], 1);
  EXPECT_EQ(menu["store"]["dailyBest_2027-01-04"], 37);
  // Today's game, left for the menu; then yesterday's board from a link, played and left.
  device.Run("press daily\nwait 1\n");
  device.Drops(2);
  device.Run("key back\nwait 1\n");
  Json saved = device.Dump()["store"];
  // Makes sure there is a game of today to lose; with a score of 0 the comparison below would
  // prove little.
  ASSERT_GT(saved["dailyScore"].get<int>(), 0);
  // Stands for opening the link: the launch that follows goes straight to that day's board, with
  // no press on the daily button.
  DailyGame::linked = D;
  device.Run("launch\nwait 1\n");
  EXPECT_EQ(device.Dump()["daily"]["date"], "2027-01-04");
  // These drops would overwrite today's saved game if a past day's board were stored under the
  // same keys.
  device.Drops(2);
  device.Run("key back\nwait 1\n");
  Json after = device.Dump();
  EXPECT_EQ(after["scene"], "Main");
  for (const char* key : {"dailyScore", "dailySlot", "dailyBlocks", "dailyDay"})
    EXPECT_EQ(after["store"][key], saved[key]) << key;
  EXPECT_EQ(after["dailyButton"]["label"], "Continue daily");
  EXPECT_EQ(after["dailyButton"]["line"], "Score " + std::to_string(saved["dailyScore"].get<int>()));
}
