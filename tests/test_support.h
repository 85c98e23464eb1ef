// What the tests share: a fresh virtual PC, screen rows as text, key presses
// by character, a scratch folder to work in, and the clock in a time zone.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "machine/clock.h"
#include "machine/framebuffer.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/machine_state.h"
#include "machine/mouse_driver.h"
#include "machine/new_file.h"
#include "machine/video.h"
#include "parameters/view_parameters.h"
#include "screen/console.h"
#include "screen/graphics.h"
#include "screen/platform_state.h"

namespace bronquel {

// The machine and the screen layer as after power-on: text mode, blank
// cells, a black surface, no keys waiting (a pending scan code included),
// the driver reset, the clock running, the graphics and mouse operations as
// never called. Nothing here pumps the host.
inline void ResetVirtualPc() {
  Machine = MachineState{};
  Platform = PlatformState{};
}

// The characters of absolute screen row `row` (1-based), columns from..to.
// The view parameters of a start on 22 December 2026 at 09:05 with the
// default place and direction, as the menu tests use them.
inline void SetStartViewParameters() {
  ViewParameters = ViewParameterSet{};
  ViewParameters.Month = 12;
  ViewParameters.Day = 22;
  ViewParameters.Year = 2026;
  SetClockTime(9, 5);
  SetZone("EST");
  SetLatitude("27.2", 27.2);
  SetLongitude("82.5", 82.5);
  SetAzimuth("0", 0);
  SetElevation("30", 30);
  SetWindowSize(3);
}

inline std::string ScreenRow(int row, int from = 1, int to = kTextColumns) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    text += static_cast<char>(CellAt(column - 1, row - 1).character);
  }
  return text;
}

// The same row with its trailing blanks dropped.
inline std::string TrimmedRow(int row) {
  const std::string text = ScreenRow(row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Buffers the press of the key that types `c` on a US keyboard.
inline void PressCharacter(char c) {
  const auto key = FindKeyForCharacter(c);
  if (key) PushKey(TranslateKey(key->scanCode, ShiftState{.shift = key->shift}));
}
inline void PressKey(std::uint8_t scanCode) {
  PushKey(TranslateKey(scanCode, ShiftState{}));
}

// A backend for one test: each time the program pumps the host (a key wait,
// a key or mouse poll, a key read), the next step runs; a step may press
// keys or move the mouse. Once the steps are used up a pump throws
// InputExhausted, so a test that waits for more input than it gave ends
// instead of hanging. Steps of nullptr do nothing, so a poll loop can run a
// few passes between two inputs.
struct InputExhausted {};
class ScriptedHost : public Backend {
 public:
  ScriptedHost() { SetBackend(*this); }
  ~ScriptedHost() override { ClearBackend(); }
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Each character as a key press, one step each, then Enter.
  void TypeLine(const std::string& text) {
    for (const char c : text) Then([c] { PressCharacterKey(c); });
    Then([] { PushKey(TranslateKey(scan::kEnter, ShiftState{})); });
  }
  void Pump(PumpReason) override {
    if (steps_.empty()) throw InputExhausted{};
    const auto step = std::move(steps_.front());
    steps_.pop_front();
    if (step) step();
  }
  bool Finished() const { return steps_.empty(); }

 private:
  static void PressCharacterKey(char c) {
    const auto key = FindKeyForCharacter(c);
    if (key) PushKey(TranslateKey(key->scanCode, ShiftState{.shift = key->shift}));
  }
  std::deque<std::function<void()>> steps_;
};

// The exit status a call ends the program with, or -1 when it returns.
inline int EndStatus(const std::function<void()>& call) {
  try {
    call();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

// While it lives, hard links fail with `error`, as link() does on a file
// system without them (EPERM on FAT and exFAT, ENOTSUP on some mounts).
class WithoutHardLinks {
 public:
  explicit WithoutHardLinks(int error) {
    failure = error;
    HardLink = [](const char*, const char*) {
      errno = failure;
      return -1;
    };
  }
  ~WithoutHardLinks() { HardLink = ::link; }
  WithoutHardLinks(const WithoutHardLinks&) = delete;
  WithoutHardLinks& operator=(const WithoutHardLinks&) = delete;

 private:
  static inline int failure = 0;
};

using Pixel = std::pair<int, int>;  // x, y
using PixelSet = std::set<Pixel>;

// Every pixel of the surface that is not black, optionally only those of one
// colour.
inline PixelSet LitPixels(int colour = -1) {
  PixelSet lit;
  for (int y = 0; y < kSurfaceHeight; ++y) {
    for (int x = 0; x < kSurfaceWidth; ++x) {
      const int value = getpixel(x, y);
      if (value != 0 && (colour < 0 || value == colour)) lit.insert({x, y});
    }
  }
  return lit;
}

// A folder of its own for one test, removed afterwards; optionally the
// working folder while it lives.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag, bool enter = false)
      : path_(std::filesystem::temp_directory_path() /
              ("bronquel-" + tag + "-" + std::to_string(::getpid()))),
        previous_(std::filesystem::current_path()),
        entered_(enter) {
    std::filesystem::create_directories(path_);
    if (entered_) std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    if (entered_) std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_, previous_;
  bool entered_;
};

// The machine's clock in a time zone for one test: TZ set and the clock
// standing at a local reading; both are put back afterwards.
class MachineClockIn {
 public:
  MachineClockIn(const char* timeZone, const ClockReading& reading) {
    const char* previous = std::getenv("TZ");
    if (previous != nullptr) previous_ = previous;
    ::setenv("TZ", timeZone, 1);
    ::tzset();
    SetClockReading(reading);
  }
  ~MachineClockIn() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
    SetClockReading(std::nullopt);
  }
  MachineClockIn(const MachineClockIn&) = delete;
  MachineClockIn& operator=(const MachineClockIn&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace bronquel
