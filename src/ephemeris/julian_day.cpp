#include "ephemeris/julian_day.h"

#include <cmath>

#include "machine/units.h"

namespace bronquel {

namespace {

constexpr double kLunationsPerYear = 12.3685;
constexpr double kLunationsPerCentury = 1236.85;
constexpr double kDaysPerLunation = 29.53058868;
constexpr double kNewMoonZeroJd = 2415020.75933;  // 1900 January 1, 06:13
constexpr int kLunationZeroYear = 1900;
constexpr double kDaysPerYearForEstimate = 365;  // 365, not 365.25

}  // namespace

const std::array<NewMoonTerm, 13> NewMoonCorrections = {{
    {1, 0, 0, 0.1734, -0.000393},
    {2, 0, 0, +0.0021, 0},
    {0, 1, 0, -0.4068, 0},
    {0, 2, 0, +0.0161, 0},
    {0, 3, 0, -0.0004, 0},
    {0, 0, 2, +0.0104, 0},
    {1, 1, 0, -0.0051, 0},
    {1, -1, 0, -0.0074, 0},
    {1, 0, 2, +0.0004, 0},
    {-1, 0, 2, -0.0004, 0},
    {0, 1, 2, -0.0006, 0},
    {0, -1, 2, +0.0010, 0},
    {1, 2, 0, +0.0005, 0},
}};

double ComputeJulianDay(int year, int month, double day) {
  // January and February count as months 13 and 14 of the year before.
  const int y = month > 2 ? year : year - 1;
  const int m = month > 2 ? month : month + 12;
  // The Gregorian correction applies to every date, also before 1582.
  const double a = std::trunc(y / 100.0);
  const double b = 2 - a + std::trunc(a / 4);
  return std::trunc(365.25 * y) + std::trunc(30.6001 * (m + 1)) + day + 1720994.5 + b;
}

double FindNewMoon(double julianDay, int year, double dayFraction) {
  // With the same day fraction on both sides the difference is whole days.
  const double januaryFirst = ComputeJulianDay(year, 1, 1 + dayFraction);
  const double yearWithFraction = year + (julianDay - januaryFirst) / kDaysPerYearForEstimate;
  // Rounded down, so that dates just before 1900 get lunation -1.
  const double k = std::floor((yearWithFraction - kLunationZeroYear) * kLunationsPerYear);
  const double t = k / kLunationsPerCentury;
  const double t2 = t * t;
  const double t3 = t2 * t;

  const double meanNewMoon =
      kNewMoonZeroJd + kDaysPerLunation * k + 0.0001178 * t2 - 0.000000155 * t3 +
      0.00033 * std::sin((166.56 + 132.87 * t - 0.009173 * t2) * kLunarRadiansPerDegree);

  // Mean anomalies and argument of latitude in degrees, left unreduced.
  const double sunAnomaly = 359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3;
  const double moonAnomaly = 306.0256 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3;
  const double latitudeArgument = 21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3;

  double correction = 0;
  for (const NewMoonTerm& term : NewMoonCorrections) {
    const double argument =
        term.m * sunAnomaly + term.mPrime * moonAnomaly + term.f * latitudeArgument;
    correction += (term.coefficient + term.coefficientPerCentury * t) *
                  std::sin(argument * kLunarRadiansPerDegree);
  }
  return meanNewMoon + correction;
}

}  // namespace bronquel
