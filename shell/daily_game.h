#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "shell/calendar_day.h"
#include "shell/store_keys.h"

class Store;

// The daily board: one board a day, dealt from the date alone, so that every
// player plays the same sets that day with no network. It keeps a saved game
// of its own beside the normal one and the best of each day it was played.
struct DailyGame {
  // The day whose board the next game screen opens; none opens the normal game.
  static inline std::optional<CalendarDay> opening;
  // The day a shared link asked for, which the menu opens once as the app
  // starts; none when the app was not opened by a link.
  static inline std::optional<CalendarDay> linked;

  // The deal's seed for that day's board; the same on every device.
  static uint64_t SeedOf(CalendarDay day);
  static std::string BestKey(CalendarDay day);
  // Where the board of `day` keeps its game and its best. Today's board is
  // saved beside the normal game; an earlier day's (from a link) is played
  // without a saved game, so that it never takes the place of today's.
  static SessionKeys KeysFor(CalendarDay day, CalendarDay today);
  static int BestOf(const Store& store, CalendarDay day);
  // The day of the daily game saved in the store, none when none is saved.
  static std::optional<CalendarDay> SavedDay(const Store& store);
  // A new day ends the saved daily game of an earlier one: it counts as a
  // daily game played with its score, and its saved game is erased. True
  // when one ended.
  static bool EndGameOfAnotherDay(Store& store, CalendarDay today);
  // A daily game of `day` has ended with `score`: the daily figures count it
  // and, when it is today's board, the day streak does too.
  static void Ended(Store& store, CalendarDay day, int score, CalendarDay today);
  // Erases the saved daily game; its keys go together.
  static void EraseSession(Store& store);

  // "Daily 4 January: 1,234", and the link that opens that day's board.
  static std::string ShareText(CalendarDay day, int score);
  static std::string Link(CalendarDay day);
};
