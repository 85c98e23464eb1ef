// The mouse driver, reached as the old one was: one call that takes the
// register record with the function number in AX and answers in it.
// Functions 0, 1, 2, 3, 4, 6, 7, 8, 9, 10 and 15 are served.
#pragma once

#include <array>
#include <cstdint>

#include "machine/framebuffer.h"
#include "machine/video.h"

namespace bronquel {

// Driver units: in text mode 8 per text cell both ways (640 x 200), in
// graphics mode one per pixel (640 x 350).
constexpr int kDriverUnitsPerCell = 8;
constexpr int kDriverMaxX = kSurfaceWidth - 1;                        // 639 in either mode
constexpr int kTextDriverMaxY = kTextRows * kDriverUnitsPerCell - 1;  // 199
constexpr int kGraphicsDriverMaxY = kSurfaceHeight - 1;               // 349

struct MouseRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  // ES:DX of function 9: the 32 mask words (16 screen, then 16 pointer).
  const std::uint16_t* esdx = nullptr;
};

void MouseInterrupt(MouseRegisters& regs);

// Button bits of the status word.
constexpr std::uint16_t kLeftButton = 1;
constexpr std::uint16_t kRightButton = 2;
constexpr std::uint16_t kMiddleButton = 4;

struct MouseDriverState {
  bool installed = true;
  int x = 320;  // driver units
  int y = 100;
  int minX = 0, maxX = kDriverMaxX, minY = 0, maxY = kTextDriverMaxY;
  int showCounter = -1;  // the cursor shows while this is 0
  std::uint16_t buttons = 0;
  std::array<std::uint16_t, 3> releaseCounts{};
  // x, y of each button's last release
  std::array<std::array<std::uint16_t, 2>, 3> lastReleaseAt{};
  std::uint16_t textScreenMask = 0x77FF;
  std::uint16_t textCursorMask = 0x7700;
  std::array<std::uint16_t, 16> pointerScreenMask{};
  std::array<std::uint16_t, 16> pointerCursorMask{};
  int hotSpotX = 0, hotSpotY = 0;
  int mickeysX = 8, mickeysY = 16;  // function 15; kept, motion is absolute here
  std::uint32_t programMoves = 0;   // bumped when the program sets the position
};

extern MouseDriverState& MouseDriver;  // Machine.mouseDriver (machine_state.h)

bool MouseCursorVisible();

// Host side: the backends report the pointer and the buttons with these.
// Positions are in driver units and are clamped to the driver's limits.
void MouseHostMoveTo(int x, int y);
void MouseHostButton(std::uint16_t buttonBit, bool down);

// Screen pixels to driver units and back, in the current display mode: text
// mode counts 8 units per 14-pixel row, graphics mode one per pixel.
void ScreenToDriver(int px, int py, int& x, int& y);
void DriverToScreen(int x, int y, int& px, int& py);

}  // namespace bronquel
