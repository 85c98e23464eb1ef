/*
 * Holds the one global set of view parameters and the functions that fill it. The text setters cut
 * a text to its field and store the number beside it in the same call. The clock readers take a
 * fresh reading on each call, and the time reader goes through SetClockTime so that its texts are
 * rebuilt too. Nothing here checks ranges, so callers must pass values already within view_limit.
 */
#include "parameters/view_parameters.h"

#include "machine/clock.h"
#include "screen/text_helpers.h"

namespace bronquel {

ViewParameterSet ViewParameters;

const std::array<std::string_view, view_limit::kLastWindowSize> WindowSizeLabels = {
    "120x90", "80x50", "60x36", "48x28", "36x22", "30x18", "28x15", "24x12", "22x11", "20x10"};

namespace {

std::string Cut(std::string_view text, std::size_t length) {
  // substr stops at the end of a shorter text, so only longer ones lose characters.
  return std::string(text.substr(0, length));
}

}  // namespace

void ReadSystemDate() {
  const ClockReading now = ReadClock();
  ViewParameters.Year = static_cast<std::int16_t>(now.year);
  ViewParameters.Month = static_cast<std::int16_t>(now.month);
  ViewParameters.Day = static_cast<std::int16_t>(now.day);
}

void SetClockTime(int hour, int minute) {
  ViewParameters.Hour = static_cast<std::int16_t>(hour);
  ViewParameters.Minute = static_cast<std::int16_t>(minute);
  ViewParameters.HourText = Cut(TwoDigitText(hour), field_length::kHourText);
  ViewParameters.MinuteText = Cut(TwoDigitText(minute), field_length::kMinuteText);
  // Joined from the parts already cut, so it can't exceed 2 + 1 + 2 = 5 characters.
  ViewParameters.TimeText = ViewParameters.HourText + ":" + ViewParameters.MinuteText;
}

std::string SystemZoneText(std::string_view otherwise) {
  const ClockZone zone = ReadClockZone();
  return ZoneTextForClock(zone.secondsEast, zone.daylight).value_or(std::string(otherwise));
}

void SetZone(std::string_view text) {
  ViewParameters.ZoneText = Cut(text, field_length::kZoneText);
  // Looks up the stored text, not the argument, so the offset belongs to what the menu shows even
  // after a cut.
  ViewParameters.ZoneOffset = LookUpZone(ViewParameters.ZoneText);
}

void SetLatitude(std::string_view text, double degrees) {
  ViewParameters.LatitudeText = Cut(text, field_length::kLatitudeText);
  ViewParameters.Latitude = degrees;
}

void SetLongitude(std::string_view text, double degrees) {
  ViewParameters.LongitudeText = Cut(text, field_length::kLongitudeText);
  ViewParameters.Longitude = degrees;
}

void SetAzimuth(std::string_view text, double degrees) {
  ViewParameters.AzimuthText = Cut(text, field_length::kAzimuthText);
  ViewParameters.Azimuth = degrees;
}

void SetElevation(std::string_view text, double degrees) {
  ViewParameters.ElevationText = Cut(text, field_length::kElevationText);
  ViewParameters.Elevation = degrees;
}

void SetWindowSize(int index) {
  ViewParameters.WindowSizeText = Cut(std::to_string(index), field_length::kWindowSizeText);
  // The divisor is a double, so index 3 gives 0.3; an integer divisor would give 0 for each index
  // below 10.
  ViewParameters.WindowScale = index / kWindowSizesPerScale;
}

void ReadSystemTime() {
  const ClockReading now = ReadClock();
  SetClockTime(now.hour, now.minute);
}

}  // namespace bronquel
