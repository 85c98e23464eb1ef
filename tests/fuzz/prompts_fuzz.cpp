// The prompts as typed: the first byte picks a prompt, the rest are key
// presses (a 0 byte is an extended key, Up). Each CR ends an entry; once the
// input is used up every entry is empty, which keeps the current value, so
// every prompt must end. Afterwards each text fits its field and each number
// lies in its range.
#include <cmath>

#include "fuzz_support.h"
#include "parameters/calendar.h"
#include "parameters/view_parameters.h"
#include "shell/prompts.h"

using namespace bronquel;

namespace {

class TypingBackend : public Backend {
 public:
  explicit TypingBackend(std::string_view keys) : keys_(keys) { SetBackend(*this); }
  ~TypingBackend() override { ClearBackend(); }
  TypingBackend(const TypingBackend&) = delete;
  TypingBackend& operator=(const TypingBackend&) = delete;

  void Pump(PumpReason reason) override {
    if (reason != PumpReason::kWaitKey) return;
    if (next_ < keys_.size()) {
      const auto byte = static_cast<std::uint8_t>(keys_[next_++]);
      PushKey(byte == 0 ? KeyPress{.scanCode = scan::kUp, .character = 0}
                        : KeyPress{.scanCode = scan::kSpace, .character = byte});
      return;
    }
    // Empty entries only from here on: one may end an entry left unfinished,
    // then each of at most two prompts must take its first.
    FUZZ_CHECK(++enters_ <= 3);
    PushKey(KeyPress{.scanCode = scan::kEnter, .character = '\r'});
  }

 private:
  std::string_view keys_;
  std::size_t next_ = 0;
  int enters_ = 0;
};

// Valid values of every setting, as the menu holds them after start-up.
void SetValidParameters() {
  ViewParameters = ViewParameterSet{};
  ViewParameters.Year = 2024;
  ViewParameters.Month = 2;
  ViewParameters.Day = 29;
  SetClockTime(21, 30);
  ViewParameters.ZoneText = "EST";
  ViewParameters.ZoneOffset = 5;
  ViewParameters.LatitudeText = "27.2";
  ViewParameters.Latitude = 27.2;
  ViewParameters.LongitudeText = "82.5";
  ViewParameters.Longitude = 82.5;
  ViewParameters.AzimuthText = "0";
  ViewParameters.ElevationText = "30";
  ViewParameters.Elevation = 30;
  ViewParameters.WindowSizeText = "3";
  ViewParameters.WindowScale = 0.3;
}

bool Within(double value, double low, double high) {
  return std::isfinite(value) && value >= low && value <= high;
}

void CheckParameters() {
  const ViewParameterSet& p = ViewParameters;
  FUZZ_CHECK(p.HourText.size() <= field_length::kHourText);
  FUZZ_CHECK(p.MinuteText.size() <= field_length::kMinuteText);
  FUZZ_CHECK(p.TimeText.size() <= field_length::kTimeText);
  FUZZ_CHECK(p.ZoneText.size() <= field_length::kZoneText);
  FUZZ_CHECK(p.LatitudeText.size() <= field_length::kLatitudeText);
  FUZZ_CHECK(p.LongitudeText.size() <= field_length::kLongitudeText);
  FUZZ_CHECK(p.AzimuthText.size() <= field_length::kAzimuthText);
  FUZZ_CHECK(p.ElevationText.size() <= field_length::kElevationText);
  FUZZ_CHECK(p.WindowSizeText.size() <= field_length::kWindowSizeText);
  FUZZ_CHECK(p.Month >= 1 && p.Month <= 12);
  FUZZ_CHECK(p.Year >= 1000);
  // The day prompt alone tests the day against the month it finds.
  FUZZ_CHECK(p.Day >= 1 && p.Day <= 31);
  FUZZ_CHECK(p.Hour >= 0 && p.Hour <= 24);
  FUZZ_CHECK(p.Minute >= 0 && p.Minute <= 59);
  FUZZ_CHECK(p.TimeText == p.HourText + ":" + p.MinuteText);
  FUZZ_CHECK(ParseZoneText(p.ZoneText).has_value() && p.ZoneOffset == LookUpZone(p.ZoneText));
  FUZZ_CHECK(Within(p.Latitude, -90, 90));
  FUZZ_CHECK(Within(p.Longitude, 0, 360));
  FUZZ_CHECK(Within(p.Azimuth, 0, 360));
  FUZZ_CHECK(Within(p.Elevation, -90, 90));
  FUZZ_CHECK(Within(p.WindowScale, 0.1, 1.0));
  FUZZ_CHECK(p.WindowSizeText == std::to_string(static_cast<int>(std::lround(p.WindowScale * 10))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using Prompt = void (*)();
  constexpr Prompt kPrompts[] = {MonthPrompt,    DayPrompt,       YearPrompt,
                                 TimePrompt,     ZonePrompt,      LocationPrompt,
                                 AzimuthPrompt,  ElevationPrompt, WindowSizePrompt};
  constexpr std::size_t kCount = sizeof kPrompts / sizeof kPrompts[0];
  fuzz::ResetMachine();
  SetValidParameters();
  const Prompt prompt = kPrompts[data[0] % kCount];
  const std::uint8_t dayOnly = data[0] % kCount == 1;
  TypingBackend backend(fuzz::Bytes(data + 1, size - 1));
  int status = -1;
  try {
    prompt();
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  FUZZ_CHECK(status == -1);
  CheckParameters();
  if (dayOnly)
    FUZZ_CHECK(ViewParameters.Day <=
               DaysInMonthJulianRule(ViewParameters.Year, ViewParameters.Month));
  return 0;
}
