#include "skyview/object_symbols.h"

#include <array>
#include <cmath>
#include <span>

#include "screen/graphics.h"

namespace bronquel {

CatalogueRecord CurrentRecord;
double ScreenX = 0;
double ScreenY = 0;

namespace {

constexpr int kBrightestClass = -2;  // every magnitude below -1
constexpr int kFaintestClass = 17;   // 17 and fainter: one pixel, like 6..16
constexpr double kColourIndexCeiling = 3;

// Symbols reach at most 14 pixels from their centre; a centre beyond this is
// far off the surface either way and keeps all arithmetic on it in range.
constexpr double kFarOffPixel = 1'000'000;

// Disc radii in pixels for size classes -2..3.
constexpr std::array<int, 6> kDiscRadiusPx = {8, 7, 6, 4, 3, 2};

// A plain planet glyph: one or two outlines filled inside the inner one.
struct PlanetDisc {
  int fill;
  int outline;
  int outerRadiusPx;
  int innerRadiusPx;  // 0: a single outline
};

constexpr int kJupiter = 4;
constexpr int kSaturn = 5;

// Planets 1..8; Jupiter's and Saturn's rows are drawn by their own glyphs.
constexpr std::array<PlanetDisc, kPlanetCount> kPlanetDiscs = {{
    {colour::kRed, colour::kMagenta, 6, 5},     // Mercury
    {colour::kLightBlue, colour::kBlue, 7, 6},  // Venus
    {colour::kLightRed, colour::kRed, 7, 6},    // Mars
    {0, 0, 0, 0},                               // Jupiter
    {0, 0, 0, 0},                               // Saturn
    {colour::kMagenta, colour::kBlue, 6, 5},    // Uranus
    {colour::kGreen, colour::kBrown, 6, 0},     // Neptune
    {colour::kBlue, colour::kGreen, 5, 0},      // Pluto
}};

// A band recolours one row of a glyph, rowOffset below its centre.
struct Band {
  int rowOffset;
  int colour;
};

constexpr int kJupiterRadiusPx = 8;
constexpr std::array<Band, 10> kJupiterBands = {{
    {-4, colour::kRed},
    {-2, colour::kLightRed},
    {-1, colour::kLightRed},
    {0, colour::kBrown},
    {1, colour::kBrown},
    {2, colour::kBrown},
    {5, colour::kBrown},
    {6, colour::kBrown},
    {7, colour::kBrown},
    {4, colour::kLightRed},
}};
constexpr int kSpotOffsetPx = -2;  // the red spot, left of centre
constexpr int kSpotRadiusPx = 3;

constexpr int kSaturnRadiusPx = 7;
constexpr std::array<Band, 5> kSaturnBands = {{
    {-4, colour::kRed},
    {-2, colour::kLightRed},
    {-1, colour::kLightRed},
    {1, colour::kBrown},
    {5, colour::kLightRed},
}};

// Saturn's rings: three lines, offsets from the centre.
struct RingLine {
  int x1, y1, x2, y2;
};
constexpr std::array<RingLine, 3> kSaturnRings = {{
    {-14, -3, 14, 3},
    {-12, -4, 12, 2},
    {-12, -2, 12, 1},
}};

// The Moon: an ellipse 10 pixels wide each way and 8 high.
constexpr int kMoonRadiusXPx = 10;
constexpr int kMoonRadiusYPx = 8;
constexpr int kFullOutlineAges[] = {0, 28};
constexpr int kFirstFullAge = 13;
constexpr int kLastFullAge = 15;
constexpr int kLastWaxingAge = 12;
constexpr int kLastWaningAge = 27;
constexpr int kLastMonthAge = 28;
constexpr int kFirstQuarterAge = 7;  // the terminator appears from here
constexpr int kGibbousArcBase = 6;   // age 8 strokes dark-side arcs 1..2, age 12 1..6

// The innermost lit arc of a waxing crescent by age 1..7.
constexpr std::array<int, 8> kCrescentInnerRadiusPx = {0, 10, 10, 9, 8, 6, 4, 1};

// Half-ellipse arcs of horizontal radius from..to; none when to < from.
struct ArcRun {
  int from = 1;
  int to = 0;
};

struct MoonStrokes {
  ArcRun right;
  ArcRun left;
  bool terminator = false;
};

// The strokes of a waxing Moon of age 1..12: lit on the right.
MoonStrokes WaxingStrokes(int age) {
  MoonStrokes strokes;
  strokes.right = {age <= kFirstQuarterAge ? kCrescentInnerRadiusPx[age] : 1, kMoonRadiusXPx};
  if (age > kFirstQuarterAge) strokes.left = {1, age - kGibbousArcBase};
  strokes.terminator = age >= kFirstQuarterAge;
  return strokes;
}

// Given a coordinate in pixels, returns it truncated toward zero, held within
// kFarOffPixel (a value that is not a number lands far off to the left or top).
int TruncatedPixel(double value) {
  if (!(value > -kFarOffPixel)) return static_cast<int>(-kFarOffPixel);
  if (!(value < kFarOffPixel)) return static_cast<int>(kFarOffPixel);
  return static_cast<int>(value);
}

int CentreX() {
  return TruncatedPixel(ScreenX);
}
int CentreY() {
  return TruncatedPixel(ScreenY);
}

// A filled disc: outline and fill in one colour.
void DrawDisc(int x, int y, int radius, int discColour) {
  setfillstyle(fill_pattern::kSolid, discColour);
  setcolor(discColour);
  circle(x, y, radius);
  floodfill(x, y, discColour);
}

// Recolours the pixels already drawn in each band's row, columns x-r..x+r;
// black pixels stay black.
void DrawBands(int x, int y, int radius, std::span<const Band> bands) {
  for (const Band& band : bands) {
    const int row = y + band.rowOffset;
    for (int column = x - radius; column <= x + radius; ++column) {
      if (getpixel(column, row) != colour::kBlack) putpixel(column, row, band.colour);
    }
  }
}

void DrawJupiter(int x, int y) {
  DrawDisc(x, y, kJupiterRadiusPx, colour::kWhite);
  DrawBands(x, y, kJupiterRadiusPx, kJupiterBands);
  setcolor(colour::kBlack);
  circle(x + kSpotOffsetPx, y, kSpotRadiusPx);
  setfillstyle(fill_pattern::kSolid, colour::kRed);
  floodfill(x + kSpotOffsetPx, y, colour::kBlack);
}

void DrawSaturn(int x, int y) {
  DrawDisc(x, y, kSaturnRadiusPx, colour::kBrown);
  DrawBands(x, y, kSaturnRadiusPx, kSaturnBands);
  setcolor(colour::kMagenta);
  for (const RingLine& ring : kSaturnRings) {
    line(x + ring.x1, y + ring.y1, x + ring.x2, y + ring.y2);
  }
}

void DrawRightArcs(int x, int y, ArcRun run) {
  for (int r = run.from; r <= run.to; ++r) {
    ellipse(x, y, 0, 90, r, kMoonRadiusYPx);
    ellipse(x, y, 270, 0, r, kMoonRadiusYPx);
  }
}

void DrawLeftArcs(int x, int y, ArcRun run) {
  for (int r = run.from; r <= run.to; ++r) ellipse(x, y, 90, 270, r, kMoonRadiusYPx);
}

}  // namespace

int StarSizeClass(double magnitude) {
  if (magnitude < -1) return kBrightestClass;
  if (magnitude < kFaintestClass) return static_cast<int>(magnitude);  // truncates toward zero
  return kFaintestClass;
}

int StarColour(double colourIndex) {
  double k = 0;
  if (colourIndex != 0 && colourIndex <= kColourIndexCeiling) k = std::trunc(colourIndex * 100);
  if (k >= 161) return colour::kRed;
  if (k >= 86) return colour::kLightRed;
  if (k >= 70) return colour::kYellow;
  if (k >= 11) return colour::kWhite;
  if (k >= 0) return colour::kLightCyan;
  return colour::kBlue;  // -50..-1, and below -50 the colour of the nearest band
}

void DrawStarSymbol(int sizeClass, int x, int y, int starColour) {
  if (sizeClass < kBrightestClass) return;
  if (sizeClass <= 3) {
    DrawDisc(x, y, kDiscRadiusPx[sizeClass - kBrightestClass], starColour);
  } else if (sizeClass == 4) {
    putpixel(x, y, starColour);
    putpixel(x - 1, y, starColour);
    putpixel(x + 1, y, starColour);
    putpixel(x, y - 1, starColour);
    putpixel(x, y + 1, starColour);
  } else if (sizeClass == 5) {
    putpixel(x, y, starColour);
    putpixel(x + 1, y, starColour);
  } else {
    putpixel(x, y, starColour);
  }
}

void DrawPlanetSymbol(int planetNumber) {
  if (planetNumber < 1 || planetNumber > kPlanetCount) return;
  const int x = CentreX();
  const int y = CentreY();
  if (planetNumber == kJupiter) {
    DrawJupiter(x, y);
    return;
  }
  if (planetNumber == kSaturn) {
    DrawSaturn(x, y);
    return;
  }
  const PlanetDisc& disc = kPlanetDiscs[planetNumber - 1];
  setfillstyle(fill_pattern::kSolid, disc.fill);
  setcolor(disc.outline);
  circle(x, y, disc.outerRadiusPx);
  if (disc.innerRadiusPx > 0) circle(x, y, disc.innerRadiusPx);
  floodfill(x, y, disc.outline);
}

void DrawMoonPhase() {
  const int x = CentreX();
  const int y = CentreY();
  const int age = MoonAge;
  setcolor(colour::kWhite);
  setfillstyle(fill_pattern::kSolid, colour::kWhite);
  for (const int outlineAge : kFullOutlineAges) {
    if (age == outlineAge) {
      ellipse(x, y, 0, 360, kMoonRadiusXPx, kMoonRadiusYPx);
      return;
    }
  }
  if (age >= kFirstFullAge && age <= kLastFullAge) {
    fillellipse(x, y, kMoonRadiusXPx, kMoonRadiusYPx);
    return;
  }
  MoonStrokes strokes;
  if (age >= 1 && age <= kLastWaxingAge) {
    strokes = WaxingStrokes(age);
  } else if (age > kLastFullAge && age <= kLastWaningAge) {
    // The waning Moon is the waxing one of the same distance from the next
    // new moon, mirrored: lit on the left.
    const MoonStrokes mirrored = WaxingStrokes(kLastMonthAge - age);
    strokes = {mirrored.left, mirrored.right, mirrored.terminator};
  } else {
    return;  // ages outside 0..28 have no drawing
  }
  DrawRightArcs(x, y, strokes.right);
  DrawLeftArcs(x, y, strokes.left);
  if (strokes.terminator) line(x, y + kMoonRadiusYPx, x, y - kMoonRadiusYPx);
}

void DrawCatalogueObject() {
  const int starColour = StarColour(CurrentRecord.ColourIndex);
  if (IsMoon(CurrentRecord)) {
    DrawMoonPhase();
  } else if (IsPlanet(CurrentRecord)) {
    // A colour index that carries no planet number draws nothing.
    const int number = PlanetNumberOf(CurrentRecord);
    if (number != 0) DrawPlanetSymbol(number);
  } else {
    DrawStarSymbol(StarSizeClass(CurrentRecord.Magnitude), CentreX(), CentreY(), starColour);
  }
}

}  // namespace bronquel
