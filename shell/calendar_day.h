#pragma once
#include <optional>
#include <string>
#include <string_view>

// A day of the player's local calendar. The daily board, its saved game and
// the day streak are keyed by it, so it is the device's own date, never UTC.
struct CalendarDay {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length

  // Days since 1970-01-01, so that days subtract: the day after is one more.
  int Number() const;
  static CalendarDay FromNumber(int number);
  // "2027-01-04", as links and the store write it.
  std::string Iso() const;
  // "4 January", as the player reads it.
  std::string Spoken() const;
  auto operator<=>(const CalendarDay&) const = default;
};

// A day written YYYY-MM-DD that the calendar has, else none ("2027-02-30",
// "2027-1-4" and " 2027-01-04" are none).
std::optional<CalendarDay> ParseIsoDay(std::string_view text);

// The first day a daily board was dealt; a day before it is no board's.
constexpr CalendarDay FIRST_DAILY_DAY{2027, 1, 1};

// The day a shared link's value names when it may be played: a real day from
// FIRST_DAILY_DAY up to today. A day in the future, a malformed or an absurd
// value is none, and the page opens its normal menu.
std::optional<CalendarDay> PlayableLinkDay(std::string_view value, CalendarDay today);

// Today on the device's local calendar, or the day a tool set in its place.
class Today {
 public:
  static CalendarDay Get();
  // Tools and tests stand in their own day; none returns to the clock.
  static void Set(std::optional<CalendarDay> day) { standIn = day; }

 private:
  static inline std::optional<CalendarDay> standIn;
};
