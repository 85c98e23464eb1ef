// The days of a month, by the two leap-year rules the program meets.
#pragma once

namespace bronquel {

// Given a year and a month 1..12, the days of that month when every year
// divisible by 4 is a leap year, centuries too: the rule of the day prompt,
// as the program has always checked a day.
int DaysInMonthJulianRule(int year, int month);

// Given a year and a month 1..12, the days of that month in the Gregorian
// calendar: a century is a leap year only when divisible by 400.
int DaysInMonthGregorianRule(int year, int month);

// Both give 31 for a month outside 1..12.

}  // namespace bronquel
