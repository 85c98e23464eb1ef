// The ephemeris: calendar and sidereal time, planets, Moon, lunar series,
// Julian day and new moon. Worked values are the project's documented
// reference cases, worked by hand from the same formulae (the Moon's agrees
// with PyEphem to about 1 arc minute, docs/accuracy.md); the independent
// checks count days with a civil-calendar algorithm of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/name_tables.h"
#include "ephemeris/julian_day.h"
#include "ephemeris/lunar_series.h"
#include "ephemeris/moon_position.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/sidereal_time.h"
#include "parameters/calendar.h"
#include "parameters/view_parameters.h"

namespace bronquel {
namespace {

// Tolerances: what the worked values' printed digits allow.
constexpr double kExactDays = 1e-9;       // JDs of whole and half days are exact in double
constexpr double kFourDecimals = 0.6e-4;  // a value printed to 4 decimals
constexpr double kFiveDecimals = 0.6e-5;  // a value printed to 5 decimals
constexpr double kTwoDecimals = 0.6e-2;   // a value printed to 2 decimals
constexpr double kOneDecimal = 0.06;      // a value printed to 1 decimal
constexpr double kSameInstant = 1e-9;     // the same instant reached by another sum
constexpr double kSiderealDigits = 1e-7;  // S printed to 7 decimals
constexpr double kRoundingOnly = 1e-12;   // two sums that differ only by rounding
constexpr double kHalfPiDigits = 1e-7;    // ArcCos uses pi/2 as 1.5707963

// Days from 1970-01-01 in the proleptic Gregorian calendar (era arithmetic,
// independent of the code under test).
long DaysFromCivil(long y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}
constexpr double kJulianDayOf1970 = 2440587.5;

// Calls f(y, m, d) for every day of the years from..to.
template <typename F>
void ForEachDay(int from, int to, F f) {
  for (int y = from; y <= to; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= DaysInMonthGregorianRule(y, m); ++d) f(y, m, d);
    }
  }
}

// ---------------------------------------------------------------- Julian day

TEST(JulianDay, WorkedDates) {
  struct Case {
    int year, month;
    double day, jd;
  };
  const Case cases[] = {
      {1992, 4, 12.0, 2448724.5},                              // the Moon's worked day
      {2000, 1, 1.5, 2451545.0},                               // J2000.0
      {1900, 1, 1.0, 2415020.5},  {2000, 2, 29.0, 2451603.5},  // the leap day of a 400-year century
      {2000, 3, 1.0, 2451604.5},  {1582, 10, 15.0, 2299160.5},  // first day of the Gregorian reform
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ComputeJulianDay(c.year, c.month, c.day), c.jd, kExactDays)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(JulianDay, CountsEveryDayOfTheGregorianCalendarFrom1000To3000) {
  int mismatches = 0;
  ForEachDay(1000, 3000, [&](int y, int m, int d) {
    const double expected = DaysFromCivil(y, m, d) + kJulianDayOf1970;
    if (ComputeJulianDay(y, m, d) != expected && ++mismatches <= 5) {
      ADD_FAILURE() << y << "-" << m << "-" << d << ": " << ComputeJulianDay(y, m, d)
                    << " != " << expected;
    }
  });
  EXPECT_EQ(mismatches, 0);
}

TEST(JulianDay, FractionOfTheDayCarriesAcrossDays) {
  // 23:00 in a zone 5 hours behind Greenwich is 04:00 of the next day.
  EXPECT_NEAR(ComputeJulianDay(1999, 12, 31 + 28.0 / 24), 2451544.66667, kFiveDecimals);
  // Hour 0 with zone -1 lies 30 minutes before midnight of the day before.
  EXPECT_NEAR(ComputeJulianDay(2000, 1, 1 - 1.0 / 24 + 30.0 / 1440), 2451544.47917, kFiveDecimals);
}

// ------------------------------------------------------------------ new moon

TEST(NewMoon, WorkedLunations) {
  struct Case {
    const char* what;
    int year, month, day;
    double u;
    double newMoon;  // NaN where only the age is given
    double age, ageTolerance;
  };
  const double unknown = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // k = 1141: the new moon of 1992 April 3, 05:03.
      {"1992-04-12 0h", 1992, 4, 12, 0, 2448715.7106, 8.79, kTwoDecimals},
      // k = 1114: the new moon falls at 19:21 of the same day.
      {"1990-01-26 0h", 1990, 1, 26, 0, 2447918.3062, -0.81, kTwoDecimals},
      // k is again 1114 a lunation later.
      {"1990-02-24 12h", 1990, 2, 24, 0.5, unknown, 28.69, kTwoDecimals},
      {"1993-02-21 12h", 1993, 2, 21, 0.5, unknown, 29.73, kTwoDecimals},
      // The estimate is -0.237: k rounds down to -1, not toward zero to 0.
      {"1899-12-25 0h", 1899, 12, 25, 0, 2414991.532, 21.97, kTwoDecimals},
  };
  for (const Case& c : cases) {
    const double jd = ComputeJulianDay(c.year, c.month, c.day + c.u);
    const double newMoon = FindNewMoon(jd, c.year, c.u);
    if (!std::isnan(c.newMoon)) {
      EXPECT_NEAR(newMoon, c.newMoon, kFourDecimals) << c.what;
    }
    EXPECT_NEAR(jd - newMoon, c.age, c.ageTolerance) << c.what;
  }
}

