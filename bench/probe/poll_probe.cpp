// Polls the mouse and the keyboard in the window for a given number of
// seconds, as the sky view's identification loop does, so that the CPU cost
// of a polling wait can be measured from outside.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/sdl_window.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "screen/graphics.h"

int main(int argc, char** argv) {
  using namespace bronquel;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  std::string error;
  SdlWindowBackend window;
  if (!window.Open(error)) {
    std::fprintf(stderr, "poll-probe: %s\n", error.c_str());
    return 1;
  }
  SetBackend(window);
  setgraphmode(1);
  MouseRegisters regs;
  regs.ax = 0;
  MouseInterrupt(regs);
  regs.ax = 1;
  MouseInterrupt(regs);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long polls = 0;
  try {
    while (std::chrono::steady_clock::now() < end) {
      if (KeyWaiting()) BiosReadKey();
      regs.ax = 3;
      MouseInterrupt(regs);
      ++polls;
    }
  } catch (const ProgramExit&) {
  }
  ClearBackend();
  std::printf("%ld polls in %.1f s\n", polls, seconds);
  return 0;
}
