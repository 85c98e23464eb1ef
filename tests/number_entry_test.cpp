// The number conversions of the prompts, the settings recall and the star
// reader: what is a number, what is not, and the readers' 0 for the rest.
#include "screen/number_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace bronquel {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(NumberEntry, WholeNumbers) {
  struct Case {
    std::string_view text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"42", 42},
      {"   42", 42},  // leading blanks are skipped
      {"+7", 7},
      {"-0", 0},
      {"007", 7},
      {"-12", -12},
      {"42 ", std::nullopt},  // the number must run to the end
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"4x", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"\t5", std::nullopt},  // only blanks are skipped
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
      {"99999999999999999999", kMax},  // beyond the range: the nearest bound
      {"-99999999999999999999", kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ReadWholeNumber(c.text), c.value.value_or(0)) << '"' << c.text << '"';
  }
}

TEST(NumberEntry, DecimalNumbers) {
  struct Case {
    std::string_view text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"2.1", 2.1},
      {"  -0.11", -0.11},
      {".5", 0.5},
      {"7.", 7.0},
      {"+3", 3.0},
      {"1E-1", 0.1},
      {"1e3", 1000.0},
      {"-2.5e+2", -250.0},
      {"1e-400", 0.0},          // too small to hold: it reads as 0
      {"1e999", std::nullopt},  // too large for a double
      {".", std::nullopt},
      {"-.", std::nullopt},
      {"E5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.5 ", std::nullopt},
      {"1.2.3", std::nullopt},
      {"", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDecimalNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ReadDecimalNumber(c.text), c.value.value_or(0)) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace bronquel
