#include "screen/graphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "machine/fonts.h"
#include "machine/framebuffer.h"
#include "machine/video.h"
#include "test_support.h"

namespace bronquel {
namespace {

// The pixels of set that satisfy keep(dx, dy), offsets from (cx, cy) with y down.
template <typename Keep>
PixelSet Select(const PixelSet& set, int cx, int cy, Keep keep) {
  PixelSet kept;
  for (const auto& [x, y] : set) {
    if (keep(x - cx, y - cy)) kept.insert({x, y});
  }
  return kept;
}

PixelSet Union(PixelSet a, const PixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Video = VideoState{};
    setgraphmode(kEgaHighMode);
    graphresult();
  }
};

TEST_F(GraphicsTest, SetGraphModeStartsFromTheDefaults) {
  putpixel(5, 5, 3);
  setcolor(4);
  setfillstyle(fill_pattern::kSolid, 2);
  moveto(100, 100);
  outtext("old");

  setgraphmode(kEgaHighMode);
  EXPECT_EQ(Video.mode, DisplayMode::kGraphics);
  EXPECT_TRUE(LitPixels().empty());
  EXPECT_TRUE(Framebuffer.textLog.empty());
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  EXPECT_EQ(getcolor(), 15);
  bar(0, 0, 0, 0);  // the fill is solid white again
  EXPECT_EQ(getpixel(0, 0), 15);
  EXPECT_EQ(getmaxx(), 639);
  EXPECT_EQ(getmaxy(), 349);

  restorecrtmode();
  EXPECT_EQ(Video.mode, DisplayMode::kText);
}

TEST_F(GraphicsTest, InitGraphReportsMissingHardwareOnce) {
  restorecrtmode();
  Video.graphicsAvailable = false;
  int driver = kEgaDriver;
  int mode = kEgaHighMode;
  initgraph(driver, mode, "");
  EXPECT_EQ(Video.mode, DisplayMode::kText);
  EXPECT_EQ(driver, graphics_error::kNotDetected);
  const int result = graphresult();
  EXPECT_EQ(result, graphics_error::kNotDetected);
  EXPECT_EQ(grapherrormsg(result), "Graphics hardware not detected");
  EXPECT_EQ(graphresult(), graphics_error::kOk);  // reading it reset it
  setgraphmode(kEgaHighMode);
  EXPECT_EQ(Video.mode, DisplayMode::kText);
  EXPECT_EQ(graphresult(), graphics_error::kNotDetected);

  Video.graphicsAvailable = true;
  driver = kDetectDriver;
  initgraph(driver, mode, "");
  EXPECT_EQ(graphresult(), graphics_error::kOk);
  EXPECT_EQ(Video.mode, DisplayMode::kGraphics);
  EXPECT_EQ(driver, kEgaDriver);
  EXPECT_EQ(mode, kEgaHighMode);

  EXPECT_EQ(grapherrormsg(graphics_error::kOk), "No error");
  EXPECT_NE(grapherrormsg(-99).find("-99"), std::string::npos);
}

TEST_F(GraphicsTest, PixelsOffTheSurfaceReadBlackAndWriteNothing) {
  putpixel(639, 349, 12);
  putpixel(3, 4, 0x1E);  // only the four colour planes count
  EXPECT_EQ(getpixel(639, 349), 12);
  EXPECT_EQ(getpixel(3, 4), 14);
  for (const auto& [x, y] : {Pixel{-1, 0}, Pixel{640, 0}, Pixel{0, -1}, Pixel{0, 350},
                             Pixel{INT_MIN, INT_MAX}, Pixel{1000000, -1000000}}) {
    putpixel(x, y, 9);
    EXPECT_EQ(getpixel(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(LitPixels().size(), 2u);
}

TEST_F(GraphicsTest, LinesIncludeBothEnds) {
  struct Case {
    int x1, y1, x2, y2;
    PixelSet expected;
  };
  const Case cases[] = {
      {10, 10, 10, 10, {{10, 10}}},
      {3, 7, 0, 7, {{0, 7}, {1, 7}, {2, 7}, {3, 7}}},
      {5, 2, 5, 5, {{5, 2}, {5, 3}, {5, 4}, {5, 5}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {20, 8, 18, 2, {{20, 8}, {20, 7}, {19, 6}, {19, 5}, {19, 4}, {18, 3}, {18, 2}}},
  };
  for (const Case& c : cases) {
    setgraphmode(kEgaHighMode);
    setcolor(6);
    line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(LitPixels(6), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    EXPECT_EQ(LitPixels().size(), c.expected.size());
  }
}

// The pixels of a whole line stepped one by one, rounding halves away from the
// start, kept where they fall on the surface.
PixelSet SteppedLine(long long x1, long long y1, long long x2, long long y2) {
  PixelSet pixels;
  const long long dx = x2 - x1, dy = y2 - y1;
  const long long steps = std::max(std::llabs(dx), std::llabs(dy));
  for (long long i = 0; i <= steps; ++i) {
    const auto along = [&](long long from, long long delta) {
      if (steps == 0) return from;
      const long long offset = (2 * i * std::llabs(delta) + steps) / (2 * steps);
      return from + (delta < 0 ? -offset : offset);
    };
    const long long x = along(x1, dx), y = along(y1, dy);
    if (x >= 0 && x < kSurfaceWidth && y >= 0 && y < kSurfaceHeight) pixels.insert({x, y});
  }
  return pixels;
}

TEST_F(GraphicsTest, LinesAreClippedToTheSurface) {
  // Crossing the edges: the visible pixels are those of the whole line.
  const int crossing[][4] = {{-300, -100, 900, 500},
                             {700, -40, -60, 390},
                             {-5, 300, 30, -2000},
                             {639, 349, 2000, 1000},
                             {-1, 0, -1, 349}};
  for (const auto& c : crossing) {
    setgraphmode(kEgaHighMode);
    line(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(LitPixels(), SteppedLine(c[0], c[1], c[2], c[3]))
        << c[0] << "," << c[1] << " - " << c[2] << "," << c[3];
  }

  // Far-away ends: only the visible part is drawn.
  setgraphmode(kEgaHighMode);
  line(-100000, 5, 100000, 5);
  EXPECT_EQ(LitPixels(), Select(LitPixels(), 0, 5, [](int, int dy) { return dy == 0; }));
  EXPECT_EQ(LitPixels().size(), 640u);

  setgraphmode(kEgaHighMode);
  line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // the diagonal x == y
  const PixelSet diagonal = LitPixels();
  EXPECT_EQ(diagonal.size(), 350u);
  for (const auto& [x, y] : diagonal) EXPECT_EQ(x, y);

  setgraphmode(kEgaHighMode);
  line(-1000000, -5, 1000000, -5);
  line(700, 0, 700, 349);
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(GraphicsTest, CirclesSpanTwoRPlusOneAndAreSymmetric) {
  for (const int r : {0, 1, 2, 3, 5, 8, 17, 100}) {
    setgraphmode(kEgaHighMode);
    const int cx = 320, cy = 175;
    circle(cx, cy, r);
    const PixelSet outline = LitPixels();
    ASSERT_FALSE(outline.empty());
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const auto& [x, y] : outline) {
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
      const int dx = x - cx, dy = y - cy;
      // Mirrored in both axes and in the diagonal.
      EXPECT_TRUE(outline.count({cx - dx, cy + dy}) && outline.count({cx + dx, cy - dy}) &&
                  outline.count({cx + dy, cy + dx}))
          << "r=" << r << " offset " << dx << "," << dy;
      // Each pixel is the nearest one to the true circle along a row or column.
      EXPECT_LT(std::abs(std::hypot(dx, dy) - r), 0.5) << "r=" << r;
    }
    EXPECT_EQ(maxX - minX, 2 * r) << "r=" << r;
    EXPECT_EQ(maxY - minY, 2 * r) << "r=" << r;
    EXPECT_EQ(minX, cx - r);
    EXPECT_EQ(minY, cy - r);
  }
}

TEST_F(GraphicsTest, DiscFillStaysInsideItsOutline) {
  for (const int r : {2, 3, 4, 6, 7, 8, 25}) {
    setgraphmode(kEgaHighMode);
    const int cx = 100, cy = 90;
    putpixel(cx + r + 1, cy, 3);  // just outside: must stay
    setcolor(11);
    setfillstyle(fill_pattern::kSolid, 11);
    circle(cx, cy, r);
    const PixelSet outline = LitPixels(11);
    floodfill(cx, cy, 11);
    const PixelSet disc = LitPixels(11);
    EXPECT_EQ(getpixel(cx + r + 1, cy), 3) << "r=" << r;
    EXPECT_EQ(disc.size() + 1, LitPixels().size()) << "r=" << r;
    // Each row of the disc is one run between its outline pixels.
    for (int dy = -r; dy <= r; ++dy) {
      const PixelSet row = Select(disc, cx, cy, [&](int, int y) { return y == dy; });
      const PixelSet rim = Select(outline, cx, cy, [&](int, int y) { return y == dy; });
      ASSERT_FALSE(rim.empty());
      EXPECT_EQ(row.begin()->first, rim.begin()->first) << "r=" << r << " row " << dy;
      EXPECT_EQ(row.rbegin()->first, rim.rbegin()->first) << "r=" << r << " row " << dy;
      EXPECT_EQ(static_cast<int>(row.size()), row.rbegin()->first - row.begin()->first + 1);
    }
  }
}

TEST_F(GraphicsTest, EllipseArcsSplitTheOutlineByAngle) {
  const int cx = 200, cy = 100, rx = 10, ry = 8;
  const auto arc = [&](int start, int end) {
    setgraphmode(kEgaHighMode);
    ellipse(cx, cy, start, end, rx, ry);
    return LitPixels();
  };
  const PixelSet whole = arc(0, 360);
  const PixelSet upperRight = arc(0, 90);
  const PixelSet lowerRight = arc(270, 0);
  const PixelSet left = arc(90, 270);

  EXPECT_TRUE(whole.count({cx + rx, cy}) && whole.count({cx - rx, cy}));
  EXPECT_TRUE(whole.count({cx, cy - ry}) && whole.count({cx, cy + ry}));
  EXPECT_EQ(upperRight, Select(whole, cx, cy, [](int dx, int dy) { return dx >= 0 && dy <= 0; }));
  // 270..0 is the lower-right quadrant, with the points at 270 and at 0.
  EXPECT_EQ(lowerRight, Select(whole, cx, cy, [](int dx, int dy) { return dx >= 0 && dy >= 0; }));
  EXPECT_TRUE(lowerRight.count({cx, cy + ry}) && lowerRight.count({cx + rx, cy}));
  EXPECT_EQ(Union(upperRight, lowerRight),
            Select(whole, cx, cy, [](int dx, int) { return dx >= 0; }));
  EXPECT_EQ(left, Select(whole, cx, cy, [](int dx, int) { return dx <= 0; }));
  EXPECT_EQ(Union(left, Union(upperRight, lowerRight)), whole);
  EXPECT_EQ(arc(-90, 0), lowerRight);
  EXPECT_EQ(arc(0, 720), whole);

  // A circle is the ellipse with equal radii.
  setgraphmode(kEgaHighMode);
  circle(cx, cy, 9);
  const PixelSet round = LitPixels();
  setgraphmode(kEgaHighMode);
  ellipse(cx, cy, 0, 360, 9, 9);
  EXPECT_EQ(LitPixels(), round);
}

TEST_F(GraphicsTest, FillEllipseFillsInsideTheOutline) {
  const int cx = 50, cy = 40, rx = 10, ry = 8;
  ellipse(cx, cy, 0, 360, rx, ry);
  const PixelSet outline = LitPixels();

  setgraphmode(kEgaHighMode);
  setcolor(14);
  setfillstyle(fill_pattern::kSolid, 4);
  fillellipse(cx, cy, rx, ry);
  EXPECT_EQ(LitPixels(14), outline);
  const PixelSet inside = LitPixels(4);
  EXPECT_EQ(LitPixels().size(), outline.size() + inside.size());
  for (int dy = -ry; dy <= ry; ++dy) {
    const PixelSet row = Select(LitPixels(), cx, cy, [&](int, int y) { return y == dy; });
    const PixelSet rim = Select(outline, cx, cy, [&](int, int y) { return y == dy; });
    EXPECT_EQ(static_cast<int>(row.size()), rim.rbegin()->first - rim.begin()->first + 1)
        << "row " << dy;
  }
  EXPECT_TRUE(inside.count({cx, cy}));
}

TEST_F(GraphicsTest, FloodFillStopsAtTheBorderAndTheEdge) {
  // A frame of colour 4 around x 10..30, y 10..20, with other colours inside
  // and outside it.
  setcolor(4);
  line(10, 10, 30, 10);
  line(30, 10, 30, 20);
  line(30, 20, 10, 20);
  line(10, 20, 10, 10);
  putpixel(20, 15, 2);  // inside: not a border, so it is filled over
  putpixel(9, 15, 7);   // outside: stays
  setfillstyle(fill_pattern::kSolid, 9);
  floodfill(12, 12, 4);
  for (int y = 11; y <= 19; ++y) {
    for (int x = 11; x <= 29; ++x) ASSERT_EQ(getpixel(x, y), 9) << x << "," << y;
  }
  EXPECT_EQ(LitPixels(4).size(), 60u);
  EXPECT_EQ(getpixel(9, 15), 7);
  EXPECT_EQ(LitPixels().size(), 60u + 19 * 9 + 1);

  // A seed on the border or off the surface fills nothing.
  const PixelSet before = LitPixels();
  setfillstyle(fill_pattern::kSolid, 13);
  floodfill(10, 15, 4);
  floodfill(-1, 0, 4);
  floodfill(640, 100, 4);
  EXPECT_EQ(LitPixels(), before);
  EXPECT_TRUE(LitPixels(13).empty());

  // A region open to the edge is bounded by the edge: the square reaching past
  // the left and top edges.
  setgraphmode(kEgaHighMode);
  setcolor(5);
  line(-10, 40, 50, 40);
  line(50, 40, 50, -10);
  setfillstyle(fill_pattern::kSolid, 6);
  floodfill(0, 0, 5);
  EXPECT_EQ(LitPixels(6).size(), 50u * 40);
  EXPECT_EQ(LitPixels().size(), 50u * 40 + 51 + 40);

  // The whole surface, with no recursion to run out of.
  setgraphmode(kEgaHighMode);
  setfillstyle(fill_pattern::kSolid, 1);
  floodfill(320, 175, 15);
  EXPECT_EQ(LitPixels(1).size(), static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight);
}

TEST_F(GraphicsTest, BarFillsCornersInAnyOrder) {
  setfillstyle(fill_pattern::kSolid, 10);
  bar(30, 20, 10, 5);
  const PixelSet filled = LitPixels(10);
  EXPECT_EQ(filled.size(), 21u * 16);
  EXPECT_EQ(*filled.begin(), Pixel(10, 5));
  EXPECT_EQ(*filled.rbegin(), Pixel(30, 20));
  EXPECT_EQ(LitPixels().size(), filled.size());

  // Clipped at the edges, and pattern 0 blanks in black.
  bar(-1000000, 345, 5, 1000000);
  EXPECT_EQ(LitPixels(10).size(), 21u * 16 + 6 * 5);
  setfillstyle(fill_pattern::kEmpty, 10);
  bar(0, 0, getmaxx(), 10);
  EXPECT_EQ(LitPixels(10).size(), 21u * 10 + 6 * 5);

  // An unknown pattern is refused and keeps the fill.
  setfillstyle(fill_pattern::kSolid, 10);
  setfillstyle(99, 3);
  EXPECT_EQ(graphresult(), graphics_error::kError);
  bar(600, 300, 600, 300);
  EXPECT_EQ(getpixel(600, 300), 10);
}

TEST_F(GraphicsTest, OutTextDrawsCodePageGlyphsAndLogsTheText) {
  const std::string degrees =
      "\xF8"
      "A";
  const Glyph8x8& degreeGlyph = Fonts.graphics[0xF8];
  const Glyph8x8& letterGlyph = Fonts.graphics['A'];
  ASSERT_NE(degreeGlyph, Glyph8x8{});
  setcolor(6);
  moveto(100, 50);
  outtext(degrees);
  EXPECT_EQ(getx(), 116);
  EXPECT_EQ(gety(), 50);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int bit = 0x80 >> column;
      EXPECT_EQ(getpixel(100 + column, 50 + row), (degreeGlyph[row] & bit) ? 6 : 0);
      EXPECT_EQ(getpixel(108 + column, 50 + row), (letterGlyph[row] & bit) ? 6 : 0);
    }
  }
  EXPECT_EQ(LitPixels().size(), LitPixels(6).size());

  // Clipped at the left and bottom edges: the part of the glyph on the surface.
  setgraphmode(kEgaHighMode);
  moveto(-4, 346);
  outtext(degrees);
  EXPECT_EQ(getx(), 12);
  for (int row = 0; row < 4; ++row) {
    for (int column = 4; column < 8; ++column) {
      const bool set = (degreeGlyph[row] & (0x80 >> column)) != 0;
      EXPECT_EQ(getpixel(column - 4, 346 + row), set ? 15 : 0);
    }
  }
  moveto(INT_MAX - 4, -1000000);
  outtext("far away");
  ASSERT_EQ(Framebuffer.textLog.size(), 2u);
  EXPECT_EQ(Framebuffer.textLog[0], degrees);
  EXPECT_EQ(Framebuffer.textLog[1], "far away");
  EXPECT_EQ(textheight("X"), 8);
  EXPECT_EQ(textwidth(degrees), 16);
}

TEST_F(GraphicsTest, FarOffShapesAreClippedQuickly) {
  // The top of a circle a million pixels in radius runs along row 175.
  circle(320, 1000175, 1000000);
  EXPECT_EQ(LitPixels(), Select(LitPixels(), 0, 175, [](int, int dy) { return dy == 0; }));
  EXPECT_EQ(LitPixels().size(), 640u);

  // Huge radii and far centres: nothing fatal, nothing wrapped onto the surface.
  setgraphmode(kEgaHighMode);
  circle(320, 175, INT_MAX);
  circle(INT_MIN, INT_MIN, 1000);
  ellipse(INT_MAX, 175, 0, 360, 100, 100);
  fillellipse(-1000000, 175, 5, 5);
  EXPECT_TRUE(LitPixels().empty());

  // A disc cut by the edge shows the clipped outline; a fill seeded off the
  // surface does nothing.
  setfillstyle(fill_pattern::kSolid, 12);
  setcolor(12);
  circle(-3, 100, 8);
  floodfill(-3, 100, 12);
  const PixelSet cut = LitPixels();
  EXPECT_FALSE(cut.empty());
  for (const auto& [x, y] : cut) EXPECT_LT(std::abs(std::hypot(x + 3, y - 100) - 8), 0.5);
}

TEST_F(GraphicsTest, EachDrawingTellsTheWindowOnce) {
  const auto changes = [](auto draw) {
    const std::uint32_t before = Video.changeCount;
    draw();
    return Video.changeCount - before;
  };
  EXPECT_EQ(changes([] { circle(100, 100, 20); }), 1u);
  EXPECT_EQ(changes([] { floodfill(100, 100, 15); }), 1u);
  EXPECT_EQ(changes([] { outtext("Sirius"); }), 1u);
  EXPECT_EQ(changes([] { circle(100, 100, 20); }), 0u);  // nothing changed
  EXPECT_EQ(changes([] { line(-50, -50, -10, -10); }), 0u);
}

}  // namespace
}  // namespace bronquel
