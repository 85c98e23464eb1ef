// The observer and view settings, each kept as the text the menu shows and
// the number the computations use; the clock readers and the U.S. zone table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bronquel {

struct ViewParameterSet {
  std::int16_t Year = 0;
  std::int16_t Month = 0;
  std::int16_t Day = 0;
  std::int16_t Hour = 0;        // local clock hour, 0..24
  std::int16_t Minute = 0;      // 0..59
  std::string HourText;         // at most 2 characters
  std::string MinuteText;       // at most 2
  std::string TimeText;         // at most 5: HourText ":" MinuteText
  std::string ZoneText;         // at most 3, e.g. "EST"
  std::int16_t ZoneOffset = 0;  // hours behind Greenwich; -1 for an unknown code
  std::string LatitudeText;     // at most 4
  double Latitude = 0;          // degrees, north positive
  std::string LongitudeText;    // at most 5
  double Longitude = 0;         // degrees west of Greenwich, 0..360
  std::string AzimuthText;      // at most 5
  double Azimuth = 0;           // degrees from north through east
  std::string ElevationText;    // at most 4
  double Elevation = 0;         // degrees above the horizon
  std::string WindowSizeText;   // at most 4: the index 1..10
  double WindowScale = 0;       // the index / 10
};

extern ViewParameterSet ViewParameters;

// Field lengths of the texts; a longer value is cut when stored.
namespace field_length {
constexpr std::size_t kHourText = 2;
constexpr std::size_t kMinuteText = 2;
constexpr std::size_t kTimeText = 5;
constexpr std::size_t kZoneText = 3;
constexpr std::size_t kLatitudeText = 4;
constexpr std::size_t kLongitudeText = 5;
constexpr std::size_t kAzimuthText = 5;
constexpr std::size_t kElevationText = 4;
constexpr std::size_t kWindowSizeText = 4;
}  // namespace field_length

constexpr double kWindowSizesPerScale = 10;  // WindowScale is the index / 10

// Nominal width x height of the view window in degrees, by index 1..10.
extern const std::array<std::string_view, 10> WindowSizeLabels;

struct ZoneEntry {
  std::string_view code;
  std::int16_t offset;  // hours the zone's clock is behind Greenwich
};
extern const std::array<ZoneEntry, 13> ZoneTable;

// The zone's offset for an exact three-letter upper-case code, or -1.
std::int16_t LookUpZone(std::string_view code);

// The day rule: every year divisible by 4 is a leap year, centuries too.
int DaysInMonth(int month, int year);

// Setters that store a value as the prompts do: the number and the text the
// menu shows, cut to its field.
void SetLatitude(double degrees);     // text with one decimal
void SetLongitude(double degrees);    // text with one decimal
void SetAzimuth(double degrees);      // text in whole degrees
void SetElevation(double degrees);    // whole degrees bare, others with one decimal
void SetWindowSize(int index);        // 1..10; WindowScale is the index / 10
void SetZone(std::string_view code);  // the code and its offset (-1 when unknown)

// Year, Month and Day from the system clock.
void ReadSystemDate();
// Hour, Minute and their two-digit texts from the system clock.
void ReadSystemTime();
// Sets Hour and Minute and rebuilds HourText, MinuteText and TimeText.
void SetClockTime(int hour, int minute);

}  // namespace bronquel
