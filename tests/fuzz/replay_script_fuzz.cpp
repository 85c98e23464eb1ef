// The replay script parser: a script is refused with a message naming one of
// its lines, or parsed into events whose lines run in order within the
// script, with valid buttons and snapshot names and keys a keyboard makes.
#include <algorithm>

#include "backends/replay.h"
#include "fuzz_support.h"

using namespace bronquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::Bytes(data, size));
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::string error;
  const auto events = ParseReplayScript(text, error);
  if (!events) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0);
    const int line = std::atoi(error.c_str() + 5);
    FUZZ_CHECK(line >= 1 && line <= lines);
    return 0;
  }
  int previous = 0;
  for (const ReplayEvent& event : *events) {
    FUZZ_CHECK(event.line >= previous && event.line <= lines);
    previous = event.line;
    switch (event.kind) {
      case ReplayEvent::Kind::kKey:
        FUZZ_CHECK(event.key.scanCode != 0);
        break;
      case ReplayEvent::Kind::kPress:
      case ReplayEvent::Kind::kRelease:
        FUZZ_CHECK(event.button == kLeftButton || event.button == kRightButton ||
                   event.button == kMiddleButton);
        break;
      case ReplayEvent::Kind::kSnap:
        FUZZ_CHECK(!event.name.empty() && event.name != "." && event.name != "..");
        for (const char c : event.name) {
          const auto byte = static_cast<unsigned char>(c);
          FUZZ_CHECK(c != '/' && byte >= 0x20 && byte != 0x7F);
        }
        break;
      case ReplayEvent::Kind::kMove:
      case ReplayEvent::Kind::kCell:
        break;
    }
  }
  return 0;
}
