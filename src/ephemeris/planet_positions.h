// The eight planets from a small theory of mean longitudes with single sine
// terms, epoch 1960 January 1, and the writing of the planets and the Moon into
// the last nine catalogue records before every sky view.
#pragma once

#include <array>
#include <cstdint>

namespace bronquel {

// The orbital constants of one body.
struct PlanetElements {
  double n;   // mean daily motion, radians per day
  double L0;  // mean longitude at day count 0, radians
  double C;   // amplitude of the equation of centre, radians
  double P;   // phase of the equation of centre, radians
  double a;   // mean distance from the Sun, astronomical units
  double A;   // amplitude of the distance term, astronomical units
  double Q;   // phase of the distance term, radians
  double I;   // amplitude of the latitude term (inclination), radians
  double N;   // phase of the latitude term (ascending node), radians
};

// Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto. The
// Earth's row (index 2) serves only as the observer's place.
extern const std::array<PlanetElements, 9> PlanetElementTable;

// Right ascensions and declinations of the eight planets; planet p
// (PlanetNumber 1..8, Mercury..Pluto) is entry p - 1.
struct PlanetPositions {
  std::array<double, 8> rightAscensionHours;  // 0..24 inclusive
  std::array<double, 8> declinationDeg;       // north positive
};

// Given month 1..12, day 1..31 and year (all digits, from 1000 on), returns the
// days from 1960 January 1 in the Gregorian calendar (0 on that day).
std::int32_t DayCount(int month, int day, int year);

// Given a cosine x, returns its angle in radians, 0..pi. At 1 or beyond it
// returns 0 (and at -1 or below pi): the inverse cosine's own value.
double ArcCos(double x);

// Given radians, returns degrees by the program's truncated factor 57.29578.
double RadiansToDegrees(double radians);

// Given a longitude in hours (about -48..48), returns it brought into 0..24 by
// whole days: subtracted while above 24 (an exact 24 stays 24), added while
// below -24, then while below 0. Pure.
double ReduceRightAscensionHours(double hours);

// Given month, day and year, returns the planets' geocentric positions: the
// ecliptic longitude of date in hours as right ascension, and the latitude
// plus 23.44194 degrees times the sine of that longitude as declination. The
// time of day does not enter. Pure.
PlanetPositions ComputePlanetPositions(int month, int day, int year);

// Computes the planets and the Moon for the date, clock time and zone of
// ViewParameters and writes them into Catalogue records RecordCount - 8 ..
// RecordCount (Mercury..Pluto, then the Moon), and MoonAge. Needs RecordCount
// from 9 to the capacity; otherwise writes nothing. The classic theory only:
// a view places them by PlaceViewSolarSystemBodies, which follows
// ChosenSkyModel.
void PlaceSolarSystemBodies();

}  // namespace bronquel
