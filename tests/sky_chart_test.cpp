// The sky chart: where the projection puts objects, which it skips, what it
// records for identification, and the horizon row.
#include "skyview/sky_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "catalogue/catalogue.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/sidereal_time.h"
#include "machine/framebuffer.h"
#include "parameters/view_parameters.h"
#include "screen/graphics.h"
#include "skyview/object_symbols.h"
#include "test_support.h"

namespace bronquel {
namespace {

constexpr double kViewDegreesToRadians = 0.0174532925;  // the factor the view angles use

class SkyChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    setgraphmode(kEgaHighMode);
    RecordCount = 0;
    MoonAge = 0;
    SetView(/*azimuth=*/135, /*elevation=*/40, /*windowIndex=*/3);
  }

  // An evening in Florida (the default place), facing a given direction.
  static void SetView(double azimuth, double elevation, int windowIndex) {
    ViewParameters.Year = 1992;
    ViewParameters.Month = 4;
    ViewParameters.Day = 12;
    ViewParameters.Hour = 21;
    ViewParameters.Minute = 30;
    ViewParameters.ZoneOffset = 5;
    ViewParameters.Latitude = 27.2;
    ViewParameters.Longitude = 82.5;
    ViewParameters.Azimuth = azimuth;
    ViewParameters.Elevation = elevation;
    ViewParameters.WindowScale = windowIndex / 10.0;
  }

  // Appends a star that the current view sees at the given azimuth and
  // altitude (degrees): the horizon direction turned back to right ascension
  // and declination for the view's latitude and sidereal offset.
  static void AddStarAt(double azimuth, double altitude, double magnitude = 2.5) {
    ComputeObserverAngles();
    const double s = ComputeSiderealOffset();
    const double phi = ObserverAngles.latitudeRad;
    const double az = azimuth * kViewDegreesToRadians;
    const double alt = altitude * kViewDegreesToRadians;
    const double east = std::sin(az) * std::cos(alt);
    const double north = std::cos(az) * std::cos(alt);
    const double up = std::sin(alt);
    const double hourAngle =
        std::atan2(east, up * std::cos(phi) - north * std::sin(phi));  // reversed, as H = RA + S
    double rightAscension = std::fmod(hourAngle - s, 2 * std::numbers::pi);
    if (rightAscension < 0) rightAscension += 2 * std::numbers::pi;
    CatalogueRecord& record = Catalogue[++RecordCount];
    record = CatalogueRecord{"TSTAND", rightAscension,
                             std::asin(north * std::cos(phi) + up * std::sin(phi)), magnitude, 0.5};
  }
};

TEST_F(SkyChartTest, AnObjectAtTheViewCentreIsDrawnAndRecordedThere) {
  AddStarAt(135, 40);
  DrawSkyView();
  ASSERT_EQ(PlottedCount, 1u);
  EXPECT_NEAR(ScreenX, 319.5, 1e-6);
  EXPECT_NEAR(ScreenY, 174.5, 1e-6);
  EXPECT_EQ(IdentificationTable[1].recordIndex, 1);
  EXPECT_EQ(IdentificationTable[1].x, 319);
  EXPECT_EQ(IdentificationTable[1].y, 174);
  EXPECT_EQ(getpixel(319, 174), 15);  // magnitude 2.5, colour index 0.5: a white disc
  EXPECT_EQ(getpixel(322, 174), 15);
  EXPECT_EQ(getpixel(323, 174), 0);
}

