// Loading a full STARS.DAT of 1601 lines, with its running count on the
// text screen, as the start-up does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/catalogue.h"
#include "screen/console.h"
#include "shell/startup.h"

namespace bronquel {
namespace {

void BM_LoadStarFile(benchmark::State& state) {
  // The process id in the name keeps two runs at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("bronquel-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  // The loader is given no path, so the star file must lie in the working directory.
  std::filesystem::current_path(folder);
  {
    // The inner block closes the file, so its last lines are on disk before the timed loop reads
    // them. Binary mode keeps each \r\n as written.
    std::ofstream file("STARS.DAT", std::ios::binary);
    for (int i = 0; i < kMaxStars; ++i) {
      // Runs from 0 to 599 and is padded to three digits below: i = 1 gives 37 and the line
      // "ALPAND 01037-1234  4.5 -0.12".
      const int tenths = (i * 37) % 600;
      file << (i % 2 ? "ALPAND" : "12 CYG") << ' ' << (i % 24 < 10 ? "0" : "") << i % 24
           << (tenths < 100 ? "0" : "") << (tenths < 10 ? "0" : "") << tenths << (i % 3 ? '-' : '+')
           << "1234  4.5 -0.12\r\n";
    }
  }
  for (auto _ : state) {
    LoadStarsWithCount();
    benchmark::DoNotOptimize(RecordCount);
  }
  state.counters["stars"] = RecordCount - SolarSystemSlots;
  // Leaves the folder before it is deleted.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadStarFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bronquel
