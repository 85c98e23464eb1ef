// The clock readers and the U.S. zone table.
#include <gtest/gtest.h>

#include "machine/clock.h"
#include "parameters/view_parameters.h"

namespace bronquel {
namespace {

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
  const Case cases[] = {{"EST", 5}, {"PDT", 7}, {"GMT", 0}, {"UCT", 0}, {"ADT", 3},
                        {"PST", 8}, {"est", -1}, {"ES", -1}, {"ESTX", -1}, {"", -1},
                        {"UTT", -1}};
  for (const Case& c : cases) EXPECT_EQ(LookUpZone(c.code), c.offset) << c.code;
}

}  // namespace
}  // namespace bronquel
