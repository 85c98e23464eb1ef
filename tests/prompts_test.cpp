// The parameter prompts: what each accepts, and the frame on row 23 that
// asks again until the entry is valid.
#include "shell/prompts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "machine/clock.h"
#include "parameters/view_parameters.h"
#include "test_support.h"

namespace bronquel {
namespace {

// Pushes one entry through the four whole-number checks side by side. A column holding `no` means
// that prompt refuses the entry: "12" is a month, an hour and a minute, but too small for a year.
TEST(PromptEntries, WholeNumberPrompts) {
  struct Case {
    const char* entry;
    std::optional<int> month, year, hour, minute;
  };
  const std::nullopt_t no = std::nullopt;
  // The rows sit on the edges: hours run from 0 to 24 with both ends taken, minutes stop at 59,
  // years go from 1000 to 32767. Leading blanks and a plus sign pass, a trailing blank does not.
  // 257 and 65537 would both turn into 1 if cut to 8 or 16 bits, so the range has to be tested
  // before the number is narrowed.
  const Case cases[] = {
      {"12", 12, no, 12, 12},       {"13", no, no, 13, 13},       {"0", no, no, 0, 0},
      {"257", no, no, no, no},      {"3x", no, no, no, no},       {"  7", 7, no, 7, 7},
      {"7 ", no, no, no, no},       {"+5", 5, no, 5, 5},          {"", no, no, no, no},
      {"24", no, no, 24, 24},       {"25", no, no, no, 25},       {"59", no, no, no, 59},
      {"60", no, no, no, no},       {"-1", no, no, no, no},       {"999", no, no, no, no},
      {"1000", no, 1000, no, no},   {"32767", no, 32767, no, no}, {"32768", no, no, no, no},
      {"99999999", no, no, no, no}, {"65537", no, no, no, no},
  };
  // The generic lambda takes whatever optional a check returns and turns it into optional<int>, so
  // one kind of comparison serves the four columns. An empty optional stays empty.
  auto asInt = [](auto value) { return value ? std::optional<int>(*value) : std::nullopt; };
  for (const Case& c : cases) {
    EXPECT_EQ(asInt(ValidMonth(c.entry)), c.month) << "month " << c.entry;
    EXPECT_EQ(asInt(ValidYear(c.entry)), c.year) << "year " << c.entry;
    EXPECT_EQ(asInt(ValidHour(c.entry)), c.hour) << "hour " << c.entry;
    EXPECT_EQ(asInt(ValidMinute(c.entry)), c.minute) << "minute " << c.entry;
  }
}

TEST(PromptEntries, DaysFollowTheMonthAndEveryFourthYear) {
  struct Case {
    const char* day;
    int month, year;
    bool valid;
  };
  // February has 29 days whenever the year divides by 4, with no exception for centuries. 1900 = 4
  // * 475 therefore takes the 29th, although the Gregorian calendar has no such day; 2026 leaves a
  // remainder of 2 and stops at 28.
  const Case cases[] = {
      {"31", 1, 2026, true},  {"31", 4, 2026, false},  {"30", 4, 2026, true},
      {"29", 2, 1992, true},  {"29", 2, 2000, true},   {"29", 2, 1900, true},
      {"29", 2, 2026, false}, {"28", 2, 2026, true},   {"30", 2, 1992, false},
      {"0", 12, 2026, false}, {"32", 12, 2026, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidDay(c.day, c.month, c.year).has_value(), c.valid)
        << c.day << "/" << c.month << "/" << c.year;
  }
}

TEST(PromptEntries, ZonesPlacesDirectionsAndSizes) {
  EXPECT_EQ(ValidZone("est"), "EST");
  EXPECT_EQ(ValidZone("esx"), "EST");  // the third character is replaced
  // Two letters are enough, as the third is supplied as T; a single letter is not.
  EXPECT_EQ(ValidZone("gm"), "GMT");
  EXPECT_EQ(ValidZone("ut"), std::nullopt);  // UTT is no zone
  EXPECT_EQ(ValidZone("e"), std::nullopt);
  struct ZoneCase {
    const char* entry;
    std::optional<std::string> text;
  };
  // An offset goes with UTC or GMT, and its hours reach 14. Minutes of 30 and 45 pass, 15 does
  // not, nor does a single digit. After a plain code extra characters are dropped, so "pdt+1" is
  // PDT, but a sign after GMT starts an offset that must be complete: "gmtx" passes and "gmt+"
  // fails.
  const ZoneCase zones[] = {
      {"utc", "UTC"},
      {"UTC+1", "UTC+1"},
      {"utc+5:30", "UTC+5:30"},
      {"Gmt-3:30", "GMT-3:30"},
      {"utc+14", "UTC+14"},
      {"UTC-14:45", "UTC-14:45"},
      {"estx", "EST"},
      {"gmtx", "GMT"},
      {"pdt+1", "PDT"},
      {"UTC+15", std::nullopt},
      {"gmt+", std::nullopt},
      {"utc+1:15", std::nullopt},
      {"UTC-5:3", std::nullopt},
      {"utx", std::nullopt},
  };
  for (const ZoneCase& c : zones) EXPECT_EQ(ValidZone(c.entry), c.text) << c.entry;

  struct Case {
    const char* entry;
    std::optional<double> latitude, longitude, azimuth, elevation;
  };
  const std::nullopt_t no = std::nullopt;
  // Latitude and elevation run from -90 to 90, longitude and azimuth from 0 to 360, and compass
  // letters count for the azimuth alone. "nan" needs a refusal of its own kind: it compares false
  // with both bounds, so a test for too small or too large would let it through. It must not pass
  // as the direction "n" either.
  const Case cases[] = {
      {"-90", -90, no, no, -90},  {"90", 90, 90, 90, 90},           {"90.5", no, 90.5, 90.5, no},
      {"-91", no, no, no, no},    {"-90.", -90, no, no, -90},       {"360", no, 360, 360, no},
      {"360.5", no, no, no, no},  {"-1", -1, no, no, -1},           {"1e1", 10, 10, 10, 10},
      {".5", 0.5, 0.5, 0.5, 0.5}, {"1e999", no, no, no, no},        {"nan", no, no, no, no},
      {"inf", no, no, no, no},    {"-1e999", no, no, no, no},       {"-inf", no, no, no, no},
      {"sw", no, no, 225, no},          {"NW", no, no, 315, no},
      {"n", no, no, 0, no},       {"45.5", 45.5, 45.5, 45.5, 45.5}, {"x", no, no, no, no},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidLatitude(c.entry), c.latitude) << "latitude " << c.entry;
    EXPECT_EQ(ValidLongitude(c.entry), c.longitude) << "longitude " << c.entry;
    EXPECT_EQ(ValidAzimuth(c.entry), c.azimuth) << "azimuth " << c.entry;
    EXPECT_EQ(ValidElevation(c.entry), c.elevation) << "elevation " << c.entry;
  }
  EXPECT_EQ(ValidWindowSize("1"), 1);
  EXPECT_EQ(ValidWindowSize("10"), 10);
  EXPECT_EQ(ValidWindowSize("0"), std::nullopt);
  EXPECT_EQ(ValidWindowSize("11"), std::nullopt);
}

// The prompts take their keys from the scripted host and leave their results in the global
// ViewParameters. A test therefore queues its entries first, then calls the prompt, then looks at
// the globals.
class PromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    // The parameters are global, so without this a value set by one test would reach the next.
    ViewParameters = ViewParameterSet{};
    ViewParameters.Year = 2026;
    ViewParameters.Month = 1;
    // The 31st is valid in January but not in February, which the test that changes the month
    // relies on.
    ViewParameters.Day = 31;
    SetClockTime(9, 5);
    ViewParameters.ZoneText = "EST";
    // Offsets count hours west of Greenwich as positive: EST is 5, while UTC+5:30 is stored as
    // -5.5.
    ViewParameters.ZoneOffset = 5;
    // This text differs from the "27.0" that the prompt makes out of the number 27, so a text made
    // anew can be told from one left alone.
    ViewParameters.LatitudeText = "27";
    ViewParameters.Latitude = 27;
    ViewParameters.LongitudeText = "82.5";
    ViewParameters.Longitude = 82.5;
    ViewParameters.AzimuthText = "30";
    ViewParameters.Azimuth = 30;
    ViewParameters.ElevationText = "30";
    ViewParameters.Elevation = 30;
    ViewParameters.WindowSizeText = "3";
    ViewParameters.WindowScale = 0.3;
  }
  // The clock reading is global too; a fixed one left behind would carry over into later tests.
  void TearDown() override { SetClockReading(std::nullopt); }

  ScriptedHost host_;
};

