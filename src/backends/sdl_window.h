// The real program's backend: an SDL2 window showing the virtual PC's screen
// at 2x (resizable, letterboxed, nearest-neighbour), turning window events
// into key presses and mouse motion, and sleeping while nothing happens.
#pragma once

#include <string>

#include "machine/host.h"

namespace bronquel {

class SdlWindowBackend : public Backend {
 public:
  ~SdlWindowBackend() override;
  // Opens the window; false with the reason when none can be opened.
  bool Open(std::string& error);
  void Pump(PumpReason reason) override;

 private:
  struct Impl;
  Impl* impl_ = nullptr;
};

}  // namespace bronquel
