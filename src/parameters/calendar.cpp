/*
 * Takes month lengths from one table; the two public functions differ only in how they decide that
 * a year is leap.
 */
#include "parameters/calendar.h"

#include <array>

namespace bronquel {

namespace {

constexpr std::array<int, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;

int DaysInMonth(int month, bool leapYear) {
  if (month < 1 || month > 12) return kDaysInMonth[0];  // no such month: no day is refused for it
  if (month == kFebruary && leapYear) return kDaysInMonth[kFebruary - 1] + 1;
  return kDaysInMonth[static_cast<std::size_t>(month - 1)];
}

}  // namespace

int DaysInMonthJulianRule(int year, int month) {
  return DaysInMonth(month, year % 4 == 0);
}

int DaysInMonthGregorianRule(int year, int month) {
  // 1900 fails the test by 100 and gives February 28 days; 2000 passes by 400 and gives 29.
  return DaysInMonth(month, year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
}

}  // namespace bronquel
