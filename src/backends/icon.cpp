/*
 * Draws the program's icon from one table of circles and stars, either as pixels of a chosen size
 * or as SVG text. Both outputs lay the shapes in table order over a sky-blue tile with rounded
 * corners, so a change to the table reaches both. The pixel path tests sample points against the
 * tile and the shapes and averages them, while the SVG path writes the same geometry as elements
 * and leaves the smoothing to the viewer. No state is kept between calls.
 */
#include "backends/icon.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "machine/units.h"

namespace bronquel {

namespace {

// The shapes live in a square of kIconUnits; the tile leaves a margin.
constexpr double kIconUnits = 256;
constexpr double kTileInset = 8;
constexpr double kTileCornerRadius = 44;
constexpr int kSamplesPerSide = 8;  // 64 samples per pixel
constexpr int kStarPoints = 5;

// Colours are 0xRRGGBB without alpha; SamplePixel adds the alpha from the coverage.
constexpr std::uint32_t kSkyBlue = 0x0000AA;  // EGA blue
constexpr std::uint32_t kGrass = 0x00AA00;    // EGA green
constexpr std::uint32_t kMoonYellow = 0xFFFF55;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLightCyan = 0x55FFFF;

// For a circle innerRadius is not read.
struct Shape {
  enum class Kind { kCircle, kStar };
  Kind kind;
  double x, y;         // centre
  double radius;       // of the circle, or of the star's points
  double innerRadius;  // of the star's notches
  std::uint32_t colour;
};

// Painted in order, each over the ones before, all inside the tile. The
// crescent is a yellow disc partly covered by a disc of sky.
constexpr std::array<Shape, 8> kShapes = {{
    {Shape::Kind::kCircle, 128, 900, 730, 0, kGrass},
    {Shape::Kind::kCircle, 78, 84, 42, 0, kMoonYellow},
    {Shape::Kind::kCircle, 101, 70, 36, 0, kSkyBlue},
    {Shape::Kind::kStar, 180, 72, 34, 13.5, kWhite},
    {Shape::Kind::kStar, 212, 140, 16, 6.4, kLightCyan},
    {Shape::Kind::kStar, 132, 126, 12, 4.8, kWhite},
    {Shape::Kind::kStar, 214, 38, 10, 4, kWhite},
    {Shape::Kind::kStar, 42, 158, 9, 3.6, kMoonYellow},
}};

struct Point {
  double x, y;
};

// Points and notches alternate every 36 degrees, starting straight up because y grows downwards.
// The star at (180, 72) with radius 34 has its first corner at (180, 38).
std::array<Point, 2 * kStarPoints> StarCorners(const Shape& star) {
  std::array<Point, 2 * kStarPoints> corners{};
  for (int i = 0; i < 2 * kStarPoints; ++i) {
    const double angle = -kPi / 2 + i * kPi / kStarPoints;
    const double radius = i % 2 == 0 ? star.radius : star.innerRadius;
    corners[i] = {star.x + radius * std::cos(angle), star.y + radius * std::sin(angle)};
  }
  return corners;
}

// Corner centres lie at 52 and 204. Only the distance beyond them counts, so dx or dy is 0 along
// the straight sides. The point (10, 10) gives 42 and 42, and 3528 exceeds 44 squared (1936), so
// it is outside.
bool InsideTile(double x, double y) {
  const double low = kTileInset + kTileCornerRadius;
  const double high = kIconUnits - kTileInset - kTileCornerRadius;
  if (x < kTileInset || x > kIconUnits - kTileInset) return false;
  if (y < kTileInset || y > kIconUnits - kTileInset) return false;
  const double dx = x < low ? low - x : (x > high ? x - high : 0);
  const double dy = y < low ? low - y : (y > high ? y - high : 0);
  return dx * dx + dy * dy <= kTileCornerRadius * kTileCornerRadius;
}

// Even-odd rule over the star's outline.
bool InsideStar(const Shape& star, double x, double y) {
  const auto corners = StarCorners(star);
  bool inside = false;
  // j trails i by one and starts at the last corner, so the closing edge is tested too.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point a = corners[i], b = corners[j];
    // The first test holds only when the edge's ends lie on different sides of y, so b.y - a.y is
    // never zero in the division. Each edge crossed to the right of the point flips the result.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

bool Inside(const Shape& shape, double x, double y) {
  if (shape.kind == Shape::Kind::kStar) return InsideStar(shape, x, y);
  const double dx = x - shape.x, dy = y - shape.y;
  return dx * dx + dy * dy <= shape.radius * shape.radius;
}

// The last shape that holds the point wins, which matches the painting order of the SVG.
std::uint32_t ColourAt(double x, double y) {
  std::uint32_t colour = kSkyBlue;
  for (const Shape& shape : kShapes) {
    if (Inside(shape, x, y)) colour = shape.colour;
  }
  return colour;
}

// Returns 0xAARRGGBB with the colour not multiplied by alpha. The average is taken over the
// samples inside the tile only, so edge pixels fade without darkening. With 32 of 64 samples
// covered, alpha is (8160 + 32) / 64 = 128.
std::uint32_t SamplePixel(int column, int row, int size) {
  const double unitsPerPixel = kIconUnits / size;
  int covered = 0;
  int red = 0, green = 0, blue = 0;
  for (int sy = 0; sy < kSamplesPerSide; ++sy) {
    for (int sx = 0; sx < kSamplesPerSide; ++sx) {
      // The half step puts each sample in the middle of its cell, so the grid is symmetric within
      // the pixel.
      const double x = (column + (sx + 0.5) / kSamplesPerSide) * unitsPerPixel;
      const double y = (row + (sy + 0.5) / kSamplesPerSide) * unitsPerPixel;
      if (!InsideTile(x, y)) continue;
      const std::uint32_t colour = ColourAt(x, y);
      ++covered;
      red += static_cast<int>((colour >> 16) & 0xFF);
      green += static_cast<int>((colour >> 8) & 0xFF);
      blue += static_cast<int>(colour & 0xFF);
    }
  }
  // Fully transparent, and it keeps the averages from dividing by zero.
  if (covered == 0) return 0;
  const int samples = kSamplesPerSide * kSamplesPerSide;
  const auto average = [covered](int sum) { return static_cast<std::uint32_t>(sum / covered); };
  const auto alpha = static_cast<std::uint32_t>((covered * 255 + samples / 2) / samples);
  return alpha << 24 | average(red) << 16 | average(green) << 8 | average(blue);
}

std::string HexColour(std::uint32_t colour) {
  // Exactly fits '#', six digits and the closing null, so the colour must carry no alpha bits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour));
  return text;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string SvgShape(const Shape& shape) {
  if (shape.kind == Shape::Kind::kCircle) {
    return "    <circle cx=\"" + Number(shape.x) + "\" cy=\"" + Number(shape.y) + "\" r=\"" +
           Number(shape.radius) + "\" fill=\"" + HexColour(shape.colour) + "\"/>\n";
  }
  // The corners come from the function the pixel test uses. The outline does not cross itself, so
  // SVG's default fill rule gives the same area as even-odd.
  std::string points;
  for (const Point& corner : StarCorners(shape)) {
    if (!points.empty()) points += ' ';
    points += Number(corner.x) + "," + Number(corner.y);
  }
  return "    <polygon points=\"" + points + "\" fill=\"" + HexColour(shape.colour) + "\"/>\n";
}

}  // namespace

// Pixels are stored row by row from the top left. The cast comes before the multiplication so that
// it is done in size_t.
std::vector<std::uint32_t> DrawIcon(int size) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      pixels[static_cast<std::size_t>(row) * size + column] = SamplePixel(column, row, size);
    }
  }
  return pixels;
}

// The tile rectangle serves twice, as the clip path and as the sky. The clip is needed because the
// grass circle, with its top at y = 170, reaches far past the tile's sides and bottom.
std::string IconSvg() {
  const std::string side = Number(kIconUnits - 2 * kTileInset);
  const std::string tile = "x=\"" + Number(kTileInset) + "\" y=\"" + Number(kTileInset) +
                           "\" width=\"" + side + "\" height=\"" + side + "\" rx=\"" +
                           Number(kTileCornerRadius) + "\"";
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 256 256\">\n"
      "  <defs>\n"
      "    <clipPath id=\"tile\"><rect " +
      tile +
      "/></clipPath>\n"
      "  </defs>\n"
      "  <g clip-path=\"url(#tile)\">\n"
      "    <rect " +
      tile + " fill=\"" + HexColour(kSkyBlue) + "\"/>\n";
  for (const Shape& shape : kShapes) svg += SvgShape(shape);
  return svg + "  </g>\n</svg>\n";
}

}  // namespace bronquel
