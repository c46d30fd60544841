/*
 * Checks dates held as year, month and day against their running day numbers and their text forms,
 * then the code that builds on them. Number and FromNumber must undo each other, as must Iso and
 * ParseIsoDay. Link checks compare a parsed day with today, and the streak works on bare day
 * numbers, where the next day is simply one more. The grouping of digits in scores is tested here
 * too.
 */
#include "shell/calendar_day.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/day_streak.h"
#include "shell/number_text.h"

TEST(CalendarDay, DayNumbersRunOneADayAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ((CalendarDay{1970, 1, 1}.Number()), 0);
  // Numbers count from 1 January 1970. The first of January 2000 is day 10957, and 31 days of
  // January plus 29 of February make 11017.
  EXPECT_EQ((CalendarDay{2000, 3, 1}.Number()), 11017);
  EXPECT_EQ((CalendarDay{1969, 12, 31}.Number()), -1);
  // Every day from 1899 to 2101 follows the one before and reads back as itself.
  CalendarDay previous{1899, 12, 31};
  // The range takes in 1900 and 2100, which have no leap day, and 2000, which has one, so each
  // century rule is passed on the way.
  for (int number = previous.Number() + 1; number <= CalendarDay{2101, 1, 1}.Number(); ++number) {
    CalendarDay day = CalendarDay::FromNumber(number);
    ASSERT_EQ(day.Number(), number);
    // ParseIsoDay returns an optional, which equals the day only if it holds one, so a failed
    // parse fails here as well.
    ASSERT_EQ(ParseIsoDay(day.Iso()), day) << day.Iso();
    bool isNextDay = day.day == previous.day + 1 && day.month == previous.month && day.year == previous.year;
    // From 31 December the month falls back to 1, and then the year has to go up by one.
    bool isNextMonth = day.day == 1 && (day.month == previous.month + 1 || (day.month == 1 && day.year == previous.year + 1));
    ASSERT_TRUE(isNextDay || isNextMonth) << previous.Iso() << " then " << day.Iso();
    previous = day;
  }
  EXPECT_EQ(CalendarDay::FromNumber(CalendarDay{2028, 2, 29}.Number() + 1).Iso(), "2028-03-01");
  EXPECT_EQ(CalendarDay::FromNumber(CalendarDay{2100, 2, 28}.Number() + 1).Iso(), "2100-03-01");
}

// The link form pads month and day to two digits; the spoken form drops the padding and the year.
TEST(CalendarDay, WritesItselfForLinksAndForThePlayer) {
  EXPECT_EQ((CalendarDay{2027, 1, 4}.Iso()), "2027-01-04");
  EXPECT_EQ((CalendarDay{2027, 1, 4}.Spoken()), "4 January");
  EXPECT_EQ((CalendarDay{2027, 12, 31}.Spoken()), "31 December");
}

TEST(CalendarDay, OnlyAWholeRealDayParses) {
  struct Case {
    const char* text;
    bool isDay;
  };
  // Besides impossible dates, the cases cover text that a lenient number parser would let through:
  // missing padding, surrounding spaces, a sign, a trailing letter.
  for (const Case& c : {Case{"2027-01-04", true}, Case{"2028-02-29", true}, Case{"2000-02-29", true},
                        Case{"2027-02-29", false}, Case{"2100-02-29", false}, Case{"2027-04-31", false},
                        Case{"2027-13-01", false}, Case{"2027-00-10", false}, Case{"2027-01-00", false},
                        Case{"0000-01-01", false}, Case{"2027-1-4", false}, Case{" 2027-01-04", false},
                        Case{"2027-01-04 ", false}, Case{"2027-01-04x", false}, Case{"2027/01/04", false},
                        Case{"+027-01-04", false}, Case{"2027-0x-04", false}, Case{"", false},
                        Case{"99999-01-01", false}})
    EXPECT_EQ(ParseIsoDay(c.text).has_value(), c.isDay) << '"' << c.text << '"';
}

