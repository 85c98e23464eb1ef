#include "shell/prompts.h"

#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "parameters/calendar.h"
#include "parameters/compass.h"
#include "parameters/view_parameters.h"
#include "screen/console.h"
#include "screen/number_entry.h"
#include "screen/text_helpers.h"

namespace bronquel {

namespace {

constexpr std::string_view kInvalid = "Invalid. Re-enter ";
constexpr std::string_view kZoneInvalid = "GMT A/E/C/M/P/ST or /DT. Re-enter ";
constexpr std::size_t kNumberWidth = 8;  // month, day, year, hours and minutes
constexpr std::int16_t kFirstYear = 1000;
constexpr int kLastHour = 24;  // 24:00 is a valid clock time here
constexpr int kLastMinute = 59;
constexpr double kMaxLatitudeDeg = 90;
constexpr double kMaxLongitudeDeg = 360;
constexpr double kMaxAzimuthDeg = 360;
constexpr double kMaxElevationDeg = 90;
constexpr int kLastWindowSize = 10;
constexpr double kWindowSizesPerScale = 10;  // WindowScale is the index / 10

void ClearPromptRow() {
  GoToXY(kPromptColumn, kPromptRow);
  ClearToEndOfLine();
}

// The frame of every prompt: the prompt text on row 23, an entry of at most
// `width` characters, and the error text in front of the prompt text again
// until `accept` takes the entry.
void RunPrompt(std::string_view text, std::size_t width, std::string_view errorText,
               const std::function<bool(const std::string&)>& accept) {
  ClearPromptRow();
  for (;;) {
    WriteText(text);
    if (accept(ReadLine(width))) break;
    ClearPromptRow();
    WriteText(errorText);
  }
  ClearPromptRow();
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

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// Prompts for a whole number whose empty entry stands for `current`.
std::int16_t NumberPrompt(std::string_view text, std::int16_t current,
                          const std::function<std::optional<std::int16_t>(std::string_view)>& test,
                          std::string_view errorText = kInvalid) {
  std::int16_t value = current;
  RunPrompt(text, kNumberWidth, errorText, [&](const std::string& entry) {
    const auto accepted = test(entry.empty() ? std::to_string(current) : entry);
    if (accepted) value = *accepted;
    return accepted.has_value();
  });
  return value;
}

}  // namespace

std::optional<std::int16_t> ValidMonth(std::string_view entry) {
  return WholeNumberIn(entry, 1, 12);
}

std::optional<std::int16_t> ValidDay(std::string_view entry, int month, int year) {
  return WholeNumberIn(entry, 1, DaysInMonthJulianRule(year, month));
}

std::optional<std::int16_t> ValidYear(std::string_view entry) {
  return WholeNumberIn(entry, kFirstYear, INT16_MAX);
}

std::optional<std::int16_t> ValidHour(std::string_view entry) {
  return WholeNumberIn(entry, 0, kLastHour);
}

std::optional<std::int16_t> ValidMinute(std::string_view entry) {
  return WholeNumberIn(entry, 0, kLastMinute);
}

std::optional<std::string> ValidZone(std::string_view entry) {
  if (entry.size() < 2) return std::nullopt;
  const std::string code = UpperCase(entry.substr(0, 2)) + "T";
  if (LookUpZone(code) == -1) return std::nullopt;
  return code;
}

std::optional<double> ValidLatitude(std::string_view entry) {
  return DecimalNumberIn(entry, -kMaxLatitudeDeg, kMaxLatitudeDeg);
}

std::optional<double> ValidLongitude(std::string_view entry) {
  return DecimalNumberIn(entry, 0, kMaxLongitudeDeg);
}

std::optional<double> ValidAzimuth(std::string_view entry) {
  if (const auto point = CompassPointDegrees(UpperCase(entry))) return point;
  // Users often know their bearing in degrees.
  return DecimalNumberIn(entry, 0, kMaxAzimuthDeg);
}

std::optional<double> ValidElevation(std::string_view entry) {
  return DecimalNumberIn(entry, -kMaxElevationDeg, kMaxElevationDeg);
}

std::optional<std::int16_t> ValidWindowSize(std::string_view entry) {
  return WholeNumberIn(entry, 1, kLastWindowSize);
}

void MonthPrompt() {
  ViewParameters.Month = NumberPrompt("Month : ", ViewParameters.Month, ValidMonth);
}

void DayPrompt() {
  ViewParameters.Day = NumberPrompt("Day : ", ViewParameters.Day, [](std::string_view entry) {
    return ValidDay(entry, ViewParameters.Month, ViewParameters.Year);
  });
}

void YearPrompt() {
  ViewParameters.Year = NumberPrompt("Year (all digits) : ", ViewParameters.Year, ValidYear);
}

void TimePrompt() {
  bool takeClock = false;
  std::int16_t hour = ViewParameters.Hour;
  RunPrompt("Hours (24-hour format) (U to update) : ", kNumberWidth, kInvalid,
            [&](const std::string& entry) {
              if (!entry.empty() && (entry[0] == 'U' || entry[0] == 'u')) {
                takeClock = true;
                return true;
              }
              const auto accepted =
                  ValidHour(entry.empty() ? std::to_string(ViewParameters.Hour) : entry);
              if (accepted) hour = *accepted;
              return accepted.has_value();
            });
  if (takeClock) {
    ReadSystemTime();
    return;
  }
  // The hour is stored only once the minutes are valid too.
  const std::int16_t minute = NumberPrompt("Minutes : ", ViewParameters.Minute, ValidMinute);
  SetClockTime(hour, minute);
}

void ZonePrompt() {
  std::string code;
  RunPrompt("Time Zone in U.S. (XXX form) : ", field_length::kZoneText, kZoneInvalid,
            [&](const std::string& entry) {
              const auto accepted = ValidZone(entry.empty() ? ViewParameters.ZoneText : entry);
              if (accepted) code = *accepted;
              return accepted.has_value();
            });
  ViewParameters.ZoneText = code;
  ViewParameters.ZoneOffset = LookUpZone(code);
}

namespace {

// A latitude or longitude prompt: the empty entry stands for the current
// text, and the text is made anew from the number with one decimal.
void PlacePrompt(std::string_view text, std::size_t width,
                 std::optional<double> (*test)(std::string_view), double& number,
                 std::string& numberText, std::size_t textLength) {
  RunPrompt(text, width, kInvalid, [&](const std::string& entry) {
    const auto accepted = test(entry.empty() ? numberText : entry);
    if (accepted) number = *accepted;
    return accepted.has_value();
  });
  numberText = Cut(RealToText(number, 1), textLength);
}

constexpr std::size_t kLatitudeWidth = 4;
constexpr std::size_t kLongitudeWidth = 6;
constexpr std::size_t kAzimuthWidth = 5;
constexpr std::size_t kElevationWidth = 4;
constexpr std::size_t kWindowSizeWidth = 2;

}  // namespace

void LocationPrompt() {
  PlacePrompt("Latitude (-90\xF8 to 90\xF8) : ", kLatitudeWidth, ValidLatitude,
              ViewParameters.Latitude, ViewParameters.LatitudeText, field_length::kLatitudeText);
  PlacePrompt("Longitude (0\xF8 to 360\xF8) : ", kLongitudeWidth, ValidLongitude,
              ViewParameters.Longitude, ViewParameters.LongitudeText, field_length::kLongitudeText);
}

namespace {

// A direction prompt whose empty entry keeps the current number.
double DirectionPrompt(std::string_view text, std::size_t width, double current,
                       std::optional<double> (*test)(std::string_view)) {
  double value = current;
  RunPrompt(text, width, kInvalid, [&](const std::string& entry) {
    if (entry.empty()) return true;
    const auto accepted = test(entry);
    if (accepted) value = *accepted;
    return accepted.has_value();
  });
  return value;
}

}  // namespace

void AzimuthPrompt() {
  const double azimuth = DirectionPrompt("Azimuth (compass direction) : ", kAzimuthWidth,
                                         ViewParameters.Azimuth, ValidAzimuth);
  ViewParameters.Azimuth = azimuth;
  ViewParameters.AzimuthText = Cut(RealToText(azimuth, 0), field_length::kAzimuthText);
}

void ElevationPrompt() {
  const double elevation = DirectionPrompt("Elevation (-90\xF8 to 90\xF8) : ", kElevationWidth,
                                           ViewParameters.Elevation, ValidElevation);
  ViewParameters.Elevation = elevation;
  // Whole degrees show without decimals (45), others with one (12.5).
  const bool whole = elevation == std::trunc(elevation);
  ViewParameters.ElevationText =
      Cut(RealToText(elevation, whole ? 0 : 1), field_length::kElevationText);
}

void WindowSizePrompt() {
  std::int16_t index = 0;
  RunPrompt("Window size (1 to 10) : ", kWindowSizeWidth, kInvalid, [&](const std::string& entry) {
    const auto accepted = ValidWindowSize(entry.empty() ? ViewParameters.WindowSizeText : entry);
    if (accepted) index = *accepted;
    return accepted.has_value();
  });
  ViewParameters.WindowSizeText = std::to_string(index);
  ViewParameters.WindowScale = index / kWindowSizesPerScale;
}

}  // namespace bronquel