// ------------------------------------------------------------- lunar series

TEST(LunarSeries, WorkedJulianDays) {
  struct Case {
    double jd, lambda, beta;
  };
  const Case cases[] = {
      {2415020.0, 265.2934, +0.4609},  // T = 0
      {2448724.5, 133.1614, -3.2293},  // 1992 April 12, 0h
      {2451545.0, 223.3177, +5.1713},  // 2000 January 1, 12h
  };
  for (const Case& c : cases) {
    const LunarEcliptic e = ComputeLunarEcliptic(c.jd);
    EXPECT_NEAR(e.longitudeDeg, c.lambda, kFourDecimals) << c.jd;
    EXPECT_NEAR(e.latitudeDeg, c.beta, kFourDecimals) << c.jd;
  }
}

TEST(LunarSeries, StaysInRangeWhereTheMeanLongitudeIsNegative) {
  // Before about 21 days ahead of the epoch L' is negative; in year 1000 it is
  // millions of degrees below zero.
  for (const double jd : {2415000.0, 2400000.0, 2086302.5, 2816787.5}) {
    const LunarEcliptic e = ComputeLunarEcliptic(jd);
    EXPECT_GE(e.longitudeDeg, 0) << jd;
    EXPECT_LE(e.longitudeDeg, 360) << jd;
    EXPECT_LT(std::fabs(e.latitudeDeg), 5.4) << jd;
  }
}

// The turn-by-turn reduction as written: the reference for the fast one.
double ReduceByTurns(double lambda) {
  while (lambda > 360) lambda -= 360;
  while (lambda < 0) lambda += 360;
  return lambda;
}

TEST(LunarSeries, LongitudeReductionMatchesTheTurnByTurnLoopExactly) {
  std::vector<double> values = {0,      360,     720,    360.0 * 1234, -360,
                                -720,   -1e-300, -1e-17, 359.99999,    360.00001,
                                444000, -4.3e6,  1e-20,  -360.0001};
  // Values of the size the series reaches from 1000 to 3000, off whole turns.
  for (double x = -5.0e6; x < 5.0e6; x += 8191.123456789) values.push_back(x);
  for (const double x : values) {
    const double fast = ReduceLongitudeDeg(x);
    const double loop = ReduceByTurns(x);
    EXPECT_EQ(fast, loop) << x;
    EXPECT_EQ(std::signbit(fast), std::signbit(loop)) << x;
  }
  EXPECT_EQ(ReduceLongitudeDeg(720), 360);  // an exact 360 stays 360
}

// --------------------------------------------------------------------- Moon

TEST(MoonPosition, WorkedDay1992April12) {
  const MoonPosition moon = ComputeMoonPosition(0, 0, 4, 12, 1992, 0);
  EXPECT_NEAR(moon.rightAscensionHours, 8.97883, kFiveDecimals);
  EXPECT_NEAR(moon.declinationDeg, 13.7689, kFourDecimals);
  EXPECT_EQ(moon.moonAge, 9);
}

