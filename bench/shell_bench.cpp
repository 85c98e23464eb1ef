// The program's own paths, in process and headless: start-up to the first
// menu shown, one menu pass, and the V key to the chart.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "catalogue/catalogue.h"
#include "machine/clock.h"
#include "machine/compose.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"
#include "parameters/view_parameters.h"
#include "screen/console.h"
#include "screen/graphics.h"
#include "shell/parameter_menu.h"
#include "shell/settings_file.h"
#include "shell/startup.h"

#ifndef BRONQUEL_SOURCE_DIR
#error "BRONQUEL_SOURCE_DIR names the checkout, for data/STARS.DAT"
#endif

namespace bronquel {
namespace {

// Ends a run at the first time the program polls in a given display mode,
// after answering key waits with the given key.
class StopAtPoll : public Backend {
 public:
  struct Stopped {};
  StopAtPoll(DisplayMode mode, KeyPress answer) : mode_(mode), answer_(answer) {}
  void Pump(PumpReason reason) override {
    if (reason == PumpReason::kWaitKey) PushKey(answer_);
    if ((reason == PumpReason::kPollKey || reason == PumpReason::kPollMouse) &&
        Video.mode == mode_) {
      throw Stopped{};
    }
  }

 private:
  DisplayMode mode_;
  KeyPress answer_;
};

// Works in data/, as scripts/run does.
class InDataFolder {
 public:
  InDataFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(std::filesystem::path(BRONQUEL_SOURCE_DIR) / "data");
    SetClockReading(ClockReading{2026, 12, 22, 21, 0});
  }
  ~InDataFolder() {
    std::filesystem::current_path(previous_);
    SetClockReading(std::nullopt);
  }

 private:
  std::filesystem::path previous_;
};

KeyPress Key(std::uint8_t scanCode, char character) {
  return KeyPress{scanCode, static_cast<std::uint8_t>(character)};
}

// Power-on to the menu's first poll for a key: graphics proven, title, key,
// the mouse test, 1601 stars read with their count, the settings recalled,
// the panel and the menu drawn.
void BM_StartToMenu(benchmark::State& state) {
  InDataFolder folder;
  for (auto _ : state) {
    Video = VideoState{};
    MouseDriver = MouseDriverState{};
    ClearKeyboard();
    StopAtPoll host(DisplayMode::kText, Key(0x39, ' '));
    SetBackend(host);
    try {
      RunBronquel();
    } catch (const StopAtPoll::Stopped&) {
    }
    ClearBackend();
  }
  state.counters["stars"] = RecordCount - SolarSystemSlots;
}
BENCHMARK(BM_StartToMenu)->Unit(benchmark::kMicrosecond);

// One pass of the menu: the 13 texts built from the parameters, the box
// drawn, the key taken, and the text frame composed as the window shows it.
void BM_MenuPass(benchmark::State& state) {
  InDataFolder folder;
  RecallViewSettings();
  ReadSystemDate();
  ReadSystemTime();
  static RgbFrame frame;
  for (auto _ : state) {
    PushKey(Key(0x1C, '\r'));
    std::uint8_t selection = 1;
    MenuBox(9, 3, kParameterMenuStyle, BuildMenuEntries(), 13, "STAR FINDER PARAMETERS", selection);
    ComposeFrame(frame, true);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_MenuPass)->Unit(benchmark::kMicrosecond);

// The V key in the menu to the chart composed for the window: the planets
// and the Moon, the graphics mode, the projection of every record with its
// symbol, the horizon, and the frame with the pointer, up to the first poll
// of the identification.
void BM_ViewKeyToChart(benchmark::State& state) {
  InDataFolder folder;
  LoadStarsWithCount();
  RecallViewSettings();
  ReadSystemDate();
  ReadSystemTime();
  static RgbFrame frame;
  for (auto _ : state) {
    EnterTextMode();
    PushKey(Key(0x2F, 'v'));
    StopAtPoll host(DisplayMode::kGraphics, Key(0x01, 27));
    SetBackend(host);
    std::uint8_t selection = 1;
    try {
      MenuBox(9, 3, kParameterMenuStyle, BuildMenuEntries(), 13, "STAR FINDER PARAMETERS",
              selection);
      ViewTheSky();
    } catch (const StopAtPoll::Stopped&) {
    }
    ClearBackend();
    ComposeFrame(frame, true);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ViewKeyToChart)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bronquel