TEST(CalendarDay, ALinkPlaysOnlyADayFromTheFirstDailyBoardUpToToday) {
  // Passed in rather than read from the clock, so the results do not depend on when the test runs.
  // Both ends count as playable: 2027-01-01 is accepted and 2026-12-31 is not, today is accepted
  // and tomorrow is not.
  const CalendarDay today{2027, 3, 10};
  struct Case {
    const char* value;
    bool isPlayable;
  };
  for (const Case& c : {Case{"2027-03-10", true}, Case{"2027-03-09", true}, Case{"2027-01-01", true},
                        Case{"2027-03-11", false}, Case{"2028-03-10", false}, Case{"9999-12-31", false},
                        Case{"2026-12-31", false}, Case{"1970-01-01", false}, Case{"2027-02-30", false},
                        Case{"yesterday", false}, Case{"2027-03-10&x=1", false}, Case{"", false}}) {
    std::optional<CalendarDay> day = PlayableLinkDay(c.value, today);
    EXPECT_EQ(day.has_value(), c.isPlayable) << c.value;
    if (day) {
      EXPECT_EQ(day->Iso(), c.value);
    }
  }
}

TEST(CalendarDay, AStandInDayReplacesTheClockUntilItIsCleared) {
  CalendarDay clock = Today::Get();
  Today::Set(CalendarDay{2030, 6, 1});
  EXPECT_EQ(Today::Get().Iso(), "2030-06-01");
  Today::Set(std::nullopt);
  // The clock's day, unless the test ran across midnight.
  EXPECT_LE(Today::Get().Number() - clock.Number(), 1);
  EXPECT_GE(Today::Get().Number(), FIRST_DAILY_DAY.Number());
}

TEST(DayStreak, RunsOverDaysInARowAndStartsAgainAfterAMissedDay) {
  const int d = CalendarDay{2027, 1, 4}.Number();
  DayStreak streak;
  EXPECT_EQ(streak.Shown(d), 0);
  // Finished returns the new streak and the test stores it, so each step builds on the one before.
  streak = streak.Finished(d);
  EXPECT_EQ(streak.current, 1);
  streak = streak.Finished(d + 1);
  EXPECT_EQ(streak.current, 2);
  EXPECT_EQ(streak.Shown(d + 1), 2);
  EXPECT_EQ(streak.Shown(d + 2), 2) << "the next day can still carry it on";
  EXPECT_EQ(streak.Shown(d + 3), 0) << "a day was missed";
  streak = streak.Finished(d + 3);
  EXPECT_EQ(streak.current, 1);
  EXPECT_EQ(streak.longest, 2);
  EXPECT_EQ(streak.lastDay, d + 3);
}

TEST(DayStreak, NoDayCountsTwiceNotEvenWithTheClockTurnedBack) {
  const int d = CalendarDay{2027, 1, 4}.Number();
  DayStreak streak = DayStreak{}.Finished(d).Finished(d + 1);
  // The same day again, then the clock turned back a day and a week, then forward to the last day again.
  for (int day : {d + 1, d, d - 7, d + 1}) {
    DayStreak again = streak.Finished(day);
    EXPECT_EQ(again.current, 2) << day - d;
    EXPECT_EQ(again.lastDay, d + 1) << day - d;
    EXPECT_EQ(again.longest, 2) << day - d;
    EXPECT_EQ(again.Shown(day), 2) << "a clock behind the last day does not lose the streak";
    // Carries the result into the next round, so the repeated and backward days act one after
    // another on the same streak.
    streak = again;
  }
  // Reaching 3 shows that the turned-back clock did not move the last finished day away from d +
  // 1.
  EXPECT_EQ(streak.Finished(d + 2).current, 3);
}

// The last case is the smallest long long. Its positive counterpart does not fit the type, so it
// cannot simply be negated before grouping, and the literal itself has to be written as a
// subtraction.
TEST(NumberText, GroupsThousands) {
  struct Case {
    long long value;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234, "1,234"},
                        Case{9'999'999, "9,999,999"}, Case{-1234567, "-1,234,567"},
                        Case{-9'223'372'036'854'775'807LL - 1, "-9,223,372,036,854,775,808"}})
    EXPECT_EQ(Grouped(c.value), c.text);
}
