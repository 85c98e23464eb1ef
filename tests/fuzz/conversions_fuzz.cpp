// The number conversions and the prompts' tests over one entry, each held
// against a plain reading of its rule: a whole number is blanks, a sign and
// digits to the end, and saturates at the 64-bit bounds; a decimal number
// follows its grammar and is finite or refused; every valid entry's value
// lies in its prompt's range.
#include <cmath>
#include <limits>

#include "fuzz_support.h"
#include "parameters/calendar.h"
#include "parameters/view_parameters.h"
#include "screen/number_entry.h"
#include "shell/prompts.h"

using namespace bronquel;

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The whole-number rule, worked out digit by digit.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;  // kept negative, which holds the minimum too
  bool saturated = false;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    const int digit = c - '0';
    if (value < (kMin + digit) / 10) saturated = true;
    if (!saturated) value = value * 10 - digit;
  }
  if (saturated) return negative ? kMin : kMax;
  if (!negative) return value == kMin ? kMax : -value;
  return value;
}

// Whether the text is a decimal number by its grammar.
bool DecimalGrammar(std::string_view text) {
  text = SkipBlanks(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == from) return false;
  }
  return i == text.size();
}

template <typename T>
void CheckRange(const std::optional<T>& value, double low, double high) {
  if (!value) return;
  FUZZ_CHECK(std::isfinite(static_cast<double>(*value)));
  FUZZ_CHECK(*value >= low && *value <= high);
}

// A valid whole-number entry's value is the entry's number.
void CheckWhole(const std::optional<std::int16_t>& value, const std::optional<std::int64_t>& number,
                std::int64_t low, std::int64_t high) {
  const bool inRange = number && *number >= low && *number <= high;
  FUZZ_CHECK(value.has_value() == inRange);
  if (value) FUZZ_CHECK(*value == *number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view entry = fuzz::Bytes(data, size);

  const auto whole = ParseWholeNumber(entry);
  const auto wantWhole = WholeNumber(entry);
  FUZZ_CHECK(whole == wantWhole);
  FUZZ_CHECK(ReadWholeNumber(entry) == wantWhole.value_or(0));

  const auto decimal = ParseDecimalNumber(entry);
  if (decimal) {
    FUZZ_CHECK(std::isfinite(*decimal));
    FUZZ_CHECK(DecimalGrammar(entry));
  } else if (DecimalGrammar(entry)) {
    // Refused by its grammar only when too large for a double.
    const double value = std::strtod(std::string(SkipBlanks(entry)).c_str(), nullptr);
    FUZZ_CHECK(!std::isfinite(value));
  }
  FUZZ_CHECK(std::isfinite(ReadDecimalNumber(entry)));
  if (whole && decimal && std::llabs(*whole) < (1LL << 53)) {
    FUZZ_CHECK(*decimal == static_cast<double>(*whole));
  }

  CheckWhole(ValidMonth(entry), wantWhole, 1, 12);
  CheckWhole(ValidYear(entry), wantWhole, 1000, 32767);
  CheckWhole(ValidHour(entry), wantWhole, 0, 24);
  CheckWhole(ValidMinute(entry), wantWhole, 0, 59);
  CheckWhole(ValidWindowSize(entry), wantWhole, 1, 10);
  for (const auto& [month, year] : {std::pair{2, 2024}, {2, 1900}, {2, 2023}, {4, 2000}, {1, 1000}}) {
    CheckWhole(ValidDay(entry, month, year), wantWhole, 1, DaysInMonthJulianRule(year, month));
  }

  CheckRange(ValidLatitude(entry), -90, 90);
  CheckRange(ValidLongitude(entry), 0, 360);
  CheckRange(ValidAzimuth(entry), 0, 360);
  CheckRange(ValidElevation(entry), -90, 90);
  if (const auto latitude = ValidLatitude(entry)) FUZZ_CHECK(*latitude == *decimal);
  if (const auto elevation = ValidElevation(entry)) FUZZ_CHECK(*elevation == *decimal);

  if (const auto zone = ValidZone(entry)) {
    FUZZ_CHECK(zone->size() <= field_length::kZoneText);
    FUZZ_CHECK(ParseZoneText(*zone).has_value());
    // A zone other than a table code is the whole entry in upper case.
    FUZZ_CHECK((zone->size() == 3 && (*zone)[2] == 'T') || zone->size() == entry.size());
  }
  return 0;
}
