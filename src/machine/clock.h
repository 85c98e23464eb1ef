// The real-time clock: the local date and time, or a fixed reading for
// scripted sessions.
#pragma once

#include <optional>

namespace bronquel {

struct ClockReading {
  int year = 0;
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
};

// A clock that stands at a fixed reading, or runs with the system's.
struct ClockState {
  std::optional<ClockReading> fixedReading;
};

ClockReading ReadClock();

// The clock's offset from UTC at the reading ReadClock gives, in seconds
// east, and whether it is on daylight-saving time then, as the system's zone
// rules (TZ) have it. A set reading is taken as a local time under them.
struct ClockZone {
  long secondsEast = 0;
  bool daylight = false;
};
ClockZone ReadClockZone();
// A set reading makes the clock stand at it; nothing makes it run again.
void SetClockReading(std::optional<ClockReading> reading);

}  // namespace bronquel
