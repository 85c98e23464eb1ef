// The mouse driver, reached as the old one was: one call that takes the
// register record with the function number in AX and answers in it.
// Functions 0, 1, 2, 3, 4, 6, 7, 8, 9, 10 and 15 are served.
#pragma once

#include <array>
#include <cstdint>

namespace bronquel {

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
  int x = 320;  // driver units: 8 per text cell, or pixels in graphics mode
  int y = 100;
  int minX = 0, maxX = 639, minY = 0, maxY = 199;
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

extern MouseDriverState MouseDriver;

bool MouseCursorVisible();

// Host side: the backends report the pointer and the buttons with these.
// Positions are in driver units and are clamped to the driver's limits.
void MouseHostMoveTo(int x, int y);
void MouseHostButton(std::uint16_t buttonBit, bool down);

}  // namespace bronquel
