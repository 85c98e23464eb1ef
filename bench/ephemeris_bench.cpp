// The ephemeris work of one "View the sky": the planets and the Moon placed
// into the catalogue, and the lunar series and new moon on their own. Years
// far before 1960 cost more: the planets' negative mean longitudes are lifted
// into range one turn at a time.
#include <benchmark/benchmark.h>

#include "catalogue/catalogue.h"
#include "ephemeris/julian_day.h"
#include "ephemeris/lunar_series.h"
#include "ephemeris/planet_positions.h"
#include "parameters/view_parameters.h"

namespace bronquel {
namespace {

// The year is the benchmark's argument.
void BM_PlaceSolarSystemBodies(benchmark::State& state) {
  RecordCount = 1000 + kSolarSystemRecords;
  ViewParameters.Year = static_cast<std::int16_t>(state.range(0));
  ViewParameters.Month = 4;
  ViewParameters.Day = 12;
  ViewParameters.Hour = 21;
  ViewParameters.Minute = 30;
  ViewParameters.ZoneOffset = 5;
  for (auto _ : state) {
    PlaceSolarSystemBodies();
    benchmark::DoNotOptimize(Catalogue[RecordCount].RightAscension);
  }
}
BENCHMARK(BM_PlaceSolarSystemBodies)->Arg(1992)->Arg(1000)->Arg(3000);

void BM_ComputeLunarEcliptic(benchmark::State& state) {
  double jd = 2448724.5;  // 1992 April 12: the mean longitude is about 444,000 degrees
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeLunarEcliptic(jd));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComputeLunarEcliptic);

void BM_FindNewMoon(benchmark::State& state) {
  const double jd = ComputeJulianDay(1992, 4, 12.0);
  for (auto _ : state) benchmark::DoNotOptimize(FindNewMoon(jd, 1992, 0));
}
BENCHMARK(BM_FindNewMoon);

}  // namespace
}  // namespace bronquel
