#include "parameters/view_parameters.h"

#include <cmath>

#include "machine/clock.h"
#include "screen/text_helpers.h"

namespace bronquel {

ViewParameterSet ViewParameters;

const std::array<std::string_view, 10> WindowSizeLabels = {
    "120x90", "80x50", "60x36", "48x28", "36x22", "30x18", "28x15", "24x12", "22x11", "20x10"};

const std::array<ZoneEntry, 13> ZoneTable = {{
    {"GMT", 0},
    {"CUT", 0},
    {"UCT", 0},
    {"ADT", 3},
    {"AST", 4},
    {"EDT", 4},
    {"EST", 5},
    {"CDT", 5},
    {"CST", 6},
    {"MDT", 6},
    {"MST", 7},
    {"PDT", 7},
    {"PST", 8},
}};

std::int16_t LookUpZone(std::string_view code) {
  for (const ZoneEntry& entry : ZoneTable) {
    if (entry.code == code) return entry.offset;
  }
  return -1;
}

namespace {

// Decimal with a "0" put in front while shorter than two characters.
std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  while (text.size() < 2) text.insert(text.begin(), '0');
  return text.substr(0, 2);
}

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

}  // namespace

int DaysInMonth(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return year % 4 == 0 ? 29 : 28;
    default:
      return 31;
  }
}

void SetLatitude(double degrees) {
  ViewParameters.Latitude = degrees;
  ViewParameters.LatitudeText = Cut(RealToText(degrees, 1), field_length::kLatitudeText);
}

void SetLongitude(double degrees) {
  ViewParameters.Longitude = degrees;
  ViewParameters.LongitudeText = Cut(RealToText(degrees, 1), field_length::kLongitudeText);
}

void SetAzimuth(double degrees) {
  ViewParameters.Azimuth = degrees;
  ViewParameters.AzimuthText = Cut(RealToText(degrees, 0), field_length::kAzimuthText);
}

void SetElevation(double degrees) {
  ViewParameters.Elevation = degrees;
  // Whole degrees show without decimals (45), others with one (12.5).
  const bool whole = degrees == std::trunc(degrees);
  ViewParameters.ElevationText =
      Cut(RealToText(degrees, whole ? 0 : 1), field_length::kElevationText);
}

void SetWindowSize(int index) {
  ViewParameters.WindowSizeText = std::to_string(index);
  ViewParameters.WindowScale = index / kWindowSizesPerScale;
}

void SetZone(std::string_view code) {
  ViewParameters.ZoneText = Cut(std::string(code), field_length::kZoneText);
  ViewParameters.ZoneOffset = LookUpZone(ViewParameters.ZoneText);
}

void ReadSystemDate() {
  const ClockReading now = ReadClock();
  ViewParameters.Year = static_cast<std::int16_t>(now.year);
  ViewParameters.Month = static_cast<std::int16_t>(now.month);
  ViewParameters.Day = static_cast<std::int16_t>(now.day);
}

void SetClockTime(int hour, int minute) {
  ViewParameters.Hour = static_cast<std::int16_t>(hour);
  ViewParameters.Minute = static_cast<std::int16_t>(minute);
  ViewParameters.HourText = TwoDigits(hour);
  ViewParameters.MinuteText = TwoDigits(minute);
  ViewParameters.TimeText = ViewParameters.HourText + ":" + ViewParameters.MinuteText;
}

void ReadSystemTime() {
  const ClockReading now = ReadClock();
  SetClockTime(now.hour, now.minute);
}

}  // namespace bronquel
