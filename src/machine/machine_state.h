// The whole state of the virtual PC as one value: its video memory and
// cursor, the graphics surface, the key buffer, the mouse driver and the
// clock. A power-on is one assignment, Machine = MachineState{}. The devices'
// own names (Video, Framebuffer, MouseDriver) refer to their parts of it.
#pragma once

#include "machine/clock.h"
#include "machine/framebuffer.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"

namespace bronquel {

struct MachineState {
  VideoState video;
  FramebufferState framebuffer;
  KeyboardState keyboard;
  MouseDriverState mouseDriver;
  ClockState clock;
};

extern MachineState Machine;

}  // namespace bronquel
