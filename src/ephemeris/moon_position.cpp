/*
 * Turns a local date and clock time into the Moon's right ascension, declination and age.
 * ComputeMoonPosition forms one Julian Day and uses it twice: against the new moon for the age,
 * and in the lunar series for the ecliptic place, which EclipticToEquatorial then rotates.
 */
#include "ephemeris/moon_position.h"

#include <cmath>

#include "ephemeris/julian_day.h"
#include "ephemeris/lunar_series.h"
#include "machine/units.h"

namespace bronquel {

namespace {

constexpr double kObliquityDeg = 23.4392911;  // fixed, not of date
constexpr double kDegreesPerHour = 15;
constexpr double kHoursPerDay = 24;
// Being a double, it keeps the fraction when an int is divided by it: 30 minutes give 0.0208.
constexpr double kMinutesPerDay = 1440;

}  // namespace

EquatorialPosition EclipticToEquatorial(double longitudeDeg, double latitudeDeg) {
  const double lambda = longitudeDeg * kLunarRadiansPerDegree;
  const double beta = latitudeDeg * kLunarRadiansPerDegree;
  const double epsilon = kObliquityDeg * kLunarRadiansPerDegree;

  const double y =
      std::sin(lambda) * std::cos(epsilon) - std::sin(beta) / std::cos(beta) * std::sin(epsilon);
  const double x = std::cos(lambda);

  // The arc tangent of y/x, put into its quadrant and into [0, 360).
  double angleDeg;
  // atan gives only -90..90, so the signs of x and y choose the quadrant. Longitude 300 at
  // latitude 0 has x = 0.5 and y = -0.795; the arc tangent is -57.8, and adding 360 gives 302.2
  // degrees, or 20.15 hours.
  if (x != 0) {
    const double a = std::atan(y / x) / kLunarRadiansPerDegree;
    if (x < 0) {
      angleDeg = a + 180;
    } else if (y < 0) {
      angleDeg = a + 360;
    } else {
      angleDeg = a;
    }
  } else {
    angleDeg = y > 0 ? 90 : 270;
  }

  const double s =
      std::sin(beta) * std::cos(epsilon) + std::cos(beta) * std::sin(epsilon) * std::sin(lambda);
  // The arc sine of s, written with the arc tangent.
  const double declinationDeg = std::atan(s / std::sqrt(1 - s * s)) / kLunarRadiansPerDegree;
  return {angleDeg / kDegreesPerHour, declinationDeg};
}

MoonPosition ComputeMoonPosition(int hour, int minute, int month, int day, int year, double zone) {
  // Universal time as a fraction of the day; beyond 1 or below 0 it simply
  // carries into the day count.
  const double u = (hour + zone) / kHoursPerDay + minute / kMinutesPerDay;
  const double julianDay = ComputeJulianDay(year, month, day + u);
  const double newMoon = FindNewMoon(julianDay, year, u);
  // Negative when the estimated new moon is still ahead: 1.6 days ahead gives -2.
  const auto moonAge = static_cast<std::int16_t>(std::round(julianDay - newMoon));

  const LunarEcliptic ecliptic = ComputeLunarEcliptic(julianDay);
  const EquatorialPosition equatorial =
      EclipticToEquatorial(ecliptic.longitudeDeg, ecliptic.latitudeDeg);
  return {equatorial.rightAscensionHours, equatorial.declinationDeg, moonAge};
}

}  // namespace bronquel
