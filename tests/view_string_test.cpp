// The view string: canonical spellings, the fields it sets, and one clear
// line for each kind of bad field.
#include "parameters/view_string.h"

#include <gtest/gtest.h>

namespace bronquel {
namespace {

// Checks the round trip between a comma-separated view string, the parsed view and the shared
// ViewParameters. ParseViewString returns a view or fills the error text, and WriteViewString
// spells a view in its one canonical form; Canonical joins the two for the spelling tests.
// ApplyViewString puts a view's fields into ViewParameters, and ViewStringOf makes a view from
// them again, which the last test uses to compare everything at once.
std::string Canonical(const std::string& text) {
  std::string error;
  const auto view = ParseViewString(text, error);
  EXPECT_TRUE(view.has_value()) << text << ": " << error;
  // A failed parse is already recorded by the check above, which does not stop the test, so the
  // empty string returned here cannot hide it even where "" is the expected text.
  return view ? WriteViewString(*view) : std::string();
}

TEST(ViewString, CanonicalStringsComeBackUnchanged) {
  // Several cases sit on a limit that must be accepted: 24:00, the years 1000 and 32767, 90
  // degrees of latitude, 360 of longitude, w1 and w10. Coordinates keep at least one decimal,
  // while azimuth and elevation drop a zero fraction. An empty string is a valid view with no
  // fields.
  const char* const cases[] = {
      "2026-12-24T21:00,EST,40.7N,74.0W,az90,el30,w1",
      "",
      "2026-12-24",
      "21:00",
      "24:00",
      "1000-01-01T00:00",
      "32767-12-31",
      "1900-02-29",  // every fourth year is a leap year in the program's calendar
      "PST",
      "2026-12-24T21:00,UTC+5:30,28.6N,77.2E",
      "GMT-3",
      "33.5S,151.2E",
      "0.0N,0.0W",
      "90.0S,360.0W",
      "51.4779N,0.0015W",
      "az0,el-90,w10",
      "az359.9999,el12.5",
      "accurate",
      "night",
      "2026-06-21T23:59,GMT,64.1N,21.9W,az180,el0,w3,accurate,print",
  };
  for (const char* text : cases) EXPECT_EQ(Canonical(text), text);
}

TEST(ViewString, OtherSpellingsBecomeTheCanonicalOne) {
  struct Case {
    const char* given;
    const char* canonical;
  };
  // Fields may come in any order and are written in a fixed one. A longitude of 346.6W becomes 360
  // - 346.6 = 13.4E, while 180E is written as west. Zero takes N or W, and "screen" is left out of
  // the canonical text.
  const Case cases[] = {
      {"2026-12-24t21:00,est,40.70n,74w,AZ90,EL30.0,W1,NIGHT",
       "2026-12-24T21:00,EST,40.7N,74.0W,az90,el30,w1,night"},
      {"w1,el30,az90,74.0W,40.7N,EST,21:00,2026-12-24",
       "2026-12-24T21:00,EST,40.7N,74.0W,az90,el30,w1"},
      {"T21:00", "21:00"},
      {"9:05", "09:05"},
      {"2026-1-5", "2026-01-05"},
      {"screen", ""},
      {"print,accurate", "accurate,print"},
      {"0S", "0.0N"},
      {"0E", "0.0W"},
      {"180E", "180.0W"},
      {"13.4e", "13.4E"},
      {"utc+1", "UTC+1"},
      {"346.6W", "13.4E"},
      {"el-0", "el0"},
      {"az.5", "az0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Canonical(c.given), c.canonical) << c.given;
}

TEST(ViewString, NamesTheBadField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The message quotes the whole field, so a bad time after a good date shows both. Three capitals
  // such as XYZ are taken for a zone, but "Eastern" is an unknown field. "night" and "print" clash
  // because both set the palette. A stray comma makes an empty field, though a wholly empty string
  // is accepted.
  const Case cases[] = {
      {"2026-02-30", "bad date '2026-02-30' in the view (no such day)"},
      {"2026-13-01", "bad date '2026-13-01' in the view (no such month)"},
      {"0999-12-31", "bad date '0999-12-31' in the view (years 1000 to 32767)"},
      {"2026/12/24", "unknown field '2026/12/24' in the view"},
      {"2026-12", "bad date '2026-12' in the view (YYYY-MM-DD)"},
      {"2026-12-x4", "bad date '2026-12-x4' in the view (YYYY-MM-DD)"},
      {"2026-12-24T25:00", "bad time '2026-12-24T25:00' in the view (00:00 to 24:00)"},
      {"24:01", "bad time '24:01' in the view (00:00 to 24:00)"},
      {"21:60", "bad time '21:60' in the view (00:00 to 24:00)"},
      {"21:0", "bad time '21:0' in the view (HH:MM)"},
      {"2026-12-24T", "bad time '2026-12-24T' in the view (HH:MM)"},
      {"XYZ", "bad zone 'XYZ' in the view (not in the zone table)"},
      {"Eastern", "unknown field 'Eastern' in the view"},
      {"UTC+15", "bad zone 'UTC+15' in the view (UTC+H or UTC+H:MM, H 0 to 14, MM 00, 30 or 45)"},
      {"UTC+5:20",
       "bad zone 'UTC+5:20' in the view (UTC+H or UTC+H:MM, H 0 to 14, MM 00, 30 "
       "or 45)"},
      {"91N", "bad latitude '91N' in the view (0 to 90 degrees, N or S)"},
      {"40.12345N", "bad latitude '40.12345N' in the view (0 to 90 degrees, N or S)"},
      {"4O.7N", "bad latitude '4O.7N' in the view (0 to 90 degrees, N or S)"},
      {"360.1W", "bad longitude '360.1W' in the view (0 to 360 degrees, W or E)"},
      {"74..0W", "bad longitude '74..0W' in the view (0 to 360 degrees, W or E)"},
      {"40.7",
       "unknown field '40.7' in the view (a latitude ends in N or S, a longitude in W "
       "or E)"},
      {"-40.7N", "unknown field '-40.7N' in the view"},
      {"az361", "bad azimuth 'az361' in the view (az0 to az360)"},
      {"az", "bad azimuth 'az' in the view (az0 to az360)"},
      {"az-5", "bad azimuth 'az-5' in the view (az0 to az360)"},
      {"el91", "bad elevation 'el91' in the view (el-90 to el90)"},
      {"el--5", "bad elevation 'el--5' in the view (el-90 to el90)"},
      {"w0", "bad window size 'w0' in the view (w1 to w10)"},
      {"w11", "bad window size 'w11' in the view (w1 to w10)"},
      {"w1.5", "bad window size 'w1.5' in the view (w1 to w10)"},
      {"EST,PST", "the view gives the zone twice ('PST')"},
      {"night,print", "the view gives the palette twice ('print')"},
      {"accurate,accurate", "the view gives 'accurate' twice"},
      {"40N,41N", "the view gives the latitude twice ('41N')"},
      {"2026-12-24,2026-12-25", "the view gives the date twice ('2026-12-25')"},
      {"2026-12-24T21:00,22:00", "the view gives the time twice ('22:00')"},
      {"EST,", "empty field in the view"},
      {",EST", "empty field in the view"},
      {"EST,,w1", "empty field in the view"},
      {"EST w1", "unknown field 'EST w1' in the view"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so a message from the case before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseViewString(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ViewString, SetsEveryFieldAsThePromptsDo) {
  std::string error;
  const auto view = ParseViewString("2026-12-24T21:05,PDT,33.5S,151.2E,az90.5,el12.5,w7", error);
  // Stops the test here, since the next line dereferences the view.
  ASSERT_TRUE(view) << error;
  ApplyViewString(*view);
  const ViewParameterSet& p = ViewParameters;
  EXPECT_EQ(p.Year, 2026);
  EXPECT_EQ(p.Month, 12);
  EXPECT_EQ(p.Day, 24);
  EXPECT_EQ(p.TimeText, "21:05");
  EXPECT_EQ(p.ZoneText, "PDT");
  EXPECT_EQ(p.ZoneOffset, 7);
  EXPECT_DOUBLE_EQ(p.Latitude, -33.5);
  EXPECT_EQ(p.LatitudeText, "-33.");  // cut to its four characters, as the prompt does
  // Longitude is held in degrees west: 151.2E is 360 - 151.2 = 208.8.
  EXPECT_DOUBLE_EQ(p.Longitude, 208.8);
  EXPECT_EQ(p.LongitudeText, "208.8");
  EXPECT_DOUBLE_EQ(p.Azimuth, 90.5);
  // The azimuth's text is rounded to a whole number, 90.5 to 91, while the number keeps its
  // fraction.
  EXPECT_EQ(p.AzimuthText, "91");
  EXPECT_EQ(p.ElevationText, "12.5");
  EXPECT_EQ(p.WindowSizeText, "7");
  EXPECT_DOUBLE_EQ(p.WindowScale, 0.7);
  // The parameters name the same view again.
  EXPECT_EQ(WriteViewString(ViewStringOf(ViewParameters)),
            "2026-12-24T21:05,PDT,33.5S,151.2E,az90.5,el12.5,w7");

  // Fields left out keep their values.
  const auto partial = ParseViewString("w2", error);
  ASSERT_TRUE(partial) << error;
  ApplyViewString(*partial);
  // Only the window size has changed. The 33.5S and az90.5 also show that the string is made from
  // the numbers, not from the shortened texts "-33." and "91".
  EXPECT_EQ(WriteViewString(ViewStringOf(ViewParameters)),
            "2026-12-24T21:05,PDT,33.5S,151.2E,az90.5,el12.5,w2");
}

}  // namespace
}  // namespace bronquel
