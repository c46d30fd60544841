/*
 * Writes figures and streaks into the store, opens the menu and compares the labels with them. The
 * current day is pinned for each test, so a stored last day is always the same distance from
 * today. Figures have to be stored before the menu opens.
 */
#include "scenes/stats_panel.h"

#include <gtest/gtest.h>

#include "app/scenario/finger.h"
#include "game_fixture.h"
#include "shell/calendar_day.h"
#include "shell/store_keys.h"

namespace {
const CalendarDay TODAY{2027, 1, 4};

class StatsPanelTest : public GameTest {
 protected:
  StatsPanelTest() { Today::Set(TODAY); }
  ~StatsPanelTest() override { Today::Set(std::nullopt); }
  void OpenMenu() {
    driver->OpenScene("Main");
    driver->Advance(0.2);
  }
  SceneObject* Named(const std::string& name) { return GameProbe::FindObject(driver->GetEngine(), name); }
  // A missing label yields a text with its name, so the comparison fails readably and no null is
  // followed.
  std::string Shown(const std::string& name) {
    SceneObject* label = Named(name);
    return label && label->GetComponent<Text>() ? label->GetComponent<Text>()->text : "(no label " + name + ")";
  }
  void StoreFigures(const StatsKeys& keys, int games, int total, int best, int lines, int combo) {
    // The first element spells out std::pair because the list's type is deduced from it; the bare
    // braces then convert.
    for (auto [key, value] : {std::pair{keys.gamesPlayed, games}, {keys.totalScore, total}, {keys.bestScore, best},
                              {keys.linesCleared, lines}, {keys.bestCombo, combo}})
      StoreNow().SetInt(key, value);
  }
  // The last day is a day number as CalendarDay::Number gives it.
  void StoreStreak(int lastDay, int current, int longest) {
    StoreNow().SetInt(StoreKeys::STREAK_LAST_DAY, lastDay);
    StoreNow().SetInt(StoreKeys::STREAK_CURRENT, current);
    StoreNow().SetInt(StoreKeys::STREAK_LONGEST, longest);
  }
};
}  // namespace

TEST_F(StatsPanelTest, ShowsNormalAndDailyFiguresApartAndTheStreaks) {
  // The averages show rounding to the nearest whole: 3703 / 3 = 1234.33 becomes 1,234, while 301 /
  // 2 = 150.5 becomes 151.
  StoreFigures(StoreKeys::NORMAL_STATS, 3, 3703, 2500, 1234, 4);
  StoreFigures(StoreKeys::DAILY_STATS, 2, 301, 200, 9, 2);
  StoreStreak(TODAY.Number() - 1, 6, 11);
  OpenMenu();
  EXPECT_EQ(Shown("StreakScore"), "6") << "yesterday's streak still stands today, beside the best";
  EXPECT_EQ(Shown("BestScore"), "2500");
  Finger(*driver).Click(Named("ButtonStats"));
  driver->Advance(0.6);
  ASSERT_TRUE(Named("PanelStats")->ActiveSelf());
  struct Row {
    const char* name;
    const char* normal;
    const char* daily;
  };
  for (const Row& row : {Row{"GamesPlayed", "3", "2"}, Row{"AverageScore", "1,234", "151"},
                         Row{"BestScore", "2,500", "200"}, Row{"LinesCleared", "1,234", "9"},
                         Row{"BestCombo", "4", "2"}}) {
    EXPECT_EQ(Shown(std::string(row.name) + "Normal"), row.normal) << row.name;
    EXPECT_EQ(Shown(std::string(row.name) + "Daily"), row.daily) << row.name;
  }
  EXPECT_EQ(Shown("DayStreakValue"), "6");
  EXPECT_EQ(Shown("LongestStreakValue"), "11");
  driver->PressBack();
  driver->Advance(0.6);
  EXPECT_FALSE(Named("PanelStats")->ActiveSelf()) << "the back key closes it";
  EXPECT_FALSE(driver->GetEngine().IsQuitRequested());
}

TEST_F(StatsPanelTest, AStreakWithAMissedDayShowsNoneButItsLongestStays) {
  // Two days back means yesterday was missed.
  StoreStreak(TODAY.Number() - 2, 6, 6);
  OpenMenu();
  EXPECT_EQ(Shown("StreakScore"), "0");
  // The panel has not been opened here, so its labels must be filled in beforehand.
  EXPECT_EQ(Shown("DayStreakValue"), "0");
  EXPECT_EQ(Shown("LongestStreakValue"), "6");
  EXPECT_EQ(StoreNow().GetInt(StoreKeys::STREAK_CURRENT), 6) << "reading it changes nothing stored";
}
