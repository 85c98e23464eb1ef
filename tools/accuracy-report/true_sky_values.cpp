// Prints the true sky's places for cases read from standard input, for the
// accuracy report and the reference check to compare with PyEphem.
//
// Input, one case a line:
//   YEAR MONTH DAY HOUR MINUTE ZONE LATITUDE LONGITUDE_WEST STAR_RA_DEG STAR_DEC_DEG
// (local clock time; zone in hours behind Greenwich, with a fraction; the
// star's J2000 place).
// Output, one line a case:
//   status LST_HOURS MOON_AGE_DAYS ELONGATION_DEG then, for the Sun, Mercury,
//   Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, the Moon and the
//   star, RA_DEG DEC_DEG AZ_DEG ALT_DEG (apparent topocentric of date; observed
//   with refraction). status is "good", "out-of-range" or "bad-date".
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "ephemeris/true_sky.h"
#include "machine/units.h"

namespace {

using bronquel::kDegreesPerRadian;
using bronquel::kHoursPerRadian;

void PrintPlace(const bronquel::TrueSkyPlace& place) {
  std::printf(" %.7f %.7f %.7f %.7f", place.rightAscensionRad * kDegreesPerRadian,
              place.declinationRad * kDegreesPerRadian, place.azimuthRad * kDegreesPerRadian,
              place.altitudeRad * kDegreesPerRadian);
}

}  // namespace

int main() {
  using namespace bronquel;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    ClockInstant instant;
    ObserverPlace place;
    double raDeg = 0;
    double decDeg = 0;
    if (!(fields >> instant.year >> instant.month >> instant.day >> instant.hour >>
          instant.minute >> instant.zoneOffset >> place.latitudeDeg >> place.longitudeWestDeg >>
          raDeg >> decDeg)) {
      std::fprintf(stderr, "true_sky_values: cannot read the case '%s'\n", line.c_str());
      return 2;
    }
    TrueSkyContext context;
    const TrueSkyStatus status = PrepareTrueSky(instant, place, context);
    if (status != TrueSkyStatus::kGood) {
      std::printf("%s\n", status == TrueSkyStatus::kOutOfRange ? "out-of-range" : "bad-date");
      continue;
    }
    const TrueMoonPhase phase = TrueMoonPhaseOf(context);
    std::printf("good %.9f %.6f %.6f", context.localSiderealRad * kHoursPerRadian, phase.ageDays,
                phase.elongationDeg);
    for (int body = 0; body < kTrueSkyBodyCount; ++body) {
      PrintPlace(TrueBodyPlace(context, static_cast<TrueSkyBody>(body)));
    }
    PrintPlace(TrueStarPlace(context, raDeg / kDegreesPerRadian, decDeg / kDegreesPerRadian));
    std::printf("\n");
  }
  return 0;
}