TEST_F(PromptTest, AnInvalidEntryAsksAgainAfterTheErrorText) {
  // While the second entry is typed, row 23 shows the error, then the prompt.
  host_.TypeLine("13");
  std::string row23;
  // Runs once "13" has been refused and the prompt wants more keys. The row is copied before the 2
  // is pressed, because the echo would add to it, and inside the callback, because the row is
  // blank again when the prompt returns.
  host_.Then([&] {
    row23 = TrimmedRow(23);
    PressCharacter('2');
  });
  // An empty line is just the Enter that ends the entry begun with the 2 above.
  host_.TypeLine("");
  MonthPrompt();
  EXPECT_EQ(ViewParameters.Month, 2);
  EXPECT_EQ(row23, "         Invalid. Re-enter Month :");
  EXPECT_EQ(TrimmedRow(23), "");  // cleared after the prompt
  // The day is not tested again: 31 stays in February.
  EXPECT_EQ(ViewParameters.Day, 31);
  // An empty entry stands for the current day, which February refuses.
  host_.TypeLine("");
  host_.TypeLine("28");
  DayPrompt();
  EXPECT_EQ(ViewParameters.Day, 28);
}

TEST_F(PromptTest, EmptyEntriesKeepValuesAndMakeTextsAnew) {
  for (int i = 0; i < 4; ++i) host_.TypeLine("");  // latitude, longitude, azimuth, elevation
  LocationPrompt();
  AzimuthPrompt();
  ElevationPrompt();
  EXPECT_EQ(ViewParameters.LatitudeText, "27.0");
  EXPECT_EQ(ViewParameters.LongitudeText, "82.5");
  EXPECT_EQ(ViewParameters.AzimuthText, "30");
  EXPECT_EQ(ViewParameters.ElevationText, "30");
  // Four empty entries were enough and none is left over, so no prompt asked twice.
  EXPECT_TRUE(host_.Finished());
}

