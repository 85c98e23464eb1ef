// Composing a frame of each mode into RGB pixels, as both backends do for
// every presented picture.
#include <benchmark/benchmark.h>

#include <string>

#include "machine/compose.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"

namespace bronquel {
namespace {

void BM_ComposeTextFrame(benchmark::State& state) {
  EnterTextMode();
  for (int i = 0; i < kTextColumns * kTextRows; ++i) {
    Video.cells[i] =
        TextCell{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i % 128)};
  }
  MouseDriver.showCounter = 0;
  static RgbFrame frame;
  for (auto _ : state) {
    ComposeFrame(frame, true);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ComposeTextFrame);

void BM_ComposeGraphicsFrame(benchmark::State& state) {
  EnterGraphicsMode();
  for (std::size_t i = 0; i < Framebuffer.pixels.size(); ++i) Framebuffer.pixels[i] = i % 16;
  MouseDriver.showCounter = 0;
  static RgbFrame frame;
  for (auto _ : state) {
    ComposeFrame(frame, true);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ComposeGraphicsFrame);

}  // namespace
}  // namespace bronquel
