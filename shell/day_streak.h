#pragma once

// Days in a row on which a daily game was finished. Days are CalendarDay
// numbers, so the day after is one more.
struct DayStreak {
  static constexpr int NO_DAY = -1'000'000;
  int lastDay = NO_DAY;  // the last day a daily game was finished on
  int current = 0;
  int longest = 0;

  // A daily game finished today. The day after the last one adds a day, a
  // later one starts again at 1, and the same day or an earlier one (a clock
  // turned back) changes nothing, so no day is counted twice.
  DayStreak Finished(int today) const;
  // What the menu shows today: the streak while it can still go on (the last
  // finished day is today or yesterday, or ahead of a clock turned back),
  // else 0.
  int Shown(int today) const;
};
