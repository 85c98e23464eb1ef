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
  return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min};
}

}  // namespace bronquel