TEST(MoonPosition, SameInstantInThreeZonesGivesTheSameResults) {
  const MoonPosition greenwich = ComputeMoonPosition(0, 0, 4, 12, 1992, 0);
  for (const auto& [hour, zone] : {std::pair{20, 4}, std::pair{19, 5}}) {
    const MoonPosition local = ComputeMoonPosition(hour, 0, 4, 11, 1992, zone);
    EXPECT_EQ(local.rightAscensionHours, greenwich.rightAscensionHours) << zone;
    EXPECT_EQ(local.declinationDeg, greenwich.declinationDeg) << zone;
    EXPECT_EQ(local.moonAge, greenwich.moonAge) << zone;
  }
}

TEST(MoonPosition, MinutesCountAsAFractionOfTheDay) {
  // Half an hour later the Moon has moved on: 21:30 is not read as 21:00.
  const MoonPosition at2100 = ComputeMoonPosition(21, 0, 4, 11, 1992, 5);
  const MoonPosition at2130 = ComputeMoonPosition(21, 30, 4, 11, 1992, 5);
  EXPECT_NEAR(at2130.rightAscensionHours, 9.07459, kFiveDecimals);
  EXPECT_NEAR(at2130.declinationDeg, 13.2514, kFourDecimals);
  EXPECT_GT(at2130.rightAscensionHours - at2100.rightAscensionHours, 0.01);
}

TEST(MoonPosition, ClockTimeCarriesIntoTheNextAndPreviousDay) {
  struct Case {
    const char* what;
    int hour, minute, month, day, year, zone;
    int sameHour, sameMinute, sameMonth, sameDay, sameYear;  // the same instant at zone 0
  };
  const Case cases[] = {
      {"23:00 zone 5 into the next year", 23, 0, 12, 31, 1999, 5, 4, 0, 1, 1, 2000},
      {"00:30 zone -1 into the day before", 0, 30, 1, 1, 2000, -1, 23, 30, 12, 31, 1999},
  };
  for (const Case& c : cases) {
    const MoonPosition local =
        ComputeMoonPosition(c.hour, c.minute, c.month, c.day, c.year, c.zone);
    const MoonPosition utc =
        ComputeMoonPosition(c.sameHour, c.sameMinute, c.sameMonth, c.sameDay, c.sameYear, 0);
    EXPECT_NEAR(local.rightAscensionHours, utc.rightAscensionHours, kSameInstant) << c.what;
    EXPECT_NEAR(local.declinationDeg, utc.declinationDeg, kSameInstant) << c.what;
    EXPECT_EQ(local.moonAge, utc.moonAge) << c.what;
  }
  const MoonPosition newYear = ComputeMoonPosition(4, 0, 1, 1, 2000, 0);
  EXPECT_NEAR(newYear.rightAscensionHours, 14.57254, kFiveDecimals);
  EXPECT_NEAR(newYear.declinationDeg, -9.6407, kFourDecimals);
  EXPECT_EQ(newYear.moonAge, 24);
}