// Every drawn object is told to the listener with the direction it was
// drawn from, past the 400th too; objects outside the window are not.
TEST_F(SkyChartTest, TheListenerHearsOfEachDrawnObjectAndItsDirection) {
  struct Place {
    double azimuth, altitude;
  };
  const Place places[] = {{135, 40}, {120, 30}, {150, 55}, {110, 25}, {160, 45}, {135, 22}};
  for (int window : {1, 3, 10}) {
    SetView(135, 40, window);
    RecordCount = 0;
    for (const Place& place : places) AddStarAt(place.azimuth, place.altitude);
    AddStarAt(315, -40);  // behind the observer: never drawn
    for (int k = 0; k < 420; ++k) AddStarAt(135, 40);
    struct Recorder : PlotListener {
      std::vector<int> records;
      std::vector<HorizonDirection> directions;
      void Plotted(int recordIndex, const HorizonDirection& direction, double, double) override {
        records.push_back(recordIndex);
        directions.push_back(direction);
      }
    } recorder;
    DrawSkyView(&recorder);
    ASSERT_EQ(recorder.records.size(), PlottedCount) << "window " << window;
    int drawn = 0;
    for (std::size_t k = 0; k < recorder.records.size(); ++k) {
      const int record = recorder.records[k];
      ASSERT_NE(record, 7) << "the star behind the observer";
      if (record > 6) continue;
      ++drawn;
      const Place& place = places[record - 1];
      const HorizonDirection& d = recorder.directions[k];
      double azimuth = std::atan2(d.east, d.north);
      if (azimuth < 0) azimuth += 2 * std::numbers::pi;
      EXPECT_NEAR(azimuth, place.azimuth * kViewDegreesToRadians, 1e-7)
          << "window " << window << ", star " << record;
      EXPECT_NEAR(std::asin(d.up), place.altitude * kViewDegreesToRadians, 1e-7)
          << "window " << window << ", star " << record;
    }
    EXPECT_GE(drawn, 1) << "window " << window;
    EXPECT_GT(PlottedCount, static_cast<std::uint32_t>(kIdentificationCapacity));
  }
}

