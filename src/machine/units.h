// The angle factors, each defined once with its unit. Every layer may use
// them, so they live at the bottom.
//
// Two kinds stand apart. The exact ones are the double nearest the true
// value. The program's own are written to the digits the program has always
// used; the charts, the planets and the Moon depend on those digits in their
// last pixel and minute, so they stay as they are rather than being made
// exact.
#pragma once

#include <numbers>

namespace bronquel {

// Exact, to double precision.
constexpr double kPi = std::numbers::pi;                   // radians per half turn
constexpr double kTwoPi = 2 * std::numbers::pi;            // radians per turn
constexpr double kRadiansPerHour = std::numbers::pi / 12;  // of right ascension
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr double kHoursPerRadian = 12 / std::numbers::pi;  // of right ascension

// The program's own, truncated.
//
// Radians per turn to 10 digits: the turn by which the sidereal offset and
// the hour angle of the chart are reduced.
constexpr double kTruncatedTwoPi = 6.283185307;
// Radians per quarter turn to 8 digits: the inverse cosine of the planet
// theory.
constexpr double kTruncatedHalfPi = 1.5707963;
// Radians per hour and per degree to 10 and 9 digits: the star file's
// conversion, the planets' and the Moon's catalogue entries and the view's
// angles.
constexpr double kTruncatedRadiansPerHour = 0.2617993878;
constexpr double kTruncatedRadiansPerDegree = 0.0174532925;
// Degrees per radian to 7 digits: the planet theory's results.
constexpr double kTruncatedDegreesPerRadian = 57.29578;
// Radians per degree to 13 digits: the Moon's series, its new moon and its
// turn to the equator.
constexpr double kLunarRadiansPerDegree = 0.01745329251995;

}  // namespace bronquel
