/*
 * Turns the view's settings into radians and combines them into the sidereal offset. The functions
 * ending in For work on their arguments alone; the Compute pair works on the shared
 * ObserverAngles, so ComputeObserverAngles must run after each change of ViewParameters and before
 * ComputeSiderealOffset.
 */
#include "ephemeris/sidereal_time.h"

#include <array>
#include <cmath>

#include "ephemeris/angle_reduction.h"
#include "machine/units.h"

namespace bronquel {

ObserverAngleSet ObserverAngles;

namespace {

constexpr double kMinutesPerDay = 1440;
constexpr double kHoursPerDay = 24;
constexpr double kDaysPerYear = 365.25;
// The sidereal offset at the midnight that opens the four-year cycle, for an observer whose
// longitude equals the zone's angle: the other terms are then zero or cancel.
constexpr double kEpochSiderealRad = 4.532838682;

// Days before each month, without the leap day.
constexpr std::array<int, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};

// x minus its whole part, the whole part truncated toward zero.
double Frac(double x) {
  return x - std::trunc(x);
}

}  // namespace

double DayFraction(int hour, int minute) {
  return minute / kMinutesPerDay + hour / kHoursPerDay;
}

std::int16_t CycleDay(int year, int month, int day) {
  // 0 for the year after a leap year, 3 for the leap year itself.
  const int yearInCycle = (year - 1) % 4;
  int daysBefore = kDaysBeforeMonth[month - 1];
  if (yearInCycle == 3 && month > 2) daysBefore += 1;
  // March 1 of a leap year gives 0 + 60 + 3 * 365 = 1155; its last day gives 1460.
  return static_cast<std::int16_t>((day - 1) + daysBefore + yearInCycle * 365);
}

ObserverAngleSet ObserverAnglesFor(const ViewParameterSet& view) {
  ObserverAngleSet angles;
  angles.latitudeRad = view.Latitude * kTruncatedRadiansPerDegree;
  angles.longitudeRad = view.Longitude * kTruncatedRadiansPerDegree;
  angles.azimuthRad = view.Azimuth * kTruncatedRadiansPerDegree;
  angles.elevationRad = view.Elevation * kTruncatedRadiansPerDegree;
  const double dayFraction = DayFraction(view.Hour, view.Minute);
  const int cycleDay = CycleDay(view.Year, view.Month, view.Day);
  // Four years of 365.25 days are exactly the cycle's 1461 days, so the angle meets its starting
  // value again when the cycle day falls back to 0.
  angles.yearAngle = kTruncatedTwoPi * Frac((cycleDay + dayFraction) / kDaysPerYear);
  angles.dayAngle = kTruncatedTwoPi * dayFraction;
  angles.zoneAngle = view.ZoneOffset * kTruncatedRadiansPerHour;
  return angles;
}

double SiderealOffsetFor(const ObserverAngleSet& angles) {
  // Longitude less zone angle corrects clock time to the observer's meridian: at 75 degrees west
  // with a zone offset of 5 hours the two cancel.
  double s = angles.longitudeRad - angles.zoneAngle + kEpochSiderealRad - angles.yearAngle -
             angles.dayAngle;
  s = WithinLoopReach(s, kTruncatedTwoPi);  // a recalled longitude may be any finite number
  while (s < 0) s += kTruncatedTwoPi;
  while (s >= kTruncatedTwoPi) s -= kTruncatedTwoPi;
  return s;
}

void ComputeObserverAngles() {
  ObserverAngles = ObserverAnglesFor(ViewParameters);
}

double ComputeSiderealOffset() {
  return SiderealOffsetFor(ObserverAngles);
}

}  // namespace bronquel
