/*
 * Checks that game totals, best scores, line counts and the day streak are recorded in a store and
 * read back correctly. Each test writes through the PlayerStats functions or straight to the
 * store's keys, then compares what Load or LoadStreak returns. Two tests reopen the store in
 * between, so their figures must come from the file and not from memory.
 */
#include "shell/player_stats.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>

#include "platform/log.h"
#include "platform/store.h"
#include "shell/store_keys.h"

namespace {
class PlayerStatsTest : public ::testing::Test {
 protected:
  PlayerStatsTest() {
    std::filesystem::create_directories(folder);
    store = std::make_unique<Store>(folder / "store.sqlite3", log);
  }
  ~PlayerStatsTest() override {
    store.reset();
    std::filesystem::remove_all(folder);
  }
  // The store as the next launch reads it.
  Store& Reopened() {
    // The old store is closed before the new one opens; assigning alone would construct the second
    // while the first still held the file. References taken from the earlier store dangle after
    // this call.
    store.reset();
    store = std::make_unique<Store>(folder / "store.sqlite3", log);
    return *store;
  }
  // The random suffix keeps test runs from sharing a folder, since the destructor deletes it
  // whole.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tessarune-stats-" + std::to_string(std::random_device()()));
  Log log;
  std::unique_ptr<Store> store;
};
}  // namespace

TEST_F(PlayerStatsTest, NormalAndDailyGamesAreCountedApartAndKept) {
  for (int score : {120, 40, 0}) PlayerStats::RecordGameEnd(*store, GameKind::Normal, score);
  PlayerStats::RecordGameEnd(*store, GameKind::Daily, 77);
  // Lines add up while the combo keeps the largest single clear: 2 then 1 gives 3 lines and a best
  // combo of 2.
  PlayerStats::RecordLines(*store, GameKind::Normal, 2);
  PlayerStats::RecordLines(*store, GameKind::Normal, 1);
  PlayerStats::RecordLines(*store, GameKind::Daily, 3);
  ASSERT_TRUE(store->Flush());
  Store& next = Reopened();
  PlayerStats normal = PlayerStats::Load(next, GameKind::Normal), daily = PlayerStats::Load(next, GameKind::Daily);
  EXPECT_EQ(normal.gamesPlayed, 3);
  EXPECT_EQ(normal.AverageScore(), 53) << "160 / 3, rounded";
  EXPECT_EQ(normal.bestScore, 120);
  EXPECT_EQ(normal.linesCleared, 3);
  EXPECT_EQ(normal.bestCombo, 2);
  EXPECT_EQ(daily.gamesPlayed, 1);
  EXPECT_EQ(daily.AverageScore(), 77);
  EXPECT_EQ(daily.bestScore, 77);
  EXPECT_EQ(daily.linesCleared, 3);
  EXPECT_EQ(daily.bestCombo, 3);
  EXPECT_EQ(next.GetInt(StoreKeys::BEST_SCORE), 120) << "the normal game's best is the best score itself";
}

TEST_F(PlayerStatsTest, ALowerGameNeverLowersTheBestScore) {
  store->SetInt(StoreKeys::BEST_SCORE, 500);
  PlayerStats::RecordGameEnd(*store, GameKind::Normal, 90);
  PlayerStats::RecordGameEnd(*store, GameKind::Daily, 90);
  EXPECT_EQ(store->GetInt(StoreKeys::BEST_SCORE), 500);
  EXPECT_EQ(PlayerStats::Load(*store, GameKind::Normal).bestScore, 500);
  EXPECT_EQ(PlayerStats::Load(*store, GameKind::Daily).bestScore, 90) << "the daily best is its own";
}

TEST_F(PlayerStatsTest, BadStoredFiguresReadAsNoneAndTotalsStopAtTheLargestInt) {
  store->SetInt(StoreKeys::NORMAL_STATS.gamesPlayed, -4);
  store->SetString(StoreKeys::NORMAL_STATS.linesCleared, "many");
  EXPECT_EQ(PlayerStats::Load(*store, GameKind::Normal).gamesPlayed, 0);
  EXPECT_EQ(PlayerStats::Load(*store, GameKind::Normal).linesCleared, 0);
  EXPECT_EQ(PlayerStats::Load(*store, GameKind::Normal).AverageScore(), 0) << "no game, no average";
  store->SetInt(StoreKeys::DAILY_STATS.totalScore, INT_MAX - 5);
  store->SetInt(StoreKeys::DAILY_STATS.gamesPlayed, 1000);
  // The sum would pass INT_MAX by 8,999,995, so the total has to stop there while the game count
  // still rises.
  PlayerStats::RecordGameEnd(*store, GameKind::Daily, 9'000'000);
  PlayerStats daily = PlayerStats::Load(*store, GameKind::Daily);
  EXPECT_EQ(daily.totalScore, INT_MAX);
  EXPECT_EQ(daily.gamesPlayed, 1001);
  // About 2,145,338; a sum that wrapped while rounding could come out negative.
  EXPECT_GT(daily.AverageScore(), 0);
}

TEST_F(PlayerStatsTest, TheStreakIsKeptAcrossLaunches) {
  EXPECT_EQ(LoadStreak(*store).lastDay, DayStreak::NO_DAY) << "none on a fresh install";
  // Consecutive day numbers extend the streak, so current and longest both reach 2.
  DayStreak streak = DayStreak{}.Finished(20000).Finished(20001);
  SaveStreak(*store, streak);
  DayStreak read = LoadStreak(Reopened());
  EXPECT_EQ(read.lastDay, 20001);
  EXPECT_EQ(read.current, 2);
  EXPECT_EQ(read.longest, 2);
}
