#include "screen/graphics.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "machine/fonts.h"
#include "machine/framebuffer.h"
#include "machine/units.h"
#include "machine/video.h"
#include "screen/platform_state.h"

namespace bronquel {
namespace {

// Radii and spans of int coordinates need up to 2^126 in the ellipse and line
// arithmetic; GCC's 128-bit integers hold that exactly.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Uint128;

constexpr std::int64_t kMaxX = kSurfaceWidth - 1;
constexpr std::int64_t kMaxY = kSurfaceHeight - 1;
constexpr int kColourMask = 0x0F;  // four colour planes
constexpr int kGlyphSizePx = 8;

GraphicsState& State = Platform.graphics;

// Set by Plot when a pixel really changes; the public operations report it to
// the window once, on their way out.
bool pixelsChanged = false;

struct DrawingOperation {
  DrawingOperation() = default;
  DrawingOperation(const DrawingOperation&) = delete;
  DrawingOperation& operator=(const DrawingOperation&) = delete;
  ~DrawingOperation() {
    if (pixelsChanged) MarkVideoChanged();
    pixelsChanged = false;
  }
};

bool OnSurface(std::int64_t x, std::int64_t y) {
  return x >= 0 && x <= kMaxX && y >= 0 && y <= kMaxY;
}

// Sets one pixel if it lies on the surface.
void Plot(std::int64_t x, std::int64_t y, std::uint8_t colour) {
  if (!OnSurface(x, y)) return;
  std::uint8_t& pixel = Framebuffer.pixels[y * kSurfaceWidth + x];
  if (pixel != colour) {
    pixel = colour;
    pixelsChanged = true;
  }
}

// Sets pixels x1..x2 (x1 <= x2, already on the surface) of row y.
void PlotRun(std::int64_t x1, std::int64_t x2, std::int64_t y, std::uint8_t colour) {
  for (std::int64_t x = x1; x <= x2; ++x) Plot(x, y, colour);
}

std::uint8_t FillColour() {
  return State.fillPattern == fill_pattern::kEmpty ? 0
                                                   : static_cast<std::uint8_t>(State.fillColour);
}

std::uint8_t DrawColour() {
  return static_cast<std::uint8_t>(State.drawColour);
}

// Floor and ceiling of n / d for d > 0.
Int128 FloorDiv(Int128 n, Int128 d) {
  const Int128 q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}
Int128 CeilDiv(Int128 n, Int128 d) {
  const Int128 q = n / d;
  return (n % d != 0 && n > 0) ? q + 1 : q;
}

// Returns floor(sqrt(n)) for n < 2^127.
std::uint64_t IntegerSqrt(Uint128 n) {
  std::uint64_t r = n < (Uint128{1} << 52)
                        ? static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)))
                        : static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
  while (Uint128{r} * r > n) --r;
  while (Uint128{r + 1} * (r + 1) <= n) ++r;
  return r;
}

