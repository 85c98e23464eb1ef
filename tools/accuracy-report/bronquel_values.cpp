// Prints Bronquel's own Moon, planet and sidereal-time results for one local
// date and clock time, for the accuracy report to compare with an independent
// ephemeris.
//
// Usage: bronquel_values YEAR MONTH DAY HOUR MINUTE ZONE LONGITUDE_WEST
// Output, one "key value..." line each:
//   moon RA_HOURS DEC_DEG AGE_DAYS LAMBDA_DEG BETA_DEG
//   planet P RA_HOURS DEC_DEG        (P = 1..8, Mercury..Pluto)
//   lst HOURS                        (local sidereal time, minus the sidereal offset)
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ephemeris/julian_day.h"
#include "ephemeris/lunar_series.h"
#include "ephemeris/moon_position.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/sidereal_time.h"
#include "machine/units.h"
#include "parameters/view_parameters.h"

int main(int argc, char** argv) {
  using namespace bronquel;
  if (argc != 8) {
    std::fprintf(stderr, "usage: %s YEAR MONTH DAY HOUR MINUTE ZONE LONGITUDE_WEST\n", argv[0]);
    return 2;
  }
  const int year = std::atoi(argv[1]);
  const int month = std::atoi(argv[2]);
  const int day = std::atoi(argv[3]);
  const int hour = std::atoi(argv[4]);
  const int minute = std::atoi(argv[5]);
  const int zone = std::atoi(argv[6]);
  const double longitude = std::atof(argv[7]);

  const MoonPosition moon = ComputeMoonPosition(hour, minute, month, day, year, zone);
  const double u = (hour + zone) / 24.0 + minute / 1440.0;
  const double jd = ComputeJulianDay(year, month, day + u);
  const LunarEcliptic ecliptic = ComputeLunarEcliptic(jd);
  std::printf("moon %.8f %.8f %d %.8f %.8f\n", moon.rightAscensionHours, moon.declinationDeg,
              moon.moonAge, ecliptic.longitudeDeg, ecliptic.latitudeDeg);

  const PlanetPositions planets = ComputePlanetPositions(month, day, year);
  for (int p = 1; p <= 8; ++p) {
    std::printf("planet %d %.8f %.8f\n", p, planets.rightAscensionHours[p - 1],
                planets.declinationDeg[p - 1]);
  }

  ViewParameterSet view;
  view.Year = static_cast<std::int16_t>(year);
  view.Month = static_cast<std::int16_t>(month);
  view.Day = static_cast<std::int16_t>(day);
  view.Hour = static_cast<std::int16_t>(hour);
  view.Minute = static_cast<std::int16_t>(minute);
  view.ZoneOffset = static_cast<std::int16_t>(zone);
  view.Longitude = longitude;
  const double offset = SiderealOffsetFor(ObserverAnglesFor(view));
  // S is minus the local sidereal time, in the sidereal sum's own turn.
  const double lst = std::fmod(kTruncatedTwoPi - offset, kTruncatedTwoPi) * 24 / kTruncatedTwoPi;
  std::printf("lst %.8f\n", lst);
  return 0;
}
