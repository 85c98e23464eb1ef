// The drawing a sky view does: many small discs (circle + flood fill), the
// Moon's nested half-ellipses, and the clipping of shapes far off the surface.
#include <benchmark/benchmark.h>

#include <array>

#include "machine/framebuffer.h"
#include "screen/graphics.h"

namespace bronquel {
namespace {

constexpr int kDiscCount = 1600;  // about a full catalogue inside a wide window

// The star disc: outline and fill in one colour.
void DrawDisc(int x, int y, int radius, int colour) {
  setfillstyle(fill_pattern::kSolid, colour);
  setcolor(colour);
  circle(x, y, radius);
  floodfill(x, y, colour);
}

// The Moon at age 10 days: the lit right half, four left arcs and the
// terminator, as the symbol drawer strokes it.
void DrawMoonAgeTen(int x, int y) {
  setcolor(15);
  setfillstyle(fill_pattern::kSolid, 15);
  for (int r = 1; r <= 10; ++r) {
    ellipse(x, y, 0, 90, r, 8);
    ellipse(x, y, 270, 0, r, 8);
  }
  for (int r = 1; r <= 4; ++r) ellipse(x, y, 90, 270, r, 8);
  line(x, y + 8, x, y - 8);
}

void BM_DrawDiscsAndMoon(benchmark::State& state) {
  constexpr std::array<int, 6> kRadii = {2, 3, 4, 6, 7, 8};
  constexpr std::array<int, 6> kColours = {11, 15, 14, 12, 4, 1};
  for (auto _ : state) {
    setgraphmode(kEgaHighMode);
    unsigned seed = 12345;
    for (int i = 0; i < kDiscCount; ++i) {
      seed = seed * 1103515245u + 12345u;
      const int x = static_cast<int>((seed >> 8) % 660) - 10;  // some cross the edges
      const int y = static_cast<int>((seed >> 20) % 370) - 10;
      DrawDisc(x, y, kRadii[i % kRadii.size()], kColours[i % kColours.size()]);
    }
    DrawMoonAgeTen(320, 175);
    benchmark::DoNotOptimize(Framebuffer.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kDiscCount);
}
BENCHMARK(BM_DrawDiscsAndMoon)->Unit(benchmark::kMillisecond);

void BM_MoonPhase(benchmark::State& state) {
  setgraphmode(kEgaHighMode);
  for (auto _ : state) {
    DrawMoonAgeTen(320, 175);
    benchmark::DoNotOptimize(Framebuffer.pixels.data());
  }
}
BENCHMARK(BM_MoonPhase)->Unit(benchmark::kMicrosecond);

void BM_FloodFillWholeSurface(benchmark::State& state) {
  setgraphmode(kEgaHighMode);
  int colour = 1;
  for (auto _ : state) {
    setfillstyle(fill_pattern::kSolid, colour);
    floodfill(320, 175, 15);
    colour = colour % 14 + 1;
    benchmark::DoNotOptimize(Framebuffer.pixels.data());
  }
}
BENCHMARK(BM_FloodFillWholeSurface)->Unit(benchmark::kMicrosecond);

void BM_FarOffShapes(benchmark::State& state) {
  setgraphmode(kEgaHighMode);
  for (auto _ : state) {
    line(-1000000, 5, 1000000, 300);
    circle(320, 1000175, 1000000);
    ellipse(-2000000000, 175, 0, 360, 2000000320, 900000000);
    benchmark::DoNotOptimize(Framebuffer.pixels.data());
  }
}
BENCHMARK(BM_FarOffShapes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bronquel