// Bresenham line from (x1, y1) to (x2, y2), both ends included: along the
// longer axis every step, the other coordinate rounded with halves away from
// the start. The steps are worked out only over the range where the pixel is on
// the surface, and the stepping starts there with its exact error term, so the
// visible pixels are the same as stepping the whole line.
void RasteriseLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                   std::uint8_t colour) {
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);  // steps
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  if (major == 0) {
    Plot(x1, y1, colour);
    return;
  }
  const std::int64_t m0 = xMajor ? x1 : y1;
  const std::int64_t n0 = xMajor ? y1 : x1;
  const std::int64_t mStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t nDelta = xMajor ? dy : dx;
  const std::int64_t nStep = nDelta > 0 ? 1 : (nDelta < 0 ? -1 : 0);
  const std::int64_t mMax = xMajor ? kMaxX : kMaxY;
  const std::int64_t nMax = xMajor ? kMaxY : kMaxX;

  // Step i puts the major coordinate at m0 + mStep*i: keep it on the surface.
  std::int64_t iLo = 0, iHi = major;
  if (mStep > 0) {
    iLo = std::max(iLo, -m0);
    iHi = std::min(iHi, mMax - m0);
  } else {
    iLo = std::max(iLo, m0 - mMax);
    iHi = std::min(iHi, m0);
  }
  // The minor coordinate is n0 + nStep*o(i), o(i) = floor((2*i*minor + major) /
  // (2*major)); find the offsets o that keep it on the surface, then the steps.
  std::int64_t oLo = 0, oHi = 0;
  if (nStep > 0) {
    oLo = -n0;
    oHi = nMax - n0;
  } else if (nStep < 0) {
    oLo = n0 - nMax;
    oHi = n0;
  } else if (n0 < 0 || n0 > nMax) {
    return;
  }
  oLo = std::max<std::int64_t>(oLo, 0);
  oHi = std::min(oHi, minor);
  if (oLo > oHi) return;
  const Int128 twoMajor = Int128{2} * major;
  if (minor > 0) {
    const Int128 twoMinor = Int128{2} * minor;
    // o(i) >= oLo  <=>  i >= ceil((2*major*oLo - major) / (2*minor))
    // o(i) <= oHi  <=>  i <  (2*major*(oHi+1) - major) / (2*minor)
    // With oLo and oHi at most minor, both quotients are at most major + 1.
    iLo = std::max(iLo, static_cast<std::int64_t>(CeilDiv(twoMajor * oLo - major, twoMinor)));
    iHi = std::min(iHi, static_cast<std::int64_t>(CeilDiv(twoMajor * oHi + major, twoMinor) - 1));
  }
  if (iLo > iHi) return;

  const Int128 start = Int128{2} * iLo * minor + major;
  std::int64_t offset = static_cast<std::int64_t>(FloorDiv(start, twoMajor));
  std::int64_t error = static_cast<std::int64_t>(start - twoMajor * offset);  // 0..2*major-1
  for (std::int64_t i = iLo; i <= iHi; ++i) {
    const std::int64_t m = m0 + mStep * i;
    const std::int64_t n = n0 + nStep * offset;
    if (xMajor) {
      Plot(m, n, colour);
    } else {
      Plot(n, m, colour);
    }
    error += 2 * minor;
    if (error >= 2 * major) {
      error -= 2 * major;
      ++offset;
    }
  }
}

// The angular range of an arc in degrees: start in [0, 360), end in
// [start, start + 360), or the whole outline.
struct ArcRange {
  bool whole = true;
  double startDeg = 0;
  double endDeg = 360;
};

ArcRange MakeArcRange(int start, int end) {
  const std::int64_t span = static_cast<std::int64_t>(end) - start;
  if (span >= 360) return ArcRange{};
  const std::int64_t from = ((start % 360) + 360) % 360;
  const std::int64_t length = ((span % 360) + 360) % 360;
  return ArcRange{false, static_cast<double>(from), static_cast<double>(from + length)};
}

// Returns the angle of the offset (dx, dyUp) from the centre, in degrees
// [0, 360), counter-clockwise from +x; exact on the axes and diagonals.
double OffsetAngleDeg(std::int64_t dx, std::int64_t dyUp) {
  if (dyUp == 0) return dx >= 0 ? 0 : 180;
  if (dx == 0) return dyUp > 0 ? 90 : 270;
  if (std::llabs(dx) == std::llabs(dyUp)) {
    if (dx > 0) return dyUp > 0 ? 45 : 315;
    return dyUp > 0 ? 135 : 225;
  }
  const double angle =
      std::atan2(static_cast<double>(dyUp), static_cast<double>(dx)) * kDegreesPerRadian;
  return angle < 0 ? angle + 360 : angle;
}

bool InArc(const ArcRange& arc, std::int64_t dx, std::int64_t dyUp) {
  if (arc.whole) return true;
  const double angle = OffsetAngleDeg(dx, dyUp);
  return (angle >= arc.startDeg && angle <= arc.endDeg) ||
         (angle + 360 >= arc.startDeg && angle + 360 <= arc.endDeg);
}

// The digital ellipse with radii a (horizontal) and b (vertical) is the set of
// offsets (x, y) with |y| <= Y(|x|) or |x| <= X(|y|), where Y rounds the curve's
// height in a column and X its width in a row, as the midpoint rasteriser
// does: Y(x) is the largest y whose midpoint (x, y - 1/2) lies strictly inside
// the ellipse, X(y) the largest x whose midpoint (x - 1/2, y) does. Its outline
// is every pixel of the set with a 4-neighbour outside it: an 8-connected
// closed curve that a 4-connected fill cannot cross, and for a circle exactly
// the midpoint circle. Row by row the set is |x| <= HalfWidth(|y|).
class DigitalEllipse {
 public:
  DigitalEllipse(std::int64_t a, std::int64_t b) : a_(a), b_(b) {}

