/*
 * Turns calendar dates into day numbers and back, writes and reads them as text, and supplies the
 * current day. Number and FromNumber are inverse integer formulas over 400-year eras. Text goes
 * through ParseIsoDay, which checks it against the calendar before PlayableLinkDay applies the
 * range of playable days. Today::Get prefers the day held in standIn over the clock.
 */
#include "shell/calendar_day.h"

#include <algorithm>
#include <ctime>

namespace {
constexpr const char* MONTH_NAMES[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must already be 1 to 12, since it indexes the table; ParseIsoDay checks that before
// calling.
int DaysIn(int year, int month) {
  constexpr int LENGTHS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : LENGTHS[month - 1];
}

// Exactly `digits` decimal digits, no sign.
std::optional<int> Digits(std::string_view text, size_t digits) {
  if (text.size() != digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(size_t(std::max(0, width - int(text.size()))), '0') + text;
}
}  // namespace

// The civil-calendar day count: years run from March, so that the leap day
// ends the year and each month's offset is a straight formula.
int CalendarDay::Number() const {
  int y = year - (month <= 2 ? 1 : 0);
  // Division truncates towards zero, so a negative year is shifted by 399 first to round down: -1
  // gives era -1 and yearOfEra 399.
  int era = (y >= 0 ? y : y - 399) / 400;
  int yearOfEra = y - era * 400;
  // March counts as month 0 and February as 11; 1 January gives (153 * 10 + 2) / 5 = 306 days
  // after 1 March.
  int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146097 days; subtracting 719468 puts 1970-01-01 at 0.
  return era * 146097 + dayOfEra - 719468;
}

CalendarDay CalendarDay::FromNumber(int number) {
  int z = number + 719468;
  int era = (z >= 0 ? z : z - 146096) / 146097;
  int dayOfEra = z - era * 146097;
  // Taking out the leap days first keeps a leap year's last day in its own year: day 1460 becomes
  // 1459, and 1459 / 365 is 3, not 4.
  int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int shifted = (5 * dayOfYear + 2) / 153;
  CalendarDay result;
  result.day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  result.month = shifted < 10 ? shifted + 3 : shifted - 9;
  result.year = yearOfEra + era * 400 + (result.month <= 2 ? 1 : 0);
  return result;
}

std::string CalendarDay::Iso() const { return Padded(year, 4) + "-" + Padded(month, 2) + "-" + Padded(day, 2); }

std::string CalendarDay::Spoken() const { return std::to_string(day) + " " + MONTH_NAMES[month - 1]; }

std::optional<CalendarDay> ParseIsoDay(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto year = Digits(text.substr(0, 4), 4), month = Digits(text.substr(5, 2), 2), day = Digits(text.substr(8, 2), 2);
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12) return std::nullopt;
  if (*day < 1 || *day > DaysIn(*year, *month)) return std::nullopt;
  return CalendarDay{*year, *month, *day};
}

std::optional<CalendarDay> PlayableLinkDay(std::string_view value, CalendarDay today) {
  std::optional<CalendarDay> day = ParseIsoDay(value);
  if (!day || *day < FIRST_DAILY_DAY || *day > today) return std::nullopt;
  return day;
}

CalendarDay Today::Get() {
  if (standIn) return *standIn;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // A clock that cannot be read is the first daily day, not a crash.
  if (now == std::time_t(-1) || !localtime_r(&now, &local)) return FIRST_DAILY_DAY;
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
