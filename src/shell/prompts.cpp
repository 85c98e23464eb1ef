#include "shell/prompts.h"

#include <array>
#include <cmath>
#include <string>

#include "parameters/calendar.h"
#include "parameters/compass.h"
#include "parameters/view_parameters.h"
#include "parameters/zones.h"
#include "screen/console.h"
#include "screen/number_entry.h"
#include "screen/text_helpers.h"

namespace bronquel {

namespace {

constexpr std::string_view kInvalid = "Invalid. Re-enter ";
constexpr std::string_view kZoneInvalid = "GMT A/E/C/M/P/ST or /DT. Re-enter ";
constexpr std::size_t kNumberWidth = 8;  // month, day, year, hours and minutes

void ClearPromptRow() {
  GoToXY(kPromptColumn, kPromptRow);
  ClearToEndOfLine();
}

// Row 23 from column 10, and row 24 too when an entry's echo wrapped onto it.
void ClearPromptRows(bool wrapped) {
  if (wrapped) {
    GoToXY(1, kPromptRow + 1);
    ClearToEndOfLine();
  }
  ClearPromptRow();
}

// What a prompt shows and takes: its text, the most characters an entry
// keeps, and the error text written in front of the prompt text again.
struct PromptRow {
  std::string_view text;
  std::size_t width;
  std::string_view errorText = kInvalid;
};

// The frame of every prompt: the prompt text on row 23, an entry of at most
// `width` characters, and the error text in front of the prompt text again
// until `test` takes the entry. The zone's nine characters after its error
// text run past column 80. An empty entry stands for `current`. Returns
// what `test` gave for the entry it took.
template <typename Test>
auto Ask(const PromptRow& prompt, std::string_view current, Test test) {
  decltype(test(std::string_view())) accepted;
  bool wrapped = false;
  ClearPromptRow();
  for (;;) {
    WriteText(prompt.text);
    const std::string entry = ReadLine(prompt.width);
    // An echo that ran past column 80 went on in row 24, and the line end
    // after it ends one row further down.
    wrapped = wrapped || WhereY() > kPromptRow + 1;
    accepted = test(entry.empty() ? current : std::string_view(entry));
    if (accepted) break;
    ClearPromptRows(wrapped);
    WriteText(prompt.errorText);
  }
  ClearPromptRows(wrapped);
  return *accepted;
}

std::optional<std::int16_t> WholeNumberIn(std::string_view entry, std::int64_t low,
                                          std::int64_t high) {
  const auto value = ParseWholeNumber(entry);
  if (!value || *value < low || *value > high) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

std::optional<double> DecimalNumberIn(std::string_view entry, double low, double high) {
  const auto value = ParseDecimalNumber(entry);
  if (!value || *value < low || *value > high) return std::nullopt;
  return *value;
}

// A whole-number prompt whose empty entry stands for the current number.
template <typename Test>
std::int16_t NumberPrompt(const PromptRow& prompt, std::int16_t current, Test test) {
  return Ask(prompt, std::to_string(current), test);
}

constexpr PromptRow kMonthPrompt{"Month : ", kNumberWidth};
constexpr PromptRow kDayPrompt{"Day : ", kNumberWidth};
constexpr PromptRow kYearPrompt{"Year (all digits) : ", kNumberWidth};
constexpr PromptRow kHoursPrompt{"Hours (24-hour format) (U to update) : ", kNumberWidth};
constexpr PromptRow kMinutesPrompt{"Minutes : ", kNumberWidth};
constexpr PromptRow kZonePrompt{"Time Zone in U.S. (XXX form) : ", field_length::kZoneText,
                                kZoneInvalid};
constexpr PromptRow kLatitudePrompt{"Latitude (-90\xF8 to 90\xF8) : ", 4};
constexpr PromptRow kLongitudePrompt{"Longitude (0\xF8 to 360\xF8) : ", 6};
constexpr PromptRow kAzimuthPrompt{"Azimuth (compass direction) : ", 5};
constexpr PromptRow kElevationPrompt{"Elevation (-90\xF8 to 90\xF8) : ", 4};
constexpr PromptRow kWindowSizePrompt{"Window size (1 to 10) : ", 2};

}  // namespace

std::optional<std::int16_t> ValidMonth(std::string_view entry) {
  return WholeNumberIn(entry, 1, 12);
}

std::optional<std::int16_t> ValidDay(std::string_view entry, int month, int year) {
  return WholeNumberIn(entry, 1, DaysInMonthJulianRule(year, month));
}

std::optional<std::int16_t> ValidYear(std::string_view entry) {
  return WholeNumberIn(entry, view_limit::kFirstYear, view_limit::kLastYear);
}

std::optional<std::int16_t> ValidHour(std::string_view entry) {
  return WholeNumberIn(entry, 0, view_limit::kLastHour);
}

std::optional<std::int16_t> ValidMinute(std::string_view entry) {
  return WholeNumberIn(entry, 0, view_limit::kLastMinute);
}

std::optional<std::string> ValidZone(std::string_view entry) {
  const std::string upper = UpperCaseText(entry);
  if (ParseZoneText(upper)) return upper;
  // An offset that names no zone (UTC+15) is refused, not read as a code.
  if (LooksLikeUniversalOffset(upper)) return std::nullopt;
  // A table code by its first two letters: the third place is always "T".
  if (entry.size() < 2) return std::nullopt;
  const std::string code = upper.substr(0, 2) + "T";
  if (!ParseZoneText(code)) return std::nullopt;
  return code;
}

std::optional<double> ValidLatitude(std::string_view entry) {
  return DecimalNumberIn(entry, -view_limit::kMaxLatitudeDeg, view_limit::kMaxLatitudeDeg);
}

std::optional<double> ValidLongitude(std::string_view entry) {
  return DecimalNumberIn(entry, 0, view_limit::kMaxLongitudeDeg);
}

std::optional<double> ValidAzimuth(std::string_view entry) {
  if (const auto point = CompassPointDegrees(UpperCaseText(entry))) return point;
  // Users often know their bearing in degrees.
  return DecimalNumberIn(entry, 0, view_limit::kMaxAzimuthDeg);
}

std::optional<double> ValidElevation(std::string_view entry) {
  return DecimalNumberIn(entry, -view_limit::kMaxElevationDeg, view_limit::kMaxElevationDeg);
}

std::optional<std::int16_t> ValidWindowSize(std::string_view entry) {
  return WholeNumberIn(entry, 1, view_limit::kLastWindowSize);
}

void MonthPrompt() {
  ViewParameters.Month = NumberPrompt(kMonthPrompt, ViewParameters.Month, ValidMonth);
}

void DayPrompt() {
  ViewParameters.Day = NumberPrompt(kDayPrompt, ViewParameters.Day, [](std::string_view entry) {
    return ValidDay(entry, ViewParameters.Month, ViewParameters.Year);
  });
}

void YearPrompt() {
  ViewParameters.Year = NumberPrompt(kYearPrompt, ViewParameters.Year, ValidYear);
}

void TimePrompt() {
  bool takeClock = false;
  const std::int16_t hour =
      NumberPrompt(kHoursPrompt, ViewParameters.Hour, [&](std::string_view entry) {
        if (entry[0] == 'U' || entry[0] == 'u') {
          takeClock = true;
          return std::optional<std::int16_t>(ViewParameters.Hour);
        }
        return ValidHour(entry);
      });
  if (takeClock) {
    ReadSystemTime();
    return;
  }
  // The hour is stored only once the minutes are valid too.
  const std::int16_t minute = NumberPrompt(kMinutesPrompt, ViewParameters.Minute, ValidMinute);
  SetClockTime(hour, minute);
}

void ZonePrompt() {
  SetZone(Ask(kZonePrompt, ViewParameters.ZoneText, ValidZone));
}

namespace {

// A latitude or longitude prompt: the empty entry stands for the current
// text, and the text is made anew from the number with one decimal.
void PlacePrompt(const PromptRow& prompt, std::optional<double> (*test)(std::string_view),
                 const std::string& currentText, void (*set)(std::string_view, double)) {
  const double degrees = Ask(prompt, currentText, test);
  set(RealToText(degrees, 1), degrees);
}

// A direction prompt whose empty entry keeps the current number.
double DirectionPrompt(const PromptRow& prompt, double current,
                       std::optional<double> (*test)(std::string_view)) {
  return Ask(prompt, "", [&](std::string_view entry) {
    return entry.empty() ? std::optional<double>(current) : test(entry);
  });
}

}  // namespace

void LocationPrompt() {
  PlacePrompt(kLatitudePrompt, ValidLatitude, ViewParameters.LatitudeText, SetLatitude);
  PlacePrompt(kLongitudePrompt, ValidLongitude, ViewParameters.LongitudeText, SetLongitude);
}

void AzimuthPrompt() {
  const double azimuth = DirectionPrompt(kAzimuthPrompt, ViewParameters.Azimuth, ValidAzimuth);
  SetAzimuth(RealToText(azimuth, 0), azimuth);
}

void ElevationPrompt() {
  const double elevation =
      DirectionPrompt(kElevationPrompt, ViewParameters.Elevation, ValidElevation);
  // Whole degrees show without decimals (45), others with one (12.5).
  const bool whole = elevation == std::trunc(elevation);
  SetElevation(RealToText(elevation, whole ? 0 : 1), elevation);
}

void WindowSizePrompt() {
  SetWindowSize(Ask(kWindowSizePrompt, ViewParameters.WindowSizeText, ValidWindowSize));
}

}  // namespace bronquel