TEST(MoonPosition, AgeRoundsHalvesAwayFromZero) {
  struct Case {
    int hour, month, day, year;
    std::int16_t age;
  };
  const Case cases[] = {
      {0, 1, 26, 1990, -1},   // -0.81: the new moon found falls later that day
      {12, 2, 24, 1990, 29},  // 28.69
      {12, 2, 21, 1993, 30},  // 29.73
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeMoonPosition(c.hour, 0, c.month, c.day, c.year, 0).moonAge, c.age)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(MoonPosition, AgeStaysWithinMinus2To32From1800To2100) {
  // The earliest and latest universal times the clock and zone can give.
  std::map<int, int> seen;
  ForEachDay(1800, 2100, [&](int y, int m, int d) {
    for (const auto& [hour, minute, zone] : {std::tuple{0, 0, -1}, std::tuple{24, 59, 8}}) {
      const int age = ComputeMoonPosition(hour, minute, m, d, y, zone).moonAge;
      ++seen[age];
      if (age < -2 || age > 32) ADD_FAILURE() << y << "-" << m << "-" << d << " age " << age;
    }
  });
  // Every age from -2 to 31 occurs.
  for (int age = -2; age <= 31; ++age) EXPECT_GT(seen[age], 0) << age;
}

TEST(MoonPosition, EclipticToEquatorialQuadrants) {
  // With beta = 0 the right ascension follows lambda through all four
  // quadrants and lands on the axes at 0, 6, 12 and 18 hours.
  struct Case {
    double lambda, hours;
  };
  // Off the axes: atan2(sin(lambda) cos(eps), cos(lambda)) / 15, computed apart.
  const Case cases[] = {{0, 0},         {90, 6},         {180, 12},        {270, 18},
                        {45, 2.835722}, {135, 9.164278}, {225, 14.835722}, {315, 21.164278}};
  for (const Case& c : cases) {
    const EquatorialPosition p = EclipticToEquatorial(c.lambda, 0);
    EXPECT_NEAR(p.rightAscensionHours, c.hours, kFiveDecimals) << c.lambda;
    EXPECT_GE(p.rightAscensionHours, 0) << c.lambda;
    EXPECT_LT(p.rightAscensionHours, 24) << c.lambda;
  }
  // At lambda 90 the declination is the obliquity itself.
  EXPECT_NEAR(EclipticToEquatorial(90, 0).declinationDeg, 23.4392911, 1e-7);
}

// ------------------------------------------------------------------ planets

TEST(DayCount, WorkedDatesAndLeapDays) {
  EXPECT_EQ(DayCount(1, 1, 1960), 0);
  EXPECT_EQ(DayCount(1, 1, 1990), 10958);
  EXPECT_EQ(DayCount(12, 31, 1959), -1);
  struct Case {
    int year, growth;  // from February 28 to March 1
  };
  for (const Case& c : {Case{2000, 2}, Case{1900, 1}, Case{2050, 1}, Case{2100, 1}}) {
    EXPECT_EQ(DayCount(3, 1, c.year) - DayCount(2, 28, c.year), c.growth) << c.year;
  }
}

TEST(DayCount, CountsGregorianDaysFrom1960Over1000To3000) {
  const long epoch = DaysFromCivil(1960, 1, 1);
  int mismatches = 0;
  ForEachDay(1000, 3000, [&](int y, int m, int d) {
    const long expected = DaysFromCivil(y, m, d) - epoch;
    if (DayCount(m, d, y) != expected && ++mismatches <= 5) {
      ADD_FAILURE() << y << "-" << m << "-" << d << ": " << DayCount(m, d, y) << " != " << expected;
    }
  });
  EXPECT_EQ(mismatches, 0);
}

TEST(Planets, WorkedDay1990January1) {
  struct Case {
    int planet;
    double hours, degrees;
  };
  // PlanetNumber: 1 Mercury, 4 Jupiter, 5 Saturn, 8 Pluto.
  const Case cases[] = {{1, 19.69, -20.1}, {4, 6.27, +23.3}, {5, 19.02, -22.3}, {8, 15.08, -1.3}};
  const PlanetPositions p = ComputePlanetPositions(1, 1, 1990);
  for (const Case& c : cases) {
    EXPECT_NEAR(p.rightAscensionHours[c.planet - 1], c.hours, kTwoDecimals) << c.planet;
    EXPECT_NEAR(p.declinationDeg[c.planet - 1], c.degrees, kOneDecimal) << c.planet;
  }
}

TEST(Planets, StayInRangeFrom1000To3000) {
  for (int year = 1000; year <= 3000; year += 7) {
    const PlanetPositions p = ComputePlanetPositions(1 + year % 12, 1 + year % 28, year);
    for (int k = 0; k < 8; ++k) {
      EXPECT_GE(p.rightAscensionHours[k], 0) << year << " planet " << k + 1;
      EXPECT_LE(p.rightAscensionHours[k], 24) << year << " planet " << k + 1;
      EXPECT_LT(std::fabs(p.declinationDeg[k]), 23.44194 + 18) << year << " planet " << k + 1;
    }
  }
}

TEST(Planets, ArcCosIsGuardedAtOneAndBeyond) {
  EXPECT_EQ(ArcCos(1), 0);
  EXPECT_EQ(ArcCos(std::nextafter(1.0, 2.0)), 0);
  EXPECT_EQ(ArcCos(1.5), 0);
  EXPECT_FALSE(std::isnan(ArcCos(-1)));
  EXPECT_NEAR(ArcCos(0.5), std::acos(0.5), kHalfPiDigits);
  EXPECT_NEAR(ArcCos(0), 1.5707963, 0);
}

TEST(Planets, RightAscensionWrapKeepsAnExact24) {
  struct Case {
    double in, out;
  };
  const Case cases[] = {{24, 24}, {48, 24}, {24.5, 0.5}, {-24, 0}, {-0.5, 23.5}, {-30, 18}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(ReduceRightAscensionHours(c.in), c.out) << c.in;
}

TEST(Planets, RightAscensionWrapEndsForEveryFiniteValue) {
  for (const double hours : {1e17, -1e17, 1e300, -1e300, std::numeric_limits<double>::max()}) {
    const double reduced = ReduceRightAscensionHours(hours);
    EXPECT_TRUE(reduced >= 0 && reduced <= 24) << hours << " gives " << reduced;
  }
}

// ----------------------------------------------------- calendar and sidereal

TEST(SiderealTime, CycleDay) {
  struct Case {
    int year, month, day;
    std::int16_t cycleDay;
  };
  const Case cases[] = {
      {1993, 1, 1, 0},       // a new cycle starts the year after a leap year
      {1991, 1, 15, 744},    // r = 2
      {1992, 2, 29, 1154},   // leap year, the leap day not yet added
      {1992, 3, 1, 1155},    // added from March on
      {1992, 12, 31, 1460},  // the cycle's last day
      {1900, 3, 1, 1155},    // no century rule: 1900 and 2100 are leap years
      {2100, 3, 1, 1155},   {1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CycleDay(c.year, c.month, c.day), c.cycleDay)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(SiderealTime, DayFractionKeepsMinutes) {
  EXPECT_NEAR(DayFraction(21, 30), 0.875 + 30.0 / 1440, kRoundingOnly);
  EXPECT_NEAR(DayFraction(24, 0), 1, kRoundingOnly);
}

ViewParameterSet View(int year, int month, int day, int hour, int minute, int zone,
                      double longitude) {
  ViewParameterSet view;
  view.Year = static_cast<std::int16_t>(year);
  view.Month = static_cast<std::int16_t>(month);
  view.Day = static_cast<std::int16_t>(day);
  view.Hour = static_cast<std::int16_t>(hour);
  view.Minute = static_cast<std::int16_t>(minute);
  view.ZoneOffset = static_cast<std::int16_t>(zone);
  view.Longitude = longitude;
  return view;
}

TEST(SiderealTime, WorkedOffsets) {
  struct Case {
    const char* what;
    ViewParameterSet view;
    double s, tolerance;
  };
  const Case cases[] = {
      {"epoch only", View(1993, 1, 1, 0, 0, 0, 0), 4.532838682, kRoundingOnly},
      // Local sidereal time about 4.13 hours.
      {"1991-01-15 21:00 EST", View(1991, 1, 15, 21, 0, 5, 82.5), 5.2018517, kSiderealDigits},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SiderealOffsetFor(ObserverAnglesFor(c.view)), c.s, c.tolerance) << c.what;
  }
}

TEST(SiderealTime, ReductionEdges) {
  constexpr double kTwoPi = 6.283185307;  // as the sidereal sum uses it
  // A sum that lands exactly on 2pi becomes 0.
  ObserverAngleSet exact;
  exact.longitudeRad = kTwoPi - 4.532838682;
  while (exact.longitudeRad + 4.532838682 < kTwoPi) {
    exact.longitudeRad = std::nextafter(exact.longitudeRad, 10.0);
  }
  while (exact.longitudeRad + 4.532838682 > kTwoPi) {
    exact.longitudeRad = std::nextafter(exact.longitudeRad, 0.0);
  }
  ASSERT_EQ(exact.longitudeRad + 4.532838682, kTwoPi);
  EXPECT_EQ(SiderealOffsetFor(exact), 0);

  // A sum below -2pi is lifted by as many turns as it needs.
  ObserverAngleSet low;
  low.zoneAngle = 8 * 0.2617993878;
  low.yearAngle = 6.2;
  low.dayAngle = 6.2;
  const double sum = -low.zoneAngle + 4.532838682 - low.yearAngle - low.dayAngle;
  ASSERT_LT(sum, -kTwoPi);
  const double s = SiderealOffsetFor(low);
  EXPECT_GE(s, 0);
  EXPECT_LT(s, kTwoPi);
  EXPECT_NEAR(s, sum + 2 * kTwoPi, kRoundingOnly);
}

// The sidereal reduction as it was written first: one turn at a time.
double SiderealByTurns(double s) {
  constexpr double kTwoPi = 6.283185307;
  while (s < 0) s += kTwoPi;
  while (s >= kTwoPi) s -= kTwoPi;
  return s;
}

TEST(SiderealTime, EveryFiniteLongitudeEndsInRangeAndNearOnesAsTurnByTurn) {
  constexpr double kTwoPi = 6.283185307;
  const ViewParameterSet base = View(2026, 12, 22, 21, 0, 5, 0);
  // Longitudes a settings file can hold: far ones must end, in range.
  for (const double longitude :
       {1e13, -1e13, 1e16, 1e20, -1e20, 1e300, -1e300, 9e307, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest()}) {
    ViewParameterSet view = base;
    view.Longitude = longitude;
    const double s = SiderealOffsetFor(ObserverAnglesFor(view));
    EXPECT_TRUE(s >= 0 && s < kTwoPi) << longitude << " gives " << s;
  }
  // Nearer ones, up to tens of thousands of turns, keep every bit of the loop.
  std::vector<double> near = {0, 82.5, 360, -360, 720.25, 99999, -99999, 1e6, -9e6, 2.3e7};
  for (double x = -2.3e7; x < 2.3e7; x += 977777.7) near.push_back(x);
  for (const double longitude : near) {
    ViewParameterSet view = base;
    view.Longitude = longitude;
    const ObserverAngleSet angles = ObserverAnglesFor(view);
    const double sum =
        angles.longitudeRad - angles.zoneAngle + 4.532838682 - angles.yearAngle - angles.dayAngle;
    EXPECT_EQ(SiderealOffsetFor(angles), SiderealByTurns(sum)) << longitude;
  }
}

TEST(SiderealTime, AnHourOfClockTimeAdvancesTheSiderealAngle) {
  constexpr double kTwoPi = 6.283185307;
  const double expected = kTwoPi / 24 * (1 + 1 / 365.25);  // about 0.2625 rad
  for (const int hour : {0, 5, 12, 22}) {
    const double earlier =
        SiderealOffsetFor(ObserverAnglesFor(View(1991, 6, 10, hour, 0, 5, 82.5)));
    const double later =
        SiderealOffsetFor(ObserverAnglesFor(View(1991, 6, 10, hour + 1, 0, 5, 82.5)));
    EXPECT_NEAR(std::remainder(earlier - later, kTwoPi), expected, kRoundingOnly * 100) << hour;
  }
}

TEST(SiderealTime, ComputeObserverAnglesReadsTheViewParameters) {
  const ViewParameterSet saved = ViewParameters;
  ViewParameters = View(1991, 1, 15, 21, 0, 5, 82.5);
  ViewParameters.Latitude = 40;
  ViewParameters.Azimuth = 180;
  ViewParameters.Elevation = 30;
  ComputeObserverAngles();
  EXPECT_NEAR(ObserverAngles.latitudeRad, 0.6981317, kSiderealDigits);
  EXPECT_NEAR(ObserverAngles.longitudeRad, 1.4398966, kSiderealDigits);
  EXPECT_NEAR(ObserverAngles.azimuthRad, 3.1415927, kSiderealDigits);
  EXPECT_NEAR(ObserverAngles.elevationRad, 0.5235988, kSiderealDigits);
  EXPECT_NEAR(ObserverAngles.zoneAngle, 1.3089969, kSiderealDigits);
  EXPECT_NEAR(ObserverAngles.dayAngle, 5.4977871, kSiderealDigits);  // 0.875 of a turn
  EXPECT_NEAR(ComputeSiderealOffset(), 5.2018517, kSiderealDigits);
  ViewParameters = saved;
}

// ------------------------------------------------------- catalogue writing

class PlaceSolarSystemBodiesTest : public ::testing::Test {
 protected:
  static constexpr int kStars = 3;
  static constexpr int kLast = kStars + kSolarSystemRecords;

  void SetUp() override {
    savedCatalogue_ = Catalogue;
    savedCount_ = RecordCount;
    savedAge_ = MoonAge;
    savedView_ = ViewParameters;
    for (int i = 1; i <= kLast + 1; ++i) Catalogue[i] = {"STAR" + std::to_string(i), 1, 1, 9, 9};
    RecordCount = kLast;
    MoonAge = 99;
    ViewParameters = View(1992, 4, 12, 0, 0, 0, 82.5);
  }
  void TearDown() override {
    Catalogue = savedCatalogue_;
    RecordCount = savedCount_;
    MoonAge = savedAge_;
    ViewParameters = savedView_;
  }

 private:
  std::array<CatalogueRecord, CatalogueCapacity + 1> savedCatalogue_;
  std::int16_t savedCount_ = 0;
  std::int16_t savedAge_ = 0;
  ViewParameterSet savedView_;
};

TEST_F(PlaceSolarSystemBodiesTest, WritesTheLastNineRecordsAndTheMoonAge) {
  PlaceSolarSystemBodies();
  const PlanetPositions planets = ComputePlanetPositions(4, 12, 1992);
  for (int p = 1; p <= 8; ++p) {
    const CatalogueRecord& r = Catalogue[kStars + p];
    EXPECT_EQ(r.Name, PlanetCodeTable[p - 1]) << p;
    EXPECT_EQ(FindProperName(r.Name).value_or(""), ProperNameTable[66 + p - 1].name) << p;
    EXPECT_NEAR(r.RightAscension, planets.rightAscensionHours[p - 1] * 0.2617993878, kRoundingOnly)
        << p;
    EXPECT_NEAR(r.Declination, planets.declinationDeg[p - 1] * 0.0174532925, kRoundingOnly) << p;
    EXPECT_EQ(r.Magnitude, -3) << p;
    EXPECT_EQ(r.ColourIndex, p + 4) << p;
  }
  const CatalogueRecord& moon = Catalogue[kLast];
  EXPECT_EQ(moon.Name, "MOON *");
  EXPECT_NEAR(moon.RightAscension, 8.97883 * 0.2617993878, kFiveDecimals);
  EXPECT_NEAR(moon.Declination, 13.7689 * 0.0174532925, kFourDecimals);
  EXPECT_EQ(moon.Magnitude, -4);
  EXPECT_EQ(moon.ColourIndex, 13);
  EXPECT_EQ(MoonAge, 9);
  // The stars before and the record after are left alone.
  for (const int i : {1, kStars, kLast + 1})
    EXPECT_EQ(Catalogue[i].Name, "STAR" + std::to_string(i));
}

// The drawing tells the bodies from the stars only by these markers.
TEST_F(PlaceSolarSystemBodiesTest, ItsRecordsCarryTheMarkersTheChartReads) {
  PlaceSolarSystemBodies();
  for (int p = 1; p <= kPlanetCount; ++p) {
    const CatalogueRecord& r = Catalogue[kStars + p];
    EXPECT_TRUE(IsPlanet(r) && !IsMoon(r)) << p;
    EXPECT_EQ(PlanetNumberOf(r), p);
    EXPECT_TRUE(HasSolarSystemMark(r.Name)) << p;
  }
  EXPECT_TRUE(IsMoon(Catalogue[kLast]) && !IsPlanet(Catalogue[kLast]));
  EXPECT_TRUE(HasSolarSystemMark(Catalogue[kLast].Name));
  EXPECT_FALSE(IsPlanet(Catalogue[kStars]) || IsMoon(Catalogue[kStars]));
}

TEST_F(PlaceSolarSystemBodiesTest, TimeOfDayAndZoneChangeOnlyTheMoon) {
  PlaceSolarSystemBodies();
  const auto before = Catalogue;
  ViewParameters.Hour = 18;
  ViewParameters.Minute = 45;
  ViewParameters.ZoneOffset = 8;
  PlaceSolarSystemBodies();
  for (int i = kStars + 1; i < kLast; ++i) {
    EXPECT_EQ(Catalogue[i].RightAscension, before[i].RightAscension) << i;
    EXPECT_EQ(Catalogue[i].Declination, before[i].Declination) << i;
  }
  EXPECT_NE(Catalogue[kLast].RightAscension, before[kLast].RightAscension);
  EXPECT_NE(Catalogue[kLast].Declination, before[kLast].Declination);
}

}  // namespace
}  // namespace bronquel
