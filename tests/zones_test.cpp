// Zone texts: the table's codes and the UTC and GMT offsets, read and
// written, with the program's sign (behind Greenwich, west positive), and
// what the sky makes of them.
#include "parameters/zones.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ephemeris/moon_position.h"
#include "ephemeris/sidereal_time.h"
#include "parameters/view_parameters.h"

namespace bronquel {
namespace {

TEST(ParseZoneText, TableCodesAndUniversalOffsets) {
  struct Case {
    const char* text;
    std::optional<int> minutesBehind;
  };
  const std::nullopt_t no = std::nullopt;
  const Case cases[] = {
      // The table, exactly as it stands.
      {"EST", 300},
      {"PDT", 420},
      {"ADT", 180},
      {"GMT", 0},
      {"CUT", 0},
      {"UCT", 0},
      // East of Greenwich is ahead, so behind by a negative amount.
      {"UTC", 0},
      {"UTC+1", -60},
      {"GMT+1", -60},
      {"UTC-1", 60},
      {"GMT-10", 600},
      {"UTC+5:30", -330},
      {"UTC+5:45", -345},
      {"UTC-3:30", 210},
      {"UTC+05:30", -330},
      {"UTC+14", -840},
      {"UTC-14", 840},
      {"UTC+14:45", -885},
      {"UTC+0", 0},
      {"UTC-0", 0},
      {"UTC+9:00", -540},
      // Everything else names no zone.
      {"utc", no},
      {"est", no},
      {"gmt+1", no},
      {"UTT", no},
      {"", no},
      {"UTC+15", no},
      {"UTC-15", no},
      {"UTC+1:15", no},
      {"UTC+1:3", no},
      {"UTC+1:300", no},
      {"UTC+", no},
      {"UTC1", no},
      {"UTC+123", no},
      {"UTC +1", no},
      {"UTC+1 ", no},
      {" UTC", no},
      {"UTC+1:", no},
      {"UTC+:30", no},
      {"UCT+1", no},
      {"EST+1", no},
      {"GMTX", no},
      {"UTC++1", no},
      {"UTC+-1", no},
      {"UTC+1:3x", no},
      {"UTCUTC", no},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseZoneText(c.text), c.minutesBehind) << c.text;
}

// The settings file and the view string tell a table code by its length.
TEST(ZoneTable, EveryCodeHasTheCodeLength) {
  for (const ZoneEntry& entry : ZoneTable) {
    EXPECT_EQ(entry.code.size(), kZoneCodeLength) << entry.code;
  }
}

// An offset the user meant, whether it names a zone or not: the prompt
// refuses "UTC+15" rather than read it as a table code by its first letters.
TEST(LooksLikeUniversalOffset, UtcOrGmtAndASign) {
  struct Case {
    const char* text;
    bool offset;
  };
  const Case cases[] = {
      {"UTC+5", true}, {"GMT-3:30", true}, {"UTC+15", true},  {"UTC-", true},   {"GMT+x", true},
      {"UTC", false},  {"GMT", false},     {"UTC5", false},   {"UCT+1", false}, {"EST+1", false},
      {"UT+1", false}, {"utc+1", false},   {" UTC+1", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeUniversalOffset(c.text), c.offset) << c.text;
}

TEST(LookUpZone, HoursBehindWithFractionsOrMinusOneForNoZone) {
  EXPECT_EQ(LookUpZone("EST"), 5);
  EXPECT_EQ(LookUpZone("UTC+5:30"), -5.5);
  EXPECT_EQ(LookUpZone("UTC-3:45"), 3.75);
  EXPECT_EQ(LookUpZone("UTC-9"), 9);
  EXPECT_EQ(LookUpZone("est"), -1);
  EXPECT_EQ(LookUpZone("UTC+15"), -1);
}

TEST(ZoneTextForClock, TheTableFirstThenTheOffsetWrittenOut) {
  constexpr long kHour = 3600;
  struct Case {
    long secondsEast;
    bool daylight;
    std::optional<std::string> text;
  };
  const std::nullopt_t no = std::nullopt;
  const Case cases[] = {
      {-5 * kHour, false, "EST"},  // New York in winter
      {-4 * kHour, true, "EDT"},   // and in summer
      {-4 * kHour, false, "AST"},
      {-5 * kHour, true, "CDT"},
      {-7 * kHour, false, "MST"},  // Arizona keeps standard time
      {-8 * kHour, true, "PST"},   // no daylight code at 8: the first with it
      {-3 * kHour, false, "ADT"},  // no standard code at 3: the first with it
      {0, false, "GMT"},
      {0, true, "GMT"},
      {kHour, false, "UTC+1"},  // Berlin in winter
      {2 * kHour, true, "UTC+2"},
      {5 * kHour + 1800, false, "UTC+5:30"},  // Kolkata
      {5 * kHour + 2700, false, "UTC+5:45"},  // Kathmandu
      {14 * kHour, false, "UTC+14"},          // Kiritimati
      {-10 * kHour, false, "UTC-10"},
      {-(3 * kHour + 1800), false, "UTC-3:30"},
      {1172, false, no},  // a local mean time in seconds
      {20 * 60, false, no},
      {15 * kHour, false, no},
      {-15 * kHour, false, no},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoneTextForClock(c.secondsEast, c.daylight), c.text) << c.secondsEast;
  }
}

// Every offset a zone text can say comes back from the text it is written
// as, with the program's sign.
TEST(ZoneTextForClock, EveryTextItWritesReadsBackAsItsOffset) {
  for (int minutesEast = -15 * 60; minutesEast <= 15 * 60; minutesEast += 15) {
    for (const bool daylight : {false, true}) {
      const auto text = ZoneTextForClock(minutesEast * 60L, daylight);
      const int minutes = std::abs(minutesEast) % 60;
      const bool sayable = std::abs(minutesEast) <= 14 * 60 + 45 && minutes != 15;
      ASSERT_EQ(text.has_value(), sayable) << minutesEast;
      if (text) {
        EXPECT_LE(text->size(), kMaxZoneTextLength);
        EXPECT_EQ(ParseZoneText(*text), -minutesEast) << *text;
      }
    }
  }
}

// The sign as the sky sees it: 21:00 at UTC+5:30 is 15:30 at Greenwich, so
// the Moon is the same and the sidereal offset nearly so: its year angle
// follows the local clock, 2pi/365.25 a day, under 0.011 for these 14 hours
// at most, where a wrong sign would be off by hours of angle.
TEST(ZoneOffsets, AZoneEastOfGreenwichIsAheadOfIt) {
  struct Clock {
    const char* zone;
    int day, hour, minute;
  };
  const Clock same[] = {{"UTC+5:30", 11, 21, 0},
                        {"GMT", 11, 15, 30},
                        {"EST", 11, 10, 30},
                        {"UTC-12:45", 11, 2, 45},
                        {"UTC+14", 12, 5, 30}};
  ViewParameterSet view;
  view.Year = 1992;
  view.Month = 4;
  view.Latitude = 27.2;
  view.Longitude = 82.5;
  auto viewAt = [&](const Clock& clock) {
    view.Day = static_cast<std::int16_t>(clock.day);
    view.Hour = static_cast<std::int16_t>(clock.hour);
    view.Minute = static_cast<std::int16_t>(clock.minute);
    view.ZoneOffset = LookUpZone(clock.zone);
    return SiderealOffsetFor(ObserverAnglesFor(view));
  };
  constexpr double kYearAngleSlack = 0.011;
  const double greenwich = viewAt(same[1]);
  const MoonPosition moon = ComputeMoonPosition(15, 30, 4, 11, 1992, 0);
  for (const Clock& clock : same) {
    EXPECT_NEAR(viewAt(clock), greenwich, kYearAngleSlack) << clock.zone;
    const MoonPosition local =
        ComputeMoonPosition(clock.hour, clock.minute, 4, clock.day, 1992, LookUpZone(clock.zone));
    EXPECT_NEAR(local.rightAscensionHours, moon.rightAscensionHours, 1e-9) << clock.zone;
    EXPECT_NEAR(local.declinationDeg, moon.declinationDeg, 1e-9) << clock.zone;
  }
}

}  // namespace
}  // namespace bronquel
