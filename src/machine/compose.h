// Turns the current display mode into RGB pixels: the text cells in the 8x14
// font with blink, the hardware cursor and the mouse's text cursor; or the
// framebuffer with the mouse's graphics pointer. Both backends use it, so a
// replay snapshot shows exactly what the window shows.
#pragma once

#include <array>
#include <cstdint>

#include "machine/framebuffer.h"
#include "machine/palette.h"

namespace bronquel {

using RgbFrame = std::array<std::uint32_t, kSurfaceWidth * kSurfaceHeight>;

// Whether the mouse driver's cursor goes into the frame when it is shown.
enum class MouseLayer { kDrawn, kLeftOut };

// blinkOn: the phase in which blinking text and the hardware cursor show.
// The colours are those of DisplayPalette.
void ComposeFrame(RgbFrame& frame, bool blinkOn, MouseLayer mouse = MouseLayer::kDrawn);

// True when the blink phase changes the picture: text mode with the hardware
// cursor shown or a cell whose attribute has the blink bit.
bool FrameBlinks();

}  // namespace bronquel
