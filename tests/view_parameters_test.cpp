// The clock readers and the U.S. zone table.
#include "parameters/view_parameters.h"

#include <gtest/gtest.h>

#include "machine/clock.h"

namespace bronquel {
namespace {

// Checks what the clock readers and the setters leave in the shared ViewParameters, and the zone
// lookup by its return value alone. A reader takes the reading last given to SetClockReading, so
// that call comes first, and the test withdraws the reading when it is done. The setter test
// begins with a fresh ViewParameterSet, so values left by an earlier test cannot satisfy its
// checks.
TEST(ReadSystemTime, WritesTwoDigitTexts) {
  struct Case {
    int hour, minute;
    const char* text;
  };
  const Case cases[] = {{9, 5, "09:05"}, {0, 0, "00:00"}, {23, 59, "23:59"}};
  for (const Case& c : cases) {
    SetClockReading(ClockReading{2026, 12, 22, c.hour, c.minute});
    ReadSystemTime();
    EXPECT_EQ(ViewParameters.Hour, c.hour);
    EXPECT_EQ(ViewParameters.Minute, c.minute);
    EXPECT_EQ(ViewParameters.TimeText, c.text);
  }
  // The loop's last reading still holds here, and all three cases carry the same date.
  ReadSystemDate();
  EXPECT_EQ(ViewParameters.Year, 2026);
  EXPECT_EQ(ViewParameters.Month, 12);
  EXPECT_EQ(ViewParameters.Day, 22);
  SetClockReading(std::nullopt);
}

TEST(LookUpZone, MatchesExactUpperCaseCodesOnly) {
  struct Case {
    const char* code;
    int offset;
  };
  // The whole code must match, case included: "ES" is too short, "ESTX" too long and "est" in the
  // wrong case, so each gives -1.
  const Case cases[] = {{"EST", 5},  {"PDT", 7}, {"GMT", 0},   {"UCT", 0}, {"ADT", 3}, {"PST", 8},
                        {"est", -1}, {"ES", -1}, {"ESTX", -1}, {"", -1},   {"UTT", -1}};
  for (const Case& c : cases) EXPECT_EQ(LookUpZone(c.code), c.offset) << c.code;
}

// Each setter stores the text cut to its field together with the number.
TEST(ViewParameterSetters, SetTextAndNumberTogether) {
  ViewParameters = ViewParameterSet{};
  SetLatitude("-33.5", -33.5);
  EXPECT_EQ(ViewParameters.LatitudeText, "-33.");
  // Only the text is cut, here to four characters; the number keeps its half degree.
  EXPECT_EQ(ViewParameters.Latitude, -33.5);
  SetLongitude("151.25", 151.25);
  EXPECT_EQ(ViewParameters.LongitudeText, "151.2");
  EXPECT_EQ(ViewParameters.Longitude, 151.25);
  SetAzimuth("123456", 123456);
  EXPECT_EQ(ViewParameters.AzimuthText, "12345");
  SetElevation("-45.5", -45.5);
  EXPECT_EQ(ViewParameters.ElevationText, "-45.");
  EXPECT_EQ(ViewParameters.Elevation, -45.5);
  SetWindowSize(7);
  EXPECT_EQ(ViewParameters.WindowSizeText, "7");
  EXPECT_DOUBLE_EQ(ViewParameters.WindowScale, 0.7);
  SetZone("PDT");
  EXPECT_EQ(ViewParameters.ZoneOffset, 7);
  SetZone("UTC+5:45");
  EXPECT_EQ(ViewParameters.ZoneText, "UTC+5:45");
  // Zones ahead of Greenwich count as negative hours: 5:45 is 5 + 45/60 = 5.75, hence -5.75.
  EXPECT_EQ(ViewParameters.ZoneOffset, -5.75);
  SetZone("UTC+14:45junk");  // cut to the field, which still names the zone
  EXPECT_EQ(ViewParameters.ZoneText, "UTC+14:45");
  EXPECT_EQ(ViewParameters.ZoneOffset, -14.75);
  SetZone("est");
  EXPECT_EQ(ViewParameters.ZoneOffset, -1);
  SetClockTime(7, 5);
  EXPECT_EQ(ViewParameters.TimeText, "07:05");
  SetClockTime(123, 5);  // the hour's text cut to its two characters
  // The number is not cut with the text, and TimeText shows the cut hour.
  EXPECT_EQ(ViewParameters.Hour, 123);
  EXPECT_EQ(ViewParameters.HourText, "12");
  EXPECT_EQ(ViewParameters.TimeText, "12:05");
}

}  // namespace
}  // namespace bronquel
