// The eight compass points of the azimuth, read from the azimuth prompt and
// shown beside the azimuth in the menu.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace bronquel {

struct CompassPoint {
  std::string_view name;  // upper case
  double degrees;         // azimuth, from north through east
};

// N, NE, E, SE, S, SW, W, NW.
extern const std::array<CompassPoint, 8> CompassPoints;

// The azimuth of the point named `name` (upper case, exactly), or nothing.
std::optional<double> CompassPointDegrees(std::string_view name);

// The compass name of an azimuth in degrees, truncated toward zero: "N" for
// 0 and 360, "NE" for 45 and so on; empty between the eight points.
std::string_view CompassName(double azimuthDeg);

}  // namespace bronquel
