/*
 * Keeps the play figures and the day streak in the store. KeysOf picks the key set for a kind of
 * game, and the Record methods load that kind's current figures, add to them and write back the
 * results. Figures are read through Count, whose floor of 0 keeps the subtraction in Added from
 * overflowing.
 */
#include "shell/player_stats.h"

#include <algorithm>
#include <climits>

#include "platform/store.h"
#include "shell/store_keys.h"

namespace {
const StatsKeys& KeysOf(GameKind kind) { return kind == GameKind::Daily ? StoreKeys::DAILY_STATS : StoreKeys::NORMAL_STATS; }

int Count(const Store& store, const char* key) { return std::max(0, store.GetInt(key, 0)); }

int Added(int total, int more) { return more >= INT_MAX - total ? INT_MAX : total + more; }
}  // namespace

int PlayerStats::AverageScore() const {
  if (gamesPlayed <= 0) return 0;
  // Half the divisor is added to round: 7 points over 2 games gives (7 + 1) / 2 = 4. The sum is
  // widened because it could pass the largest int.
  return int((static_cast<long long>(totalScore) + gamesPlayed / 2) / gamesPlayed);
}

PlayerStats PlayerStats::Load(const Store& store, GameKind kind) {
  const StatsKeys& keys = KeysOf(kind);
  return {Count(store, keys.gamesPlayed), Count(store, keys.totalScore), Count(store, keys.bestScore),
          Count(store, keys.linesCleared), Count(store, keys.bestCombo)};
}

void PlayerStats::RecordGameEnd(Store& store, GameKind kind, int score) {
  const StatsKeys& keys = KeysOf(kind);
  PlayerStats now = Load(store, kind);
  Store::Transaction together(store);
  store.SetInt(keys.gamesPlayed, Added(now.gamesPlayed, 1));
  store.SetInt(keys.totalScore, Added(now.totalScore, std::max(0, score)));
  // The best was read before the writes above; a score of 0 or less never beats it.
  if (score > now.bestScore) store.SetInt(keys.bestScore, score);
}

void PlayerStats::RecordLines(Store& store, GameKind kind, int lines) {
  if (lines <= 0) return;
  const StatsKeys& keys = KeysOf(kind);
  PlayerStats now = Load(store, kind);
  store.SetIntAtFlush(keys.linesCleared, Added(now.linesCleared, lines));
  // A combo is the lines of one call, not a running sum.
  if (lines > now.bestCombo) store.SetIntAtFlush(keys.bestCombo, lines);
}

DayStreak LoadStreak(const Store& store) {
  DayStreak streak;
  if (store.HasKey(StoreKeys::STREAK_LAST_DAY)) streak.lastDay = store.GetInt(StoreKeys::STREAK_LAST_DAY, DayStreak::NO_DAY);
  streak.current = Count(store, StoreKeys::STREAK_CURRENT);
  // Raises a stored longest that is below the current run, so longest is at least current after
  // loading.
  streak.longest = std::max(streak.current, Count(store, StoreKeys::STREAK_LONGEST));
  return streak;
}

void SaveStreak(Store& store, const DayStreak& streak) {
  Store::Transaction together(store);
  store.SetInt(StoreKeys::STREAK_LAST_DAY, streak.lastDay);
  store.SetInt(StoreKeys::STREAK_CURRENT, streak.current);
  store.SetInt(StoreKeys::STREAK_LONGEST, streak.longest);
}
