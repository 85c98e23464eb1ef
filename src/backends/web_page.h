// The web page's backend (built only with Emscripten): the virtual PC's
// screen on a <canvas>, the page's key and mouse events queued by the page's
// script, and a blocking read that sleeps (under ASYNCIFY) until an event
// arrives or the cursor's next blink.
#pragma once

#include "machine/host.h"

namespace bronquel {

class WebPageBackend : public Backend {
 public:
  WebPageBackend();
  void Pump(PumpReason reason) override;
};

}  // namespace bronquel
