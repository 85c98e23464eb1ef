// The calendar side of the Moon computation: the Julian Day of a date with a
// fraction of a day, and the true new moon from which the Moon's age counts.
#pragma once

#include <array>

namespace bronquel {

// One periodic correction from the mean to the true new moon: it contributes
// (coefficient + coefficientPerCentury * T) * sin(m * M + mPrime * M' + f * F)
// days, T in centuries counted by lunations.
struct NewMoonTerm {
  int m;                         // multiplier of the Sun's mean anomaly M
  int mPrime;                    // multiplier of the Moon's mean anomaly M'
  int f;                         // multiplier of the Moon's argument of latitude F
  double coefficient;            // days
  double coefficientPerCentury;  // days per century; nonzero for the first row only
};

// The 13 corrections, summed in table order.
extern const std::array<NewMoonTerm, 13> NewMoonCorrections;

// Given a year (all digits), a month 1..12 and a day of the month that carries
// the fraction of the day (it may exceed the month's days or fall below 1: the
// excess moves into the next or previous day), returns the Julian Day of the
// proleptic Gregorian calendar. Pure.
double ComputeJulianDay(int year, int month, double day);

// Given the Julian Day of the view from ComputeJulianDay, the year and the day
// fraction u that went into it, returns the Julian Day of the true new moon of
// the lunation estimated from the date (up to about two days ahead of the
// view, or one lunation back). Pure.
double FindNewMoon(double julianDay, int year, double dayFraction);

}  // namespace bronquel
