// The real program's backend: an SDL2 window showing the virtual PC's screen
// (resizable, never smaller than the picture at 1x, scaled by whole numbers
// and letterboxed), turning window events into key presses and mouse
// motion, and sleeping while nothing happens. F11 and F12 belong to the
// window: full screen, and saving the picture; the program never sees them.
#pragma once

#include <string>

#include "backends/window_fit.h"
#include "machine/host.h"

namespace bronquel {

struct WindowOptions {
  PixelAspect aspect = PixelAspect::kSquare;
  std::string title = "Bronquel";  // the window's title
};

class SdlWindowBackend : public Backend {
 public:
  ~SdlWindowBackend() override;
  // Opens the window; false with the reason when none can be opened.
  bool Open(std::string& error, const WindowOptions& options = {});
  void Pump(PumpReason reason) override;

 private:
  struct Impl;
  Impl* impl_ = nullptr;
};

}  // namespace bronquel
