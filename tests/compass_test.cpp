// The compass points: the names the azimuth prompt takes and the menu shows.
#include "parameters/compass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace bronquel {
namespace {

TEST(Compass, NamesAnAzimuthTruncatedToAWholeDegree) {
  struct Case {
    double azimuth;
    std::string_view name;
  };
  // Truncation goes toward zero, so -0.5 becomes 0 and is still N, where rounding down would give
  // -1 and no name. 360 is accepted as a second north, but nothing else wraps: 405 and -45 stay
  // unnamed, as does NaN.
  const Case cases[] = {
      {0, "N"},    {0.9, "N"},  {-0.5, "N"},  {45, "NE"},         {45.99, "NE"},
      {90, "E"},   {135, "SE"}, {180, "S"},   {225, "SW"},        {270, "W"},
      {315, "NW"}, {360, "N"},  {360.5, "N"}, {44.99, ""},        {1, ""},
      {405, ""},   {-45, ""},   {361, ""},    {std::nan(""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CompassName(c.azimuth), c.name) << c.azimuth;
}

TEST(Compass, PointsAreFoundByTheirUpperCaseNameOnly) {
  EXPECT_EQ(CompassPointDegrees("N"), 0);
  EXPECT_EQ(CompassPointDegrees("SE"), 135);
  EXPECT_EQ(CompassPointDegrees("NW"), 315);
  // Absence has to be nullopt, since 0 is the valid answer for N. Matching is exact, so a trailing
  // space fails.
  for (const std::string_view name : {"nw", "", "NNE", "N ", "360"}) {
    EXPECT_EQ(CompassPointDegrees(name), std::nullopt) << name;
  }
  // Every point names itself back.
  for (const CompassPoint& point : CompassPoints) EXPECT_EQ(CompassName(point.degrees), point.name);
}

}  // namespace
}  // namespace bronquel
