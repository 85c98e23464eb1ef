// The observer and view settings, each kept as the text the menu shows and
// the number the computations use, and the clock readers.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "parameters/zones.h"

namespace bronquel {

struct ViewParameterSet {
  std::int16_t Year = 0;
  std::int16_t Month = 0;
  std::int16_t Day = 0;
  std::int16_t Hour = 0;       // local clock hour, 0..24
  std::int16_t Minute = 0;     // 0..59
  std::string HourText;        // at most 2 characters
  std::string MinuteText;      // at most 2
  std::string TimeText;        // at most 5: HourText ":" MinuteText
  std::string ZoneText;        // at most 9: a code such as "EST", or "UTC+5:30"
  double ZoneOffset = 0;       // hours behind Greenwich (west positive); -1 for an unknown zone
  std::string LatitudeText;    // at most 4
  double Latitude = 0;         // degrees, north positive
  std::string LongitudeText;   // at most 5
  double Longitude = 0;        // degrees west of Greenwich, 0..360
  std::string AzimuthText;     // at most 5
  double Azimuth = 0;          // degrees from north through east
  std::string ElevationText;   // at most 4
  double Elevation = 0;        // degrees above the horizon
  std::string WindowSizeText;  // at most 4: the index 1..10
  double WindowScale = 0;      // the index / 10
};

extern ViewParameterSet ViewParameters;

// Field lengths of the texts; a longer value is cut when stored.
namespace field_length {
constexpr std::size_t kHourText = 2;
constexpr std::size_t kMinuteText = 2;
constexpr std::size_t kTimeText = 5;
constexpr std::size_t kZoneText = kMaxZoneTextLength;
constexpr std::size_t kLatitudeText = 4;
constexpr std::size_t kLongitudeText = 5;
constexpr std::size_t kAzimuthText = 5;
constexpr std::size_t kElevationText = 4;
constexpr std::size_t kWindowSizeText = 4;
}  // namespace field_length

// The ranges the prompts and the view string take, both ends included.
namespace view_limit {
constexpr int kFirstYear = 1000;  // years of the calendar
// The most the int16 Year holds.
constexpr int kLastYear = std::numeric_limits<std::int16_t>::max();
constexpr int kLastHour = 24;             // hours of the clock; 24:00 is a valid time
constexpr int kLastMinute = 59;           // minutes of the hour
constexpr double kMaxLatitudeDeg = 90;    // degrees north or south
constexpr double kMaxLongitudeDeg = 360;  // degrees west of Greenwich, from 0
constexpr double kMaxAzimuthDeg = 360;    // degrees from north through east, from 0
constexpr double kMaxElevationDeg = 90;   // degrees above or below the horizon
constexpr int kLastWindowSize = 10;       // the window-size index, from 1
}  // namespace view_limit

constexpr double kWindowSizesPerScale = 10;  // WindowScale is the index / 10

// Nominal width x height of the view window in degrees, by index 1..10.
extern const std::array<std::string_view, view_limit::kLastWindowSize> WindowSizeLabels;

// Year, Month and Day from the system clock.
void ReadSystemDate();
// Hour, Minute and their two-digit texts from the system clock.
void ReadSystemTime();
// The zone text of the system clock's present UTC offset (ZoneTextForClock),
// or `otherwise` when no zone text can say it.
std::string SystemZoneText(std::string_view otherwise);

// The setters: each stores a parameter's text, cut to its field, and its
// number together, so the two never disagree.

// Sets Hour and Minute and rebuilds HourText, MinuteText and TimeText.
void SetClockTime(int hour, int minute);
// ZoneText and the offset LookUpZone gives for it.
void SetZone(std::string_view text);
void SetLatitude(std::string_view text, double degrees);
void SetLongitude(std::string_view text, double degrees);
void SetAzimuth(std::string_view text, double degrees);
void SetElevation(std::string_view text, double degrees);
// WindowSizeText as the index in decimal, WindowScale the index / 10.
void SetWindowSize(int index);

}  // namespace bronquel