  // Returns the half-width of row |y| = y (0 <= y), or -1 past the top.
  std::int64_t HalfWidth(std::int64_t y) const {
    if (y > b_) return -1;
    if (y == 0) return a_;
    return std::max(RowRounding(y), ColumnReach(y));
  }

 private:
  // X(y): largest x with b^2 (2x - 1)^2 < 4 a^2 (b^2 - y^2); 0 when none.
  std::int64_t RowRounding(std::int64_t y) const {
    const Uint128 n = Uint128{4} * Uint128(a_) * Uint128(a_) *
                      (Uint128(b_) * Uint128(b_) - Uint128(y) * Uint128(y));
    if (n == 0) return 0;
    const std::uint64_t k = IntegerSqrt(n - 1) / static_cast<std::uint64_t>(b_);
    return static_cast<std::int64_t>((k + 1) / 2);
  }

  // The largest x with Y(x) >= y, for 1 <= y <= b: the largest x with
  // 4 b^2 x^2 < a^2 (4 b^2 - (2y - 1)^2).
  std::int64_t ColumnReach(std::int64_t y) const {
    if (a_ == 0) return 0;
    const Uint128 twoYMinusOne = Uint128(2 * y - 1);
    const Uint128 n = Uint128(a_) * Uint128(a_) *
                      (Uint128{4} * Uint128(b_) * Uint128(b_) - twoYMinusOne * twoYMinusOne);
    const std::uint64_t k = IntegerSqrt(n - 1) / (2 * static_cast<std::uint64_t>(b_));
    return static_cast<std::int64_t>(k);
  }

  std::int64_t a_;
  std::int64_t b_;
};

// Draws the outline of the ellipse around (cx, cy) with radii a, b within the
// arc, in outline colour, and when fill is set its inside in fillColour first.
// Only rows and columns on the surface are worked out.
void RasteriseEllipse(std::int64_t cx, std::int64_t cy, std::int64_t a, std::int64_t b,
                      const ArcRange& arc, std::uint8_t outline, bool fill,
                      std::uint8_t fillColour) {
  if (a < 0 || b < 0) return;
  if (cx + a < 0 || cx - a > kMaxX) return;
  const std::int64_t rowLo = std::max<std::int64_t>(0, cy - b);
  const std::int64_t rowHi = std::min<std::int64_t>(kMaxY, cy + b);
  if (rowLo > rowHi) return;

  // Half-widths of the |y| the visible rows and their neighbours need, each
  // worked out once.
  const std::int64_t yFar = std::max(std::llabs(rowLo - cy), std::llabs(rowHi - cy));
  const std::int64_t yNear =
      (cy >= rowLo && cy <= rowHi) ? 0 : std::min(std::llabs(rowLo - cy), std::llabs(rowHi - cy));
  const std::int64_t yFirst = std::max<std::int64_t>(0, yNear - 1);
  std::array<std::int64_t, kSurfaceHeight + 3> widths{};
  const DigitalEllipse shape(a, b);
  for (std::int64_t y = yFirst; y <= yFar + 1; ++y) widths[y - yFirst] = shape.HalfWidth(y);
  const auto width = [&](std::int64_t y) { return widths[y - yFirst]; };

  for (std::int64_t row = rowLo; row <= rowHi; ++row) {
    const std::int64_t y = std::llabs(row - cy);
    const std::int64_t outer = width(y);
    const std::int64_t inner = std::min(width(y == 0 ? 1 : y - 1), width(y + 1));
    // Offsets |x| in [edge, outer] have a neighbour row that is narrower: outline.
    const std::int64_t edge = std::min(std::max<std::int64_t>(inner + 1, 0), outer);
    if (fill && edge > 0) {
      const std::int64_t left = std::max<std::int64_t>(0, cx - (edge - 1));
      const std::int64_t right = std::min<std::int64_t>(kMaxX, cx + (edge - 1));
      if (left <= right) PlotRun(left, right, row, fillColour);
    }
    const std::int64_t dyUp = cy - row;
    // Right side, offsets t on the surface: 0 <= cx + t <= kMaxX.
    for (std::int64_t t = std::max(edge, -cx), last = std::min(outer, kMaxX - cx); t <= last; ++t) {
      if (InArc(arc, t, dyUp)) Plot(cx + t, row, outline);
    }
    // Left side, without offset 0 again: 0 <= cx - t <= kMaxX.
    for (std::int64_t t = std::max({edge, cx - kMaxX, std::int64_t{1}}), last = std::min(outer, cx);
         t <= last; ++t) {
      if (InArc(arc, -t, dyUp)) Plot(cx - t, row, outline);
    }
  }
}

