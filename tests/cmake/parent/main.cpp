// Uses the core from both ends: a pure computation of the ephemeris, and a
// whole run of the program against a backend that answers every key wait
// with Escape.
#include <cstdio>

#include "ephemeris/julian_day.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "shell/startup.h"

namespace {

class EscapeBackend : public bronquel::Backend {
 public:
  void Pump(bronquel::PumpReason reason) override {
    if (reason == bronquel::PumpReason::kWaitKey) {
      bronquel::PushKey(bronquel::TranslateKey(bronquel::scan::kEscape, {}));
    }
  }
};

}  // namespace

int main() {
  std::printf("J2000 is JD %.1f\n", bronquel::ComputeJulianDay(2000, 1, 1.5));
  EscapeBackend backend;
  const int status = bronquel::RunWithBackend(backend, bronquel::RunBronquel);
  std::printf("the program ended with status %d\n", status);
  return 0;
}
