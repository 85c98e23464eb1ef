// The true sky (--accurate): one whole sky view as "View the sky" runs it,
// beside the classic one of skyview_bench.cpp, and its parts: the context of
// an instant and place, one star, one body and the Moon's phase search. The
// whole view changes its minute on every pass, so that the context is
// computed afresh each time, as after a change in the menu.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "catalogue/catalogue.h"
#include "catalogue/star_file.h"
#include "ephemeris/sky_places.h"
#include "ephemeris/true_sky.h"
#include "machine/framebuffer.h"
#include "parameters/view_parameters.h"
#include "screen/graphics.h"
#include "sky_bench_support.h"
#include "skyview/sky_chart.h"

namespace bronquel {
namespace {

// The argument is the window-size index.
void BM_AccurateWholeSkyView(benchmark::State& state) {
  LoadShippedStars();
  SetDefaultView(static_cast<int>(state.range(0)));
  ChosenSkyModel = SkyModel::kAccurate;
  for (auto _ : state) {
    ViewParameters.Minute = static_cast<std::int16_t>(ViewParameters.Minute == 30 ? 31 : 30);
    PlaceViewSolarSystemBodies();
    setgraphmode(kEgaHighMode);
    DrawSkyView();
    DrawHorizon();
    benchmark::DoNotOptimize(Framebuffer.pixels.data());
  }
  ChosenSkyModel = SkyModel::kClassic;
  state.counters["plotted"] = PlottedCount;
  state.counters["stars"] = RecordCount - SolarSystemSlots;
}
BENCHMARK(BM_AccurateWholeSkyView)->Arg(3)->Arg(1)->Unit(benchmark::kMicrosecond);

ClockInstant DefaultInstant() {
  ClockInstant instant;
  instant.year = 1992;
  instant.month = 4;
  instant.day = 12;
  instant.hour = 21;
  instant.minute = 30;
  instant.zoneOffset = 5;
  return instant;
}

// The per-view context: time scales, the Earth's place and orientation.
void BM_TrueSkyContext(benchmark::State& state) {
  TrueSkyContext context;
  for (auto _ : state) {
    PrepareTrueSky(DefaultInstant(), ObserverPlace{27.2, 82.5}, context);
    benchmark::DoNotOptimize(context.frame);
  }
}
BENCHMARK(BM_TrueSkyContext)->Unit(benchmark::kMicrosecond);

// One star, from its J2000 place to the observed one; high (argument 0) and
// near the horizon (argument 1, where the refraction formulas are blended).
void BM_TrueStarPlace(benchmark::State& state) {
  TrueSkyContext context;
  PrepareTrueSky(DefaultInstant(), ObserverPlace{27.2, 82.5}, context);
  // Polaris stands 27 degrees up; a star at declination -62 sits on the horizon.
  const double declination = state.range(0) == 0 ? 1.558 : -1.08;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TrueStarPlace(context, 0.66, declination));
  }
}
BENCHMARK(BM_TrueStarPlace)->Arg(0)->Arg(1);

// One body's apparent and observed place (the argument is TrueSkyBody), for
// two instants in turn: libnova keeps the last place of each planet, which a
// view never asks for twice.
void BM_TrueBodyPlace(benchmark::State& state) {
  TrueSkyContext contexts[2];
  ClockInstant instant = DefaultInstant();
  PrepareTrueSky(instant, ObserverPlace{27.2, 82.5}, contexts[0]);
  instant.minute += 1;
  PrepareTrueSky(instant, ObserverPlace{27.2, 82.5}, contexts[1]);
  const auto body = static_cast<TrueSkyBody>(state.range(0));
  int turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TrueBodyPlace(contexts[turn], body));
    turn = 1 - turn;
  }
}
BENCHMARK(BM_TrueBodyPlace)->DenseRange(0, kTrueSkyBodyCount - 1)->Unit(benchmark::kMicrosecond);

// The Moon's elongation and the search for the previous new moon.
void BM_TrueMoonPhase(benchmark::State& state) {
  TrueSkyContext context;
  PrepareTrueSky(DefaultInstant(), ObserverPlace{27.2, 82.5}, context);
  for (auto _ : state) {
    benchmark::DoNotOptimize(TrueMoonPhaseOf(context));
  }
}
BENCHMARK(BM_TrueMoonPhase)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bronquel
