/*
 * Turns a calendar date into places of the planets and the Moon. The date becomes a day count from
 * 1960, each body's elements turn that count into a place around the Sun, and the triangle
 * Sun-Earth-planet gives the direction seen from the Earth. PlaceSolarSystemBodies runs this chain
 * for ViewParameters, adds the Moon from ComputeMoonPosition and stores both, in radians, in the
 * catalogue's last records.
 */
#include "ephemeris/planet_positions.h"

#include <cmath>

#include "catalogue/catalogue.h"
#include "ephemeris/angle_reduction.h"
#include "ephemeris/moon_position.h"
#include "machine/units.h"
#include "parameters/view_parameters.h"

namespace bronquel {

namespace {

constexpr double kObliquityDeg = 23.44194;
constexpr double kDegreesPerHour = 15;
constexpr double kHoursPerDay = 24;
// The sum in DayCount for 1960 January 1: 365 * 1960 + 1 = 715401, plus 489 leap days, less 15 for
// the centuries.
constexpr std::int32_t kDayCountOf1960 = 715875;
constexpr int kEarthRow = 2;

struct HeliocentricPosition {
  double longitudeRad;  // 0..2pi
  double distanceAu;
  double latitudeRad;
};

HeliocentricPosition Heliocentric(const PlanetElements& body, std::int32_t dayCount) {
  double l = dayCount * body.n + body.L0;
  // Keeps the fraction of a turn: 15 radians are 2.387 turns and become 2.434. Negative longitudes
  // pass by here and are raised in the loop below.
  if (l > kTwoPi) l = (l / kTwoPi - std::trunc(l / kTwoPi)) * kTwoPi;
  // Dates far before 1960 take many turns here; the repeated addition is kept
  // because it is what fixes the rounding of the result.
  l = WithinLoopReach(l, kTwoPi);
  while (l < 0) l += kTwoPi;
  // No amplitude C in the table reaches 0.48 radians, so the sum passes a full turn by less than
  // that and one subtraction is enough.
  l += body.C * std::sin(l - body.P);
  if (l > kTwoPi) l -= kTwoPi;
  while (l < 0) l += kTwoPi;
  // Both terms take the corrected longitude, not the mean one, so the correction must come first.
  return {l, body.a + body.A * std::sin(l - body.Q), body.I * std::sin(l - body.N)};
}

// Right ascension (hours) and declination (degrees) of a planet seen from
// the Earth, from the plane triangle Sun-Earth-planet.
void Geocentric(const HeliocentricPosition& earth, const HeliocentricPosition& planet,
                double& rightAscensionHours, double& declinationDeg) {
  double delta = earth.longitudeRad - planet.longitudeRad;
  // Folds the difference into -pi..pi, because its sign later picks the side of the Sun: 0.1 - 6.2
  // = -6.1 becomes about 0.18.
  if (std::fabs(delta) > kPi && delta < 0) delta += kTwoPi;
  if (std::fabs(delta) > kPi && delta > 0) delta -= kTwoPi;

  const double rk = planet.distanceAu;
  const double re = earth.distanceAu;
  // The roots' arguments cannot be negative but for rounding; clamp them.
  const double rho = std::sqrt(std::fmax(0.0, rk * rk + re * re - 2 * rk * re * std::cos(delta)));
  const double s = (rk + re + rho) / 2;
  // The half-angle formula for the angle at the Earth between Sun and planet; s is half the
  // triangle's perimeter. With rk 1.5, re 1 and delta 0, rho is 0.5 and s is 1.5, so the root is 0
  // and the angle is pi: opposition.
  const double elongation = 2 * ArcCos(std::sqrt(std::fmax(0.0, s * (s - rk) / (re * rho))));

  // The Sun is seen at the Earth's longitude plus pi, and a negative delta puts the planet at a
  // smaller longitude than that. The result can approach two turns, hence the reduction below.
  const double lambda =
      delta < 0 ? earth.longitudeRad + kPi - elongation : earth.longitudeRad + kPi + elongation;

  rightAscensionHours = ReduceRightAscensionHours(RadiansToDegrees(lambda) / kDegreesPerHour);
  declinationDeg = RadiansToDegrees(planet.latitudeRad) + kObliquityDeg * std::sin(lambda);
}

}  // namespace

const std::array<PlanetElements, 9> PlanetElementTable = {{
    {0.071422, 3.8484, 0.388301, 1.34041, 0.3871, 0.07974, 2.73514, 0.122173, 0.836013},
    {0.027962, 3.02812, 0.013195, 2.298599, 0.7233, 0.006772, 1.1718368, 0.059341, 1.33907},
    {0.017202, 1.74022, 0.032044, 1.78547, 1, 0.017, 3.33929, 0, 0},
    {0.009146, 4.51234, 0.175301, 5.863294, 1.523638, 0.141704, 0.20722, 0.03142, 0.86575},
    {0.00145, 4.53364, 0.090478, 0.27335, 5.2028, 0.249374, 5.2419725, 0.01972, 1.7453479},
    {0.000584, 4.89884, 0.105558, 1.63091, 9.56329, 0.534156, 3.9662817, 0.043633, 1.9846663},
    {0.000205, 2.46615, 0.088593, 3.0900705, 19.2937, 0.901554, 4.3502122, 0.01396, 1.292521},
    {0.000104, 3.78556, 0.016965, 6.2320472, 30.2743, 0.27054, 4.7519172, 0.031416, 2.300344},
    {0.000069, 3.16948, 0.471239, 3.9182467, 39.6823, 9.86, 3.7953476, 0.300197, 1.92721},
}};

std::int32_t DayCount(int month, int day, int year) {
  const double m = month;
  const double y = year;
  double f = 365 * y + day + 31 * (m - 1);
  if (m < 3) {
    // In January and February the year's own leap day is still to come, so leap days are counted
    // to the year before.
    f = f + std::trunc((y - 1) / 4) - std::trunc(0.75 * std::trunc((y - 1) / 100 + 1));
  } else {
    // The first term takes back what 31 days a month overcount: before December, 31 * 11 - 7 = 334
    // days. The last drops three century leap days in four, so it grows at 1900 but not at 2000.
    f = f - std::trunc(0.4 * m + 2.3) + std::trunc(y / 4) -
        std::trunc(0.75 * std::trunc(y / 100 + 1));
  }
  return static_cast<std::int32_t>(std::round(f)) - kDayCountOf1960;
}

double ArcCos(double x) {
  // The formula divides by zero at 1 and takes the root of a negative number
  // beyond it; there the angle is the inverse cosine's own.
  if (x >= 1) return 0;
  if (x <= -1) return kPi;
  return kTruncatedHalfPi - std::atan(x / std::sqrt(1 - x * x));
}

double RadiansToDegrees(double radians) {
  return radians * kTruncatedDegreesPerRadian;
}

double ReduceRightAscensionHours(double hours) {
  hours = WithinLoopReach(hours, kHoursPerDay);
  while (hours > kHoursPerDay) hours -= kHoursPerDay;  // an exact 24 stays 24
  while (hours < -kHoursPerDay) hours += kHoursPerDay;
  while (hours < 0) hours += kHoursPerDay;
  return hours;
}

PlanetPositions ComputePlanetPositions(int month, int day, int year) {
  const std::int32_t dayCount = DayCount(month, day, year);
  std::array<HeliocentricPosition, 9> bodies;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    bodies[i] = Heliocentric(PlanetElementTable[i], dayCount);
  }
  // The Earth's entry drops out: rows after it move down by one.
  PlanetPositions result{};
  std::size_t planet = 0;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (i == kEarthRow) continue;
    Geocentric(bodies[kEarthRow], bodies[i], result.rightAscensionHours[planet],
               result.declinationDeg[planet]);
    ++planet;
  }
  return result;
}

