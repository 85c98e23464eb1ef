// Where the Moon stands at the view's date, clock time and zone, and its age
// in days since the new moon.
#pragma once

#include <cstdint>

namespace bronquel {

struct EquatorialPosition {
  double rightAscensionHours;  // 0 <= value < 24
  double declinationDeg;       // north positive
};

struct MoonPosition {
  double rightAscensionHours;  // 0 <= value < 24, of date
  double declinationDeg;       // north positive, within about +-29
  std::int16_t moonAge;        // whole days since the new moon, about -2..32
};

// Given the Moon's ecliptic longitude and latitude in degrees, returns its
// right ascension in hours and declination in degrees for the fixed obliquity
// 23.4392911 degrees. Pure.
EquatorialPosition EclipticToEquatorial(double longitudeDeg, double latitudeDeg);

// Given the local clock hour (0..24) and minute, the date (month 1..12, day,
// year with all digits) and the zone (hours the clock is behind Greenwich,
// with half and quarter hours, or -1 for an unknown zone), returns the Moon's
// geocentric right ascension and declination of date and its age rounded to
// whole days, halves away from zero. Pure.
MoonPosition ComputeMoonPosition(int hour, int minute, int month, int day, int year, double zone);

}  // namespace bronquel