// Scratch of floodfill, kept for the whole run so a fill allocates nothing
// once it has run: a visit stamp per pixel (a pixel is visited when its stamp
// equals the current generation) and the stack of seeds still to scan.
struct FillSeed {
  std::int16_t x;
  std::int16_t y;
};

struct FloodScratch {
  std::array<std::uint16_t, kSurfaceWidth * kSurfaceHeight> stamps{};
  std::uint16_t generation = 0;
  std::vector<FillSeed> seeds;
};

FloodScratch& Scratch() {
  static FloodScratch scratch;
  if (scratch.seeds.capacity() == 0) scratch.seeds.reserve(kSurfaceWidth * kSurfaceHeight / 4);
  return scratch;
}

}  // namespace

void initgraph(int& driver, int& mode, std::string_view /*path*/) {
  if (!Video.graphicsAvailable) {
    driver = graphics_error::kNotDetected;
    State.result = graphics_error::kNotDetected;
    return;
  }
  if (driver == kDetectDriver) {
    driver = kEgaDriver;
    mode = kEgaHighMode;
  }
  setgraphmode(mode);
  State.result = graphics_error::kOk;
}

int graphresult() {
  const int result = State.result;
  State.result = graphics_error::kOk;
  return result;
}

std::string grapherrormsg(int code) {
  switch (code) {
    case graphics_error::kOk:
      return "No error";
    case graphics_error::kNoInitGraph:
      return "Graphics not initialized (use initgraph)";
    case graphics_error::kNotDetected:
      return "Graphics hardware not detected";
    case graphics_error::kInvalidMode:
      return "Invalid graphics mode for selected driver";
    case graphics_error::kError:
      return "Graphics error";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

void setgraphmode(int /*mode*/) {
  if (!Video.graphicsAvailable) {
    State.result = graphics_error::kNotDetected;
    return;
  }
  EnterGraphicsMode();
  ClearFramebuffer();
  const int result = State.result;
  State = GraphicsState{};
  State.result = result;
}

void restorecrtmode() {
  EnterTextMode();
}

void setcolor(int colour) {
  State.drawColour = colour & kColourMask;
}

int getcolor() {
  return State.drawColour;
}

void setfillstyle(int pattern, int colour) {
  if (pattern < fill_pattern::kEmpty || pattern > fill_pattern::kLast) {
    State.result = graphics_error::kError;
    return;
  }
  State.fillPattern = pattern;
  State.fillColour = colour & kColourMask;
}

void putpixel(int x, int y, int colour) {
  const DrawingOperation operation;
  Plot(x, y, static_cast<std::uint8_t>(colour & kColourMask));
}

int getpixel(int x, int y) {
  if (!OnSurface(x, y)) return 0;
  return Framebuffer.pixels[y * kSurfaceWidth + x];
}

void line(int x1, int y1, int x2, int y2) {
  const DrawingOperation operation;
  RasteriseLine(x1, y1, x2, y2, DrawColour());
}

void circle(int x, int y, int radius) {
  const DrawingOperation operation;
  RasteriseEllipse(x, y, radius, radius, ArcRange{}, DrawColour(), false, 0);
}

void ellipse(int x, int y, int start, int end, int rx, int ry) {
  const DrawingOperation operation;
  RasteriseEllipse(x, y, rx, ry, MakeArcRange(start, end), DrawColour(), false, 0);
}

void fillellipse(int x, int y, int rx, int ry) {
  const DrawingOperation operation;
  RasteriseEllipse(x, y, rx, ry, ArcRange{}, DrawColour(), true, FillColour());
}

void floodfill(int x, int y, int border) {
  if (!OnSurface(x, y)) return;
  const std::uint8_t borderColour = static_cast<std::uint8_t>(border & kColourMask);
  auto& pixels = Framebuffer.pixels;
  if (pixels[y * kSurfaceWidth + x] == borderColour) return;

  const DrawingOperation operation;
  const std::uint8_t colour = FillColour();
  FloodScratch& scratch = Scratch();
  if (++scratch.generation == 0) {  // the stamps wrapped: forget every old visit
    scratch.stamps.fill(0);
    scratch.generation = 1;
  }
  const std::uint16_t generation = scratch.generation;
  const auto open = [&](int px, int py) {
    const int index = py * kSurfaceWidth + px;
    return scratch.stamps[index] != generation && pixels[index] != borderColour;
  };

  // Scanline fill: take a seed, fill its whole run in the row, and push one
  // seed for each open run of the rows above and below that touches it.
  auto& seeds = scratch.seeds;
  seeds.clear();
  seeds.push_back(FillSeed{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  while (!seeds.empty()) {
    const FillSeed seed = seeds.back();
    seeds.pop_back();
    const int row = seed.y;
    if (!open(seed.x, row)) continue;
    int left = seed.x;
    while (left > 0 && open(left - 1, row)) --left;
    int right = seed.x;
    while (right < kMaxX && open(right + 1, row)) ++right;
    for (int px = left; px <= right; ++px) {
      scratch.stamps[row * kSurfaceWidth + px] = generation;
      Plot(px, row, colour);
    }
    for (const int next : {row - 1, row + 1}) {
      if (next < 0 || next > kMaxY) continue;
      for (int px = left; px <= right; ++px) {
        if (!open(px, next)) continue;
        seeds.push_back(FillSeed{static_cast<std::int16_t>(px), static_cast<std::int16_t>(next)});
        while (px < right && open(px + 1, next)) ++px;
      }
    }
  }
}

void bar(int x1, int y1, int x2, int y2) {
  const DrawingOperation operation;
  const std::int64_t left = std::max<std::int64_t>(0, std::min(x1, x2));
  const std::int64_t right = std::min<std::int64_t>(kMaxX, std::max(x1, x2));
  const std::int64_t top = std::max<std::int64_t>(0, std::min(y1, y2));
  const std::int64_t bottom = std::min<std::int64_t>(kMaxY, std::max(y1, y2));
  const std::uint8_t colour = FillColour();
  for (std::int64_t row = top; row <= bottom; ++row) {
    if (left <= right) PlotRun(left, right, row, colour);
  }
}

void moveto(int x, int y) {
  State.x = x;
  State.y = y;
}

int getx() {
  return State.x;
}

int gety() {
  return State.y;
}

void outtext(std::string_view text) {
  const DrawingOperation operation;
  const std::uint8_t colour = DrawColour();
  const std::int64_t top = State.y;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::int64_t left = State.x + static_cast<std::int64_t>(i) * kGlyphSizePx;
    if (left > kMaxX) break;  // every later character lies further right
    if (left + kGlyphSizePx <= 0) continue;
    const Glyph8x8& glyph = Fonts.graphics[static_cast<std::uint8_t>(text[i])];
    for (int row = 0; row < kGlyphSizePx; ++row) {
      for (int column = 0; column < kGlyphSizePx; ++column) {
        if (glyph[row] & (0x80 >> column)) Plot(left + column, top + row, colour);
      }
    }
  }
  const std::int64_t advanced = State.x + static_cast<std::int64_t>(text.size()) * kGlyphSizePx;
  State.x = static_cast<int>(std::clamp<std::int64_t>(advanced, INT_MIN, INT_MAX));
  Framebuffer.textLog.emplace_back(text);
}

int textheight(std::string_view /*text*/) {
  return kGlyphSizePx;
}

int textwidth(std::string_view text) {
  const std::int64_t width = static_cast<std::int64_t>(text.size()) * kGlyphSizePx;
  return static_cast<int>(std::min<std::int64_t>(width, INT_MAX));
}

int getmaxx() {
  return static_cast<int>(kMaxX);
}

int getmaxy() {
  return static_cast<int>(kMaxY);
}

}  // namespace bronquel
