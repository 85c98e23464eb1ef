// The replay runner's --clock text: only real calendar dates of the years
// 1000 to 9999 and times 00:00 to 23:59 are taken, and a reading taken
// prints back, in its own form, as a text that reads the same.
#include <cstdio>

#include "backends/replay.h"
#include "fuzz_support.h"

using namespace bronquel;

namespace {

int DaysIn(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::Bytes(data, size));
  const auto reading = ParseClockText(text);
  if (!reading) return 0;
  for (const char c : text) FUZZ_CHECK((c >= '0' && c <= '9') || c == '-' || c == ' ' || c == ':');
  FUZZ_CHECK(reading->year >= 1000 && reading->year <= 9999);
  FUZZ_CHECK(reading->month >= 1 && reading->month <= 12);
  FUZZ_CHECK(reading->day >= 1 && reading->day <= DaysIn(reading->year, reading->month));
  FUZZ_CHECK(reading->hour >= 0 && reading->hour <= 23);
  FUZZ_CHECK(reading->minute >= 0 && reading->minute <= 59);
  char again[32];
  std::snprintf(again, sizeof again, "%04d-%02d-%02d %02d:%02d", reading->year, reading->month,
                reading->day, reading->hour, reading->minute);
  const auto reread = ParseClockText(again);
  FUZZ_CHECK(reread.has_value());
  FUZZ_CHECK(reread->year == reading->year && reread->month == reading->month &&
             reread->day == reading->day && reread->hour == reading->hour &&
             reread->minute == reading->minute);
  return 0;
}