void PlaceSolarSystemBodies() {
  const int last = RecordCount;
  if (last < kSolarSystemRecords || last > CatalogueCapacity) return;
  const ViewParameterSet& view = ViewParameters;

  const PlanetPositions planets = ComputePlanetPositions(view.Month, view.Day, view.Year);
  for (int p = 1; p <= kPlanetCount; ++p) {
    // With RecordCount 9 the planets take records 1 to 8 and the Moon record 9.
    CatalogueRecord& record = Catalogue[last - kSolarSystemRecords + p];
    MarkSolarSystemRecord(record, p);
    record.RightAscension = planets.rightAscensionHours[p - 1] * kTruncatedRadiansPerHour;
    record.Declination = planets.declinationDeg[p - 1] * kTruncatedRadiansPerDegree;
  }

  const MoonPosition moon =
      ComputeMoonPosition(view.Hour, view.Minute, view.Month, view.Day, view.Year, view.ZoneOffset);
  CatalogueRecord& record = Catalogue[last];
  MarkSolarSystemRecord(record, kMoonBody);
  record.RightAscension = moon.rightAscensionHours * kTruncatedRadiansPerHour;
  record.Declination = moon.declinationDeg * kTruncatedRadiansPerDegree;
  MoonAge = moon.moonAge;
}

}  // namespace bronquel
