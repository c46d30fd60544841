/*
 * Derives a daily board's seed and store keys from its date, and settles the saved daily game when
 * the day changes. EndGameOfAnotherDay reads the saved day and score, passes them to Ended for the
 * figures, then erases the session. A stored score above 0 is what marks a saved game as present.
 */
#include "shell/daily_game.h"

#include <algorithm>

#include "platform/store.h"
#include "shell/config.h"
#include "shell/number_text.h"
#include "shell/player_stats.h"
#include "shell/store_keys.h"

uint64_t DailyGame::SeedOf(CalendarDay day) {
  // The day number, mixed so that days next to each other seed far apart.
  uint64_t z = uint64_t(int64_t(day.Number())) + 0x9E3779B97F4A7C15ULL;
  // Unsigned arithmetic wraps, so these steps are well defined and give the same seed on all
  // devices; changing a constant would change the seeds of days already played.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::string DailyGame::BestKey(CalendarDay day) { return StoreKeys::DAILY_BEST_PREFIX + day.Iso(); }

SessionKeys DailyGame::KeysFor(CalendarDay day, CalendarDay today) {
  if (day != today) return {"", "", "", BestKey(day), "", ""};
  return {StoreKeys::DAILY_SCORE, StoreKeys::DAILY_SLOT, StoreKeys::DAILY_BLOCKS, BestKey(day), StoreKeys::DAILY_DAY,
          day.Iso()};
}

int DailyGame::BestOf(const Store& store, CalendarDay day) { return std::max(0, store.GetInt(BestKey(day), 0)); }

std::optional<CalendarDay> DailyGame::SavedDay(const Store& store) {
  if (store.GetInt(StoreKeys::DAILY_SCORE, 0) <= 0) return std::nullopt;
  return ParseIsoDay(store.GetString(StoreKeys::DAILY_DAY, ""));
}

bool DailyGame::EndGameOfAnotherDay(Store& store, CalendarDay today) {
  bool isStored = store.GetInt(StoreKeys::DAILY_SCORE, 0) > 0;
  std::optional<CalendarDay> saved = SavedDay(store);
  // SavedDay gives none both for no game and for an unreadable day, so isStored tells them apart;
  // a none never equals today.
  if (!isStored || saved == today) return false;
  // A saved game without a day it belongs to is no day's: it ends as well.
  if (saved) Ended(store, *saved, store.GetInt(StoreKeys::DAILY_SCORE, 0), today);
  EraseSession(store);
  return true;
}

void DailyGame::Ended(Store& store, CalendarDay day, int score, CalendarDay today) {
  PlayerStats::RecordGameEnd(store, GameKind::Daily, score);
  // BestOf is at least 0, so a score of 0 writes no best.
  if (score > BestOf(store, day)) store.SetInt(BestKey(day), score);
  if (day == today) SaveStreak(store, LoadStreak(store).Finished(today.Number()));
}

void DailyGame::EraseSession(Store& store) {
  Store::Transaction together(store);
  store.SetString(StoreKeys::DAILY_BLOCKS, "");
  store.SetString(StoreKeys::DAILY_SLOT, "");
  store.SetInt(StoreKeys::DAILY_SCORE, 0);
  store.DeleteKey(StoreKeys::DAILY_DAY);
}

std::string DailyGame::ShareText(CalendarDay day, int score) { return "Daily " + day.Spoken() + ": " + Grouped(score); }

std::string DailyGame::Link(CalendarDay day) { return Config::appLink + "?daily=" + day.Iso(); }
