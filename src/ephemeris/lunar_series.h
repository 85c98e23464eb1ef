// The Moon's geocentric ecliptic longitude and latitude from a truncated
// series of the classical lunar theory (the pocket-calculator form, without
// its parallax terms).
#pragma once

#include <array>

namespace bronquel {

// One periodic term: coefficient * e^|m| * sin(d*D + m*M + mPrime*M' + f*F),
// with e the eccentricity factor of the Earth's orbit.
struct LunarTerm {
  int d;               // multiplier of the Moon's mean elongation D
  int m;               // multiplier of the Sun's mean anomaly M (its size gives the power of e)
  int mPrime;          // multiplier of the Moon's mean anomaly M'
  int f;               // multiplier of the Moon's argument of latitude F
  double coefficient;  // degrees
};

extern const std::array<LunarTerm, 50> LunarLongitudeTerms;
extern const std::array<LunarTerm, 45> LunarLatitudeTerms;

struct LunarEcliptic {
  double longitudeDeg;  // lambda, 0..360 inclusive (an exact 360 stays 360)
  double latitudeDeg;   // beta, within about +-5.3
};

// Given a longitude in degrees, returns it brought into [0, 360] by whole
// turns: while above 360 a turn is taken off, then while below 0 one is added,
// so an exact multiple of 360 above 0 ends at 360. Pure.
double ReduceLongitudeDeg(double longitudeDeg);

// Given a Julian Day (taken directly as the time argument, no UT to TT step),
// returns the Moon's ecliptic longitude and latitude of the mean equinox of
// date, in degrees. Pure.
LunarEcliptic ComputeLunarEcliptic(double julianDay);

}  // namespace bronquel
