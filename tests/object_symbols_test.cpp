// The symbols: size class and colour of a star, and the pixels of a disc, the
// cross, the planet glyphs and the Moon's phases.
#include "skyview/object_symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "catalogue/catalogue.h"
#include "machine/framebuffer.h"
#include "screen/graphics.h"
#include "test_support.h"

namespace bronquel {
namespace {

// The set mirrored left to right about column cx.
PixelSet Mirrored(const PixelSet& set, int cx) {
  PixelSet mirrored;
  for (const auto& [x, y] : set) mirrored.insert({2 * cx - x, y});
  return mirrored;
}

class ObjectSymbolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    setgraphmode(kEgaHighMode);
  }

  static void DrawRecord(double magnitude, double colourIndex, double x, double y) {
    CurrentRecord = CatalogueRecord{"TSTAND", 0, 0, magnitude, colourIndex};
    ScreenX = x;
    ScreenY = y;
    DrawCatalogueObject();
  }

  static PixelSet MoonPixels(int age) {
    setgraphmode(kEgaHighMode);
    MoonAge = static_cast<std::int16_t>(age);
    ScreenX = 100.9;  // truncated to (100, 50)
    ScreenY = 50.2;
    DrawMoonPhase();
    return LitPixels();
  }
};

TEST_F(ObjectSymbolsTest, SizeClassAndColourOfAStar) {
  struct Case {
    double magnitude, colourIndex;
    int sizeClass, colour;
  };
  const Case cases[] = {
      {0.03, 0.00, 0, 11}, {1.6, 1.85, 1, 4},  {-1.46, 0.00, -2, 11}, {-1, 0.3, -1, 15},
      {-1.2, 0.3, -2, 15}, {-0.5, 0.3, 0, 15}, {-0.7, 0.3, 0, 15},    {4.9, 0.3, 4, 15},
      {5.2, 0.3, 5, 15},   {6.0, 0.3, 6, 15},  {16.9, 0.3, 16, 15},   {17, 0.3, 17, 15},
      {40, 0.3, 17, 15},   {2, 3.5, 2, 11},    {2, -0.30, 2, 1},      {2, 1.55, 2, 12},
      {2, 1.65, 2, 4},     {2, 0.75, 2, 14},   {2, 3.0, 2, 4},        {2, 0.10, 2, 11},
      {2, -0.50, 2, 1},    {2, -0.60, 2, 1},   {2, -40, 2, 1},        {2, 0.005, 2, 11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StarSizeClass(c.magnitude), c.sizeClass) << c.magnitude;
    EXPECT_EQ(StarColour(c.colourIndex), c.colour) << c.colourIndex;
  }
}

TEST_F(ObjectSymbolsTest, ADiscIsAFilledCircleInOneColour) {
  DrawRecord(0.03, 0.00, 100.7, 80.9);  // radius 6 at (100, 80), light cyan
  const PixelSet lit = LitPixels();
  EXPECT_EQ(lit, LitPixels(11));
  for (int d = -6; d <= 6; ++d) {
    EXPECT_TRUE(lit.count({100 + d, 80}) && lit.count({100, 80 + d})) << d;
  }
  EXPECT_FALSE(lit.count({107, 80}) || lit.count({93, 80}) || lit.count({100, 73}));
  for (const auto& [x, y] : lit) {
    EXPECT_LE((x - 100) * (x - 100) + (y - 80) * (y - 80), 6.5 * 6.5) << x << "," << y;
  }
  // Inside the outline nothing is left black.
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      if (dx * dx + dy * dy <= 16) {
        EXPECT_TRUE(lit.count({100 + dx, 80 + dy}));
      }
    }
  }
}

TEST_F(ObjectSymbolsTest, FaintStarsAreACrossTwoPixelsOrOne) {
  DrawRecord(4.9, 0.75, 50, 60);
  EXPECT_EQ(LitPixels(14), (PixelSet{{50, 60}, {49, 60}, {51, 60}, {50, 59}, {50, 61}}));
  setgraphmode(kEgaHighMode);
  DrawRecord(5.2, 0.75, 50, 60);
  EXPECT_EQ(LitPixels(14), (PixelSet{{50, 60}, {51, 60}}));
  for (double magnitude : {6.0, 16.9, 17.0, 30.0}) {
    setgraphmode(kEgaHighMode);
    DrawRecord(magnitude, 0.75, 50, 60);
    EXPECT_EQ(LitPixels(), (PixelSet{{50, 60}})) << magnitude;
  }
}

