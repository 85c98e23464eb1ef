/*
 * Converts between point names and degrees by scanning one table in both directions, with exact
 * comparison each way.
 */
#include "parameters/compass.h"

#include <cmath>

namespace bronquel {

namespace {

constexpr double kFullTurnDeg = 360;

}  // namespace

const std::array<CompassPoint, 8> CompassPoints = {{
    {"N", 0},
    {"NE", 45},
    {"E", 90},
    {"SE", 135},
    {"S", 180},
    {"SW", 225},
    {"W", 270},
    {"NW", 315},
}};

std::optional<double> CompassPointDegrees(std::string_view name) {
  for (const CompassPoint& point : CompassPoints) {
    if (name == point.name) return point.degrees;
  }
  return std::nullopt;
}

std::string_view CompassName(double azimuthDeg) {
  // Dropping the fraction lets 45.9 match the whole 45 of the table. 44.9 becomes 44 and has no
  // name, so this isn't rounding to the nearest point.
  double degrees = std::trunc(azimuthDeg);
  if (degrees == kFullTurnDeg) degrees = 0;  // a full turn is north again
  for (const CompassPoint& point : CompassPoints) {
    if (degrees == point.degrees) return point.name;
  }
  return {};
}

}  // namespace bronquel