TEST_F(SkyChartTest, HorizonRows) {
  struct Case {
    double elevation;
    int windowIndex;
    std::int32_t row;
  };
  const Case cases[] = {
      {10, 3, 265},    // 89.78 rounds to 90
      {30, 3, 469},    // below the screen: no line
      {50, 3, 350},    // sin E above sin(atan(7/6)): no row at all
      {89.9, 3, 350},  //
      {-45, 3, -334},  //
      {-89.9, 3, -291541},
      // cos E is almost 0: the row is far beyond any integer and held at the end.
      {-90, 3, std::numeric_limits<std::int32_t>::min()},
      {-90, 1, std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) {
    SetView(0, c.elevation, c.windowIndex);
    DrawSkyView();
    EXPECT_EQ(HorizonRow, c.row) << c.elevation;
  }
  EXPECT_EQ(HorizonRowFor(-1, 0, 0.3), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(HorizonRowFor(-1, 0, 0), kNoHorizonRow);  // 0 * infinity is not a number
}

TEST_F(SkyChartTest, TheHorizonLineIsGreenAndOnlyOnTheScreen) {
  SetView(0, 10, 3);
  AddStarAt(0, 0);  // on the horizon straight ahead: y 264.7
  DrawSkyView();
  DrawHorizon();
  ASSERT_EQ(PlottedCount, 1u);
  EXPECT_EQ(IdentificationTable[1].y, 264);  // the line and the star may differ by a pixel
  for (int x : {0, 100, 639}) {
    EXPECT_EQ(getpixel(x, 265), 2) << x;
    EXPECT_NE(getpixel(x, 264), 2) << x;
  }

  for (double elevation : {30.0, -89.9, -90.0}) {
    setgraphmode(kEgaHighMode);
    RecordCount = 0;
    SetView(0, elevation, 3);
    DrawSkyView();
    DrawHorizon();
    for (std::uint8_t pixel : Framebuffer.pixels) ASSERT_EQ(pixel, 0) << elevation;
  }
}

TEST_F(SkyChartTest, TheWidestWindowsEdges) {
  SetView(0, 0, 1);  // half the width is atan(1/0.6) = 59.04 degrees
  AddStarAt(-58.5, 0);
  AddStarAt(-59.54, 0);  // 0.5 degrees beyond the left edge
  AddStarAt(59.54, 0);
  AddStarAt(0, -47);  // below the bottom row but inside |Y| < 7/60
  AddStarAt(0, -50);  // beyond it
  DrawSkyView();
  ASSERT_EQ(PlottedCount, 2u);
  EXPECT_EQ(IdentificationTable[1].recordIndex, 1);
  EXPECT_EQ(IdentificationTable[1].x, 7);
  EXPECT_EQ(IdentificationTable[2].recordIndex, 4);
  EXPECT_EQ(IdentificationTable[2].x, 319);
  EXPECT_EQ(IdentificationTable[2].y, 357);
}

TEST_F(SkyChartTest, OnlyTheFirst400DrawnObjectsAreRecorded) {
  SetView(180, 30, 3);
  // 400 faint stars in a block of 20 x 20 about half a degree apart, then a
  // red disc beside them.
  for (int i = 0; i < 400; ++i) AddStarAt(175 + (i % 20) * 0.5, 26 + (i / 20) * 0.4, 8);
  AddStarAt(195, 30, 1);
  Catalogue[RecordCount].ColourIndex = 1.85;
  DrawSkyView();
  ASSERT_EQ(PlottedCount, 401u);
  for (int k = 1; k <= kIdentificationCapacity; ++k) {
    ASSERT_EQ(IdentificationTable[k].recordIndex, k);
  }
  // The 401st is drawn all the same.
  EXPECT_EQ(getpixel(static_cast<int>(ScreenX), static_cast<int>(ScreenY)), 4);
}

// Every elevation the prompt admits and every azimuth: no fault (the
// sanitizer build checks the arithmetic), every recorded position inside the
// accepted region, and a horizon row that means what it says.
TEST_F(SkyChartTest, EveryDirectionDrawsWithinTheAcceptedRegion) {
  RecordCount = 0;
  for (int dec = -85; dec <= 85; dec += 10) {
    for (int ra = 0; ra < 24; ra += 2) {
      Catalogue[++RecordCount] = {"GRIDSR", ra * std::numbers::pi / 12,
                                  dec * std::numbers::pi / 180, (ra % 8) - 1.5, dec / 30.0};
    }
  }
  RecordCount = static_cast<std::int16_t>(RecordCount + kSolarSystemRecords);
  PlaceSolarSystemBodies();
  setgraphmode(kEgaHighMode);
  std::uint32_t plottedTotal = 0;
  for (int windowIndex : {1, 3, 10}) {
    for (int degree = -91; degree <= 91; ++degree) {
      // Whole degrees, and a tenth inside each end of the range.
      const double elevation = degree == -91 ? -89.9 : degree == 91 ? 89.9 : degree;
      for (int azimuth = 0; azimuth <= 360; azimuth += 30) {
        SetView(azimuth, elevation, windowIndex);
        DrawSkyView();
        DrawHorizon();
        plottedTotal += PlottedCount;
        ASSERT_LE(PlottedCount, static_cast<std::uint32_t>(RecordCount));
        const int recorded = static_cast<int>(std::min<std::uint32_t>(PlottedCount, 400));
        for (int k = 1; k <= recorded; ++k) {
          const PlottedObject& object = IdentificationTable[k];
          ASSERT_TRUE(object.x >= 0 && object.x <= 638 && object.y >= -24 && object.y <= 373)
              << object.x << "," << object.y << " at " << azimuth << "/" << elevation;
        }
        if (elevation > 49.4) {
          ASSERT_EQ(HorizonRow, kNoHorizonRow) << elevation;
        }
        if (elevation < 0) {
          ASSERT_LE(HorizonRow, 175) << elevation;
        }
      }
    }
  }
  EXPECT_GT(plottedTotal, 0u);
}

}  // namespace
}  // namespace bronquel