TEST_F(PromptTest, PlaceTextsAreMadeFromTheNumber) {
  host_.TypeLine("-90.5");  // only -90. is kept: four characters
  host_.TypeLine("5");
  LocationPrompt();
  EXPECT_EQ(ViewParameters.Latitude, -90);
  // The entry is cut before it is tested: -90.5 would be out of range, but "-90." reads as -90.
  // The text made from that number is cut to four characters as well.
  EXPECT_EQ(ViewParameters.LatitudeText, "-90.");
  EXPECT_EQ(ViewParameters.LongitudeText, "5.0");
  host_.TypeLine("-33.5");
  host_.TypeLine("151.25");
  LocationPrompt();
  EXPECT_EQ(ViewParameters.LatitudeText, "-33.");  // -33.5 cut to 4
  EXPECT_EQ(ViewParameters.Latitude, -33);
  // The text is rounded to one decimal while the number keeps both. 151.25 lies exactly halfway
  // and goes up to 151.3.
  EXPECT_EQ(ViewParameters.LongitudeText, "151.3");
  EXPECT_DOUBLE_EQ(ViewParameters.Longitude, 151.25);
}

TEST_F(PromptTest, DirectionAndWindowTexts) {
  host_.TypeLine("sw");
  AzimuthPrompt();
  EXPECT_EQ(ViewParameters.Azimuth, 225);
  EXPECT_EQ(ViewParameters.AzimuthText, "225");
  host_.TypeLine("45.5");
  AzimuthPrompt();
  EXPECT_EQ(ViewParameters.AzimuthText, "46");  // rounded, halves away from zero
  host_.TypeLine("7.25");
  ElevationPrompt();
  EXPECT_EQ(ViewParameters.ElevationText, "7.3");
  host_.TypeLine("-45.5");  // the entry keeps four characters: -45.
  ElevationPrompt();
  EXPECT_EQ(ViewParameters.ElevationText, "-45");
  host_.TypeLine("45");
  ElevationPrompt();
  EXPECT_EQ(ViewParameters.ElevationText, "45");
  host_.TypeLine("10");
  WindowSizePrompt();
  EXPECT_EQ(ViewParameters.WindowSizeText, "10");
  // The scale is the window size divided by 10.
  EXPECT_DOUBLE_EQ(ViewParameters.WindowScale, 1.0);
}

