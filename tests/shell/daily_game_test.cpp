/*
 * Checks the daily board's share text, link and seed, and what the end of a daily game leaves in
 * the store. Each store test gets a database of its own in a temporary folder. A game is either
 * planted as unfinished and then ended by the arrival of another day, or reported as finished
 * through Ended. The tests then read the daily statistics, the best score of each day and the
 * streak, and check that the normal game's keys stay untouched.
 */
#include "shell/daily_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "platform/log.h"
#include "platform/store.h"
#include "shell/player_stats.h"
#include "shell/store_keys.h"

namespace {
const CalendarDay DAY{2027, 1, 4};

class DailyGameTest : public ::testing::Test {
 protected:
  DailyGameTest() { std::filesystem::create_directories(folder); }
  ~DailyGameTest() override {
    // The store is released first, so its database is no longer open when the folder is deleted.
    store.reset();
    std::filesystem::remove_all(folder);
  }
  // Writes the saved keys directly, which lets a test leave an unfinished game of any day without
  // playing one.
  void SaveDailyGame(CalendarDay day, int score) {
    store->SetString(StoreKeys::DAILY_DAY, day.Iso());
    store->SetInt(StoreKeys::DAILY_SCORE, score);
    store->SetString(StoreKeys::DAILY_SLOT, "0-0=1");
    store->SetString(StoreKeys::DAILY_BLOCKS, "");
  }
  // The random number keeps test runs that happen at the same time out of each other's files.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tessarune-daily-" + std::to_string(std::random_device()()));
  Log log;
  // Must stay below folder and log: members are initialised in order of declaration, and this one
  // uses both.
  std::unique_ptr<Store> store = std::make_unique<Store>(folder / "store.sqlite3", log);
};
}  // namespace

TEST(DailyGameText, TheShareSaysTheDayAndTheScoreAndLinksToTheDaysBoard) {
  EXPECT_EQ(DailyGame::ShareText(DAY, 1234), "Daily 4 January: 1,234");
  EXPECT_EQ(DailyGame::ShareText(CalendarDay{2027, 12, 25}, 0), "Daily 25 December: 0");
  std::string link = DailyGame::Link(DAY);
  ASSERT_NE(link.find("?daily="), std::string::npos);
  // "?daily=" is 7 characters long, so the substring begins at the day itself and must run to the
  // end of the link.
  EXPECT_EQ(PlayableLinkDay(link.substr(link.find("?daily=") + 7), DAY), DAY) << "the link opens the day it names";
}

TEST(DailyGameText, EachDaySeedsItsOwnBoardAndTheSameDayAlwaysTheSame) {
  EXPECT_EQ(DailyGame::SeedOf(DAY), DailyGame::SeedOf(CalendarDay{2027, 1, 4}));
  std::set<uint64_t> seeds;
  // A set keeps equal values once, so two days sharing a seed would leave fewer than 1000 entries.
  for (int day = DAY.Number(); day < DAY.Number() + 1000; ++day) seeds.insert(DailyGame::SeedOf(CalendarDay::FromNumber(day)));
  EXPECT_EQ(seeds.size(), 1000u);
}

TEST_F(DailyGameTest, ANewDayEndsYesterdaysGameAndLeavesTheNormalOneAlone) {
  // A normal game is saved alongside, to be found unchanged after the daily one has ended.
  store->SetInt(StoreKeys::PREVIOUS_SCORE, 55);
  store->SetString(StoreKeys::PREVIOUS_SLOT, "3-3=2");
  SaveDailyGame(DAY, 40);
  EXPECT_FALSE(DailyGame::EndGameOfAnotherDay(*store, DAY)) << "today's game stays";
  EXPECT_EQ(DailyGame::SavedDay(*store), DAY);
  CalendarDay tomorrow = CalendarDay::FromNumber(DAY.Number() + 1);
  EXPECT_TRUE(DailyGame::EndGameOfAnotherDay(*store, tomorrow));
  EXPECT_EQ(DailyGame::SavedDay(*store), std::nullopt);
  EXPECT_EQ(store->GetInt(StoreKeys::DAILY_SCORE), 0);
  EXPECT_EQ(store->GetString(StoreKeys::DAILY_SLOT), "");
  PlayerStats daily = PlayerStats::Load(*store, GameKind::Daily);
  EXPECT_EQ(daily.gamesPlayed, 1) << "it counts as a game played, with its score";
  EXPECT_EQ(daily.bestScore, 40);
  EXPECT_EQ(DailyGame::BestOf(*store, DAY), 40);
  EXPECT_EQ(LoadStreak(*store).current, 0) << "an unfinished game makes no streak";
  EXPECT_EQ(store->GetInt(StoreKeys::PREVIOUS_SCORE), 55);
  EXPECT_EQ(store->GetString(StoreKeys::PREVIOUS_SLOT), "3-3=2");
  EXPECT_EQ(PlayerStats::Load(*store, GameKind::Normal).gamesPlayed, 0);
}

TEST_F(DailyGameTest, AFinishedGameRaisesTheStreakOnlyOnItsOwnDayAndKeepsTheDaysBest) {
  CalendarDay yesterday = CalendarDay::FromNumber(DAY.Number() - 1);
  DailyGame::Ended(*store, yesterday, 300, DAY);  // yesterday's board, from a link, finished today
  EXPECT_EQ(LoadStreak(*store).current, 0);
  DailyGame::Ended(*store, DAY, 120, DAY);
  // The lower second score must neither replace the best of 120 nor lengthen the streak, but it
  // still counts as a game: with yesterday's 300 that makes three.
  DailyGame::Ended(*store, DAY, 90, DAY);
  EXPECT_EQ(LoadStreak(*store).current, 1) << "one day, however many games";
  EXPECT_EQ(DailyGame::BestOf(*store, DAY), 120);
  EXPECT_EQ(DailyGame::BestOf(*store, yesterday), 300) << "each day keeps its own best";
  EXPECT_EQ(PlayerStats::Load(*store, GameKind::Daily).gamesPlayed, 3);
  EXPECT_EQ(store->GetInt(StoreKeys::BEST_SCORE), 0) << "the normal best is not the daily one";
}

TEST_F(DailyGameTest, ASavedDailyGameWithoutItsDayEndsWithoutCounting) {
  store->SetInt(StoreKeys::DAILY_SCORE, 12);
  store->SetString(StoreKeys::DAILY_DAY, "not a day");
  EXPECT_EQ(DailyGame::SavedDay(*store), std::nullopt);
  // The unreadable day matches no date, so the game is cleared and reported as ended, but its 12
  // points reach no statistics.
  EXPECT_TRUE(DailyGame::EndGameOfAnotherDay(*store, DAY));
  EXPECT_EQ(store->GetInt(StoreKeys::DAILY_SCORE), 0);
  EXPECT_EQ(PlayerStats::Load(*store, GameKind::Daily).gamesPlayed, 0);
}
