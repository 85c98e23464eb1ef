// The days of a month by the two leap-year rules.
#include "parameters/calendar.h"

#include <gtest/gtest.h>

namespace bronquel {
namespace {

TEST(Calendar, TheTwoRulesDifferOnlyInCenturiesNotDivisibleBy400) {
  struct Case {
    int year, month, julian, gregorian;
  };
  const Case cases[] = {
      {2024, 2, 29, 29}, {2023, 2, 28, 28},  {2000, 2, 29, 29},  {1900, 2, 29, 28},
      {2100, 2, 29, 28}, {1000, 2, 29, 28},  {2023, 1, 31, 31},  {2023, 4, 30, 30},
      {2023, 6, 30, 30}, {2023, 9, 30, 30},  {2023, 11, 30, 30}, {2023, 12, 31, 31},
      {2023, 0, 31, 31}, {2023, 13, 31, 31},  // no such month: no day is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(DaysInMonthJulianRule(c.year, c.month), c.julian);
    EXPECT_EQ(DaysInMonthGregorianRule(c.year, c.month), c.gregorian);
  }
}

}  // namespace
}  // namespace bronquel
