// One whole sky view over the shipped data/STARS.DAT, as "View the sky" runs
// it: the planets and the Moon placed, the surface cleared by setgraphmode,
// the chart and the horizon drawn. At the default view (elevation 30, window
// index 3) and at the widest window (index 1); the parts alone beside them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "catalogue/catalogue.h"
#include "catalogue/star_file.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/sky_places.h"
#include "machine/framebuffer.h"
#include "parameters/view_parameters.h"
#include "screen/graphics.h"
#include "sky_bench_support.h"
#include "skyview/sky_chart.h"

namespace bronquel {
namespace {

// The argument is the window-size index.
void BM_WholeSkyView(benchmark::State& state) {
  LoadShippedStars();
  SetDefaultView(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PlaceViewSolarSystemBodies();
    setgraphmode(kEgaHighMode);  // a black surface, as every view starts on
    DrawSkyView();
    DrawHorizon();
    benchmark::DoNotOptimize(Framebuffer.pixels.data());
  }
  state.counters["plotted"] = PlottedCount;
  state.counters["stars"] = RecordCount - SolarSystemSlots;
}
BENCHMARK(BM_WholeSkyView)->Arg(3)->Arg(1)->Unit(benchmark::kMicrosecond);

// The chart alone: projection and symbols, on a cleared surface.
void BM_DrawSkyView(benchmark::State& state) {
  LoadShippedStars();
  SetDefaultView(static_cast<int>(state.range(0)));
  PlaceSolarSystemBodies();
  for (auto _ : state) {
    setgraphmode(kEgaHighMode);
    DrawSkyView();
    benchmark::DoNotOptimize(Framebuffer.pixels.data());
  }
}
BENCHMARK(BM_DrawSkyView)->Arg(3)->Arg(1)->Unit(benchmark::kMicrosecond);

// The projection alone: a view whose window no record falls into draws nothing
// (every record fails the first test or a later one), so only the arithmetic
// of each record is left.
void BM_ProjectionOnly(benchmark::State& state) {
  LoadShippedStars();
  SetDefaultView(1);
  PlaceSolarSystemBodies();
  // Every record moved to the celestial pole opposite the view.
  static std::array<CatalogueRecord, CatalogueCapacity + 1> saved = Catalogue;
  for (int i = 1; i <= RecordCount; ++i) Catalogue[i].Declination = -1.5;
  for (auto _ : state) {
    DrawSkyView();
    benchmark::DoNotOptimize(PlottedCount);
  }
  Catalogue = saved;
}
BENCHMARK(BM_ProjectionOnly)->Unit(benchmark::kMicrosecond);

void BM_PlaceSolarSystemBodiesOnly(benchmark::State& state) {
  LoadShippedStars();
  SetDefaultView(3);
  for (auto _ : state) {
    PlaceSolarSystemBodies();
    benchmark::DoNotOptimize(Catalogue[RecordCount].RightAscension);
  }
}
BENCHMARK(BM_PlaceSolarSystemBodiesOnly)->Unit(benchmark::kMicrosecond);

void BM_ClearSurfaceOnly(benchmark::State& state) {
  for (auto _ : state) {
    setgraphmode(kEgaHighMode);
    benchmark::DoNotOptimize(Framebuffer.pixels.data());
  }
}
BENCHMARK(BM_ClearSurfaceOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bronquel