TEST_F(ObjectSymbolsTest, ADiscOffTheSurfaceShowsOnlyItsClippedOutline) {
  DrawRecord(0.03, 0.00, -3, 100);
  const PixelSet lit = LitPixels();
  EXPECT_TRUE(lit.count({3, 100}));                          // the outline's right end
  EXPECT_FALSE(lit.count({0, 100}) || lit.count({2, 100}));  // the seed is off: no fill
  for (const auto& [x, y] : lit) EXPECT_LE(x, 3);
  setgraphmode(kEgaHighMode);
  DrawRecord(-1.46, 0.00, 320, -9);  // radius 8 wholly above the top row
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(ObjectSymbolsTest, JupiterHasBandsAndARedSpot) {
  // A pixel of another object where the band of row y - 4 passes, outside
  // the disc, and a black one beside it.
  putpixel(208, 96, 3);
  DrawRecord(-3, 8.0, 200.5, 100.5);  // planet 8 - 4: Jupiter at (200, 100)
  struct Row {
    int dy, colour;
  };
  const Row rows[] = {{-6, 15}, {-4, 4}, {-3, 15}, {-2, 12}, {-1, 12}, {1, 6},
                      {2, 6},   {3, 15}, {4, 12},  {5, 6},   {6, 6},   {7, 6}};
  for (const Row& row : rows) {
    EXPECT_EQ(getpixel(203, 100 + row.dy), row.colour) << row.dy;
  }
  EXPECT_EQ(getpixel(208, 96), 4);  // recoloured by the band
  EXPECT_EQ(getpixel(209, 96), 0);
  EXPECT_EQ(getpixel(207, 95), 0);
  // The spot: a black ring of radius 3 round (198, 100), red inside.
  EXPECT_EQ(getpixel(198, 100), 4);
  EXPECT_EQ(getpixel(197, 99), 4);
  EXPECT_EQ(getpixel(195, 100), 0);
  EXPECT_EQ(getpixel(201, 100), 0);
  EXPECT_EQ(getpixel(198, 97), 0);
  EXPECT_EQ(getpixel(202, 100), 6);
  EXPECT_EQ(getpixel(207, 100), 6);
  for (const auto& [x, y] : LitPixels()) {
    EXPECT_TRUE(x >= 192 && x <= 208 && y >= 92 && y <= 108) << x << "," << y;
  }
}

TEST_F(ObjectSymbolsTest, SaturnsRingsReach14PixelsEitherSide) {
  DrawRecord(-3, 9.0, 300, 200);
  const PixelSet rings = LitPixels(5);
  for (const Pixel& end : {Pixel{286, 197}, Pixel{314, 203}, Pixel{288, 196}, Pixel{312, 202},
                           Pixel{288, 198}, Pixel{312, 201}}) {
    EXPECT_TRUE(rings.count(end)) << end.first << "," << end.second;
  }
  int left = 639;
  int right = 0;
  for (const auto& [x, y] : LitPixels()) {
    left = std::min(left, x);
    right = std::max(right, x);
    EXPECT_TRUE(y >= 193 && y <= 207) << x << "," << y;
  }
  EXPECT_EQ(left, 286);
  EXPECT_EQ(right, 314);
  EXPECT_EQ(getpixel(297, 196), 4);  // band of row y - 4, where no ring crosses it
  EXPECT_EQ(getpixel(300, 205), 12);
  EXPECT_EQ(getpixel(300, 207), 6);  // the bottom of the disc is left brown
}

TEST_F(ObjectSymbolsTest, OtherPlanetsAreOutlinedDiscs) {
  struct Case {
    double colourIndex;
    int fill, outline, outerRadius;
  };
  const Case cases[] = {{5, 4, 5, 6},  {6, 9, 1, 7},  {7, 12, 4, 7},
                        {10, 5, 1, 6}, {11, 2, 6, 6}, {12.9, 1, 2, 5}};
  for (const Case& c : cases) {
    setgraphmode(kEgaHighMode);
    DrawRecord(-3, c.colourIndex, 100, 100);
    EXPECT_EQ(getpixel(100, 100), c.fill) << c.colourIndex;
    EXPECT_EQ(getpixel(100 + c.outerRadius, 100), c.outline) << c.colourIndex;
    EXPECT_EQ(getpixel(100 + c.outerRadius + 1, 100), 0) << c.colourIndex;
  }
  for (double colourIndex : {4.9, 13.0, 2.0}) {  // planet numbers 0, 9 and -2
    setgraphmode(kEgaHighMode);
    DrawRecord(-3, colourIndex, 100, 100);
    EXPECT_TRUE(LitPixels().empty()) << colourIndex;
  }
}

TEST_F(ObjectSymbolsTest, MoonPhases) {
  // First quarter: the right half lit, with the terminator down the middle.
  const PixelSet firstQuarter = MoonPixels(7);
  EXPECT_EQ(firstQuarter, LitPixels(15));
  for (int dy = -8; dy <= 8; ++dy) EXPECT_TRUE(firstQuarter.count({100, 50 + dy})) << dy;
  for (const Pixel& inside : {Pixel{110, 50}, Pixel{105, 47}, Pixel{103, 55}, Pixel{101, 50}}) {
    EXPECT_TRUE(firstQuarter.count(inside)) << inside.first << "," << inside.second;
  }
  for (const auto& [x, y] : firstQuarter) EXPECT_GE(x, 100);

  // Last quarter is its mirror image, full moon a filled ellipse 21 x 17.
  EXPECT_EQ(MoonPixels(21), Mirrored(firstQuarter, 100));
  const PixelSet full = MoonPixels(14);
  EXPECT_TRUE(full.count({90, 50}) && full.count({110, 50}) && full.count({100, 42}) &&
              full.count({100, 58}) && full.count({95, 53}));
  EXPECT_FALSE(full.count({89, 50}) || full.count({100, 41}));
  EXPECT_EQ(full, Mirrored(full, 100));
  EXPECT_EQ(MoonPixels(13), full);
  EXPECT_EQ(MoonPixels(15), full);

  // New moon: the outline only.
  const PixelSet newMoon = MoonPixels(0);
  EXPECT_TRUE(newMoon.count({90, 50}) && newMoon.count({110, 50}));
  EXPECT_FALSE(newMoon.count({100, 50}));
  EXPECT_EQ(MoonPixels(28), newMoon);
  // A waxing crescent is lit on the right only, and grows.
  const PixelSet young = MoonPixels(1);
  EXPECT_EQ(MoonPixels(2), young);
  for (const auto& [x, y] : young) EXPECT_GE(x, 100);
  EXPECT_LT(young.size(), MoonPixels(5).size());

  // Along the middle row the lit part of a waxing Moon reaches in to the
  // smallest arc drawn: right arcs of the crescents, left ones of the gibbous.
  struct Reach {
    int age, innerColumn;
  };
  const Reach reaches[] = {{1, 110}, {2, 110}, {3, 109}, {4, 108}, {5, 106}, {6, 104},
                           {8, 98},  {9, 97},  {10, 96}, {11, 95}, {12, 94}};
  for (const Reach& reach : reaches) {
    const PixelSet moon = MoonPixels(reach.age);
    EXPECT_TRUE(moon.count({reach.innerColumn, 50})) << reach.age;
    EXPECT_FALSE(moon.count({reach.innerColumn - 1, 50})) << reach.age;
  }

  // Each waning Moon is the mirror image of the waxing one as far from new.
  for (int age = 1; age <= 12; ++age) {
    EXPECT_EQ(MoonPixels(28 - age), Mirrored(MoonPixels(age), 100)) << age;
  }
  for (int age : {-2, -1, 29, 30, 31}) EXPECT_TRUE(MoonPixels(age).empty()) << age;
}

TEST_F(ObjectSymbolsTest, TheMoonIsChosenByItsMagnitudeMarker) {
  MoonAge = 14;
  DrawRecord(-4, 13, 100, 50);
  EXPECT_EQ(getpixel(90, 50), 15);
  EXPECT_EQ(getpixel(96, 50), 15);
  setgraphmode(kEgaHighMode);
  DrawRecord(-4.01, 13, 100, 50);  // just not -4: a star of size class -2, light cyan
  EXPECT_EQ(getpixel(100, 50), 11);
  EXPECT_EQ(getpixel(90, 50), 0);
}

}  // namespace
}  // namespace bronquel