TEST_F(PromptTest, ZoneErrorTextAndStoredCode) {
  host_.TypeLine("ut");
  std::string row23;
  // Presses no key: it only copies the row while the second prompt stands there, before "pd" is
  // echoed.
  host_.Then([&] { row23 = TrimmedRow(23); });
  host_.TypeLine("pd");
  ZonePrompt();
  EXPECT_EQ(row23, "         GMT A/E/C/M/P/ST or /DT. Re-enter Time Zone in U.S. (XXX form) :");
  EXPECT_EQ(ViewParameters.ZoneText, "PDT");
  EXPECT_EQ(ViewParameters.ZoneOffset, 7);
}

TEST_F(PromptTest, OffsetZonesAreStoredAsTypedInUpperCase) {
  host_.TypeLine("utc+15");  // refused
  host_.TypeLine("utc+5:30");
  ZonePrompt();
  // After the error text the entry's echo ran on into row 24: cleared too.
  EXPECT_EQ(TrimmedRow(23), "");
  EXPECT_EQ(TrimmedRow(24), "");
  EXPECT_EQ(ViewParameters.ZoneText, "UTC+5:30");
  EXPECT_EQ(ViewParameters.ZoneOffset, -5.5);  // ahead of Greenwich
  // The empty entry keeps the offset zone.
  host_.TypeLine("");
  ZonePrompt();
  EXPECT_EQ(ViewParameters.ZoneText, "UTC+5:30");
  // Nine characters are just enough for the longest offset form, "UTC-12:45", so the xyz is lost
  // before the entry is tested.
  host_.TypeLine("UTC-12:45xyz");  // the entry keeps nine characters
  ZonePrompt();
  EXPECT_EQ(ViewParameters.ZoneText, "UTC-12:45");
  // 45 minutes are 0.75 of an hour, and a zone behind Greenwich is positive.
  EXPECT_EQ(ViewParameters.ZoneOffset, 12.75);
  EXPECT_TRUE(host_.Finished());
}

TEST_F(PromptTest, HoursThenMinutesOrTheClock) {
  host_.TypeLine("24");
  host_.TypeLine("60");
  host_.TypeLine("7");
  TimePrompt();
  // 24 is kept as typed, not turned into 00, and 60 is refused before 7 is taken and padded to two
  // digits.
  EXPECT_EQ(ViewParameters.TimeText, "24:07");
  SetClockReading(ClockReading{2026, 12, 22, 0, 0});
  host_.TypeLine("Update");  // no minutes prompt follows
  TimePrompt();
  EXPECT_EQ(ViewParameters.TimeText, "00:00");
  EXPECT_TRUE(host_.Finished());
}

