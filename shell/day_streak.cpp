/*
 * Works out a day streak from day numbers without changing the streak it is called on: Finished
 * returns an updated copy, Shown just reads.
 */
#include "shell/day_streak.h"

#include <algorithm>

DayStreak DayStreak::Finished(int today) const {
  if (lastDay != NO_DAY && today <= lastDay) return *this;
  DayStreak next = *this;
  next.current = lastDay != NO_DAY && today == lastDay + 1 ? current + 1 : 1;
  next.longest = std::max(longest, next.current);
  next.lastDay = today;
  return next;
}

int DayStreak::Shown(int today) const { return lastDay != NO_DAY && today <= lastDay + 1 ? current : 0; }
