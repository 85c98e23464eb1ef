/*
 * Serves the local time and its UTC offset from the system clock, unless a reading stored in the
 * shared machine state replaces the current time for both.
 */
#include "machine/clock.h"

#include <ctime>

#include "machine/machine_state.h"

namespace bronquel {

namespace {
std::optional<ClockReading>& fixedReading = Machine.clock.fixedReading;
}

void SetClockReading(std::optional<ClockReading> reading) {
  fixedReading = reading;
}

ClockReading ReadClock() {
  if (fixedReading) return *fixedReading;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
  return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min};
}

ClockZone ReadClockZone() {
  std::time_t when = std::time(nullptr);
  if (fixedReading) {
    std::tm local{};
    local.tm_year = fixedReading->year - 1900;
    local.tm_mon = fixedReading->month - 1;
    local.tm_mday = fixedReading->day;
    local.tm_hour = fixedReading->hour;
    local.tm_min = fixedReading->minute;
    local.tm_isdst = -1;  // the zone rules say whether that time is on daylight time
    // Out-of-range fields are carried over, so 31 April is looked up as 1 May.
    when = std::mktime(&local);
  }
  std::tm local{};
  // A time that cannot be converted yields offset 0 without daylight time.
  if (when == static_cast<std::time_t>(-1) || localtime_r(&when, &local) == nullptr) return {};
  return ClockZone{local.tm_gmtoff, local.tm_isdst > 0};
}

}  // namespace bronquel