// 126 characters (all a line holds) and then control characters typed into
// every prompt: the long entry is refused or cut to the prompt's width, the
// control characters are not taken, so the empty entry keeps every value,
// and each text still fits its field.
TEST_F(PromptTest, LongAndControlEntriesInEveryPromptKeepTheValues) {
  struct Case {
    const char* name;
    void (*prompt)();
    bool twoPrompts;
  };
  const Case cases[] = {
      {"month", MonthPrompt, false},         {"day", DayPrompt, false},
      {"year", YearPrompt, false},           {"time", TimePrompt, true},
      {"zone", ZonePrompt, false},           {"location", LocationPrompt, true},
      {"azimuth", AzimuthPrompt, false},     {"elevation", ElevationPrompt, false},
      {"window", WindowSizePrompt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework calls SetUp once for the whole test, so it is called again here to give each
    // prompt the same starting values.
    SetUp();
    const ViewParameterSet before = ViewParameters;
    host_.TypeLine(std::string(126, '9'));
    for (const std::uint8_t control : {1, 9, 27, 31}) {
      // The callback runs later, inside the prompt, when the loop variable is gone; it must hold
      // its own copy of the character.
      host_.Then([control] { PushKey(KeyPress{.scanCode = 0x1E, .character = control}); });
    }
    // One empty entry more for the second prompt of time and location.
    host_.TypeLine("");
    host_.TypeLine("");
    // Running out of input is caught so that it counts as a failure of this prompt and the loop
    // still reaches the others.
    try {
      c.prompt();
    } catch (const InputExhausted&) {
      ADD_FAILURE() << "the prompt asked again";
    }
    const ViewParameterSet& p = ViewParameters;
    EXPECT_EQ(p.Month, before.Month);
    EXPECT_EQ(p.Day, before.Day);
    EXPECT_EQ(p.Year, before.Year);
    EXPECT_EQ(p.TimeText, before.TimeText);
    EXPECT_EQ(p.ZoneText, before.ZoneText);
    EXPECT_DOUBLE_EQ(p.Latitude, before.Latitude);
    EXPECT_DOUBLE_EQ(p.Longitude, before.Longitude);
    EXPECT_DOUBLE_EQ(p.Azimuth, before.Azimuth);
    EXPECT_DOUBLE_EQ(p.Elevation, before.Elevation);
    EXPECT_DOUBLE_EQ(p.WindowScale, before.WindowScale);
    // The place and direction texts may be made anew from the number, so their length is checked
    // here rather than their old wording.
    EXPECT_LE(p.LatitudeText.size(), field_length::kLatitudeText);
    EXPECT_LE(p.LongitudeText.size(), field_length::kLongitudeText);
    EXPECT_LE(p.AzimuthText.size(), field_length::kAzimuthText);
    EXPECT_LE(p.ElevationText.size(), field_length::kElevationText);
    EXPECT_LE(p.WindowSizeText.size(), field_length::kWindowSizeText);
    // A control character taken would have made the second entry invalid too.
    EXPECT_EQ(host_.Finished(), c.twoPrompts);
    while (!host_.Finished()) host_.Pump(PumpReason::kPollKey);  // the unused empty entry
    // Pumping the unused entry puts its key in the buffer, where the next prompt would read it as
    // an answer.
    ClearKeyboard();
  }
}

// In 16 signed bits 32768 would wrap to -32768. It is refused like 999, which is below the lowest
// year, and the third entry is stored.
TEST_F(PromptTest, AYearTooLargeForItsFieldIsRefusedNotWrapped) {
  host_.TypeLine("32768");
  host_.TypeLine("999");
  host_.TypeLine("1992");
  YearPrompt();
  EXPECT_EQ(ViewParameters.Year, 1992);
}

}  // namespace
}  // namespace bronquel
