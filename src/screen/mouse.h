// The mouse interface: thin operations over the mouse driver (interrupt 33h
// function numbers) for the text-mode menu box, which works in text cells,
// and the graphics sky view, which works in pixels of the 640x350 screen.
// In text mode the driver counts 8 units per cell both ways; in graphics mode
// one unit per pixel.
#pragma once

#include <array>
#include <cstdint>

#include "machine/mouse_driver.h"

namespace bronquel {

// What the mouse operations remember between calls; Platform.mouse.
struct MouseInterfaceState {
  // The register record every operation fills, hands to the driver and reads
  // the answer from.
  MouseRegisters registers;
  // Whether the last reset found a driver. Until a reset says otherwise the
  // driver is taken to be there.
  bool driverFound = true;
  // The position last set by the program, in driver units; what the cursor
  // reads as when there is no driver to ask.
  int lastSetX = 0;
  int lastSetY = 0;
};

extern MouseRegisters& SharedMouseRegisters;  // Platform.mouse.registers

// A graphics pointer: 34 little-endian 16-bit words, 16 of screen mask, 16 of
// pointer mask (row i is word i, bit 15 the leftmost pixel), then the hot
// spot's column and row.
using PointerShape = std::array<std::uint8_t, 68>;

// The sky view's pointer: an arrow to the upper left, tip (the hot spot) at
// (0, 0); the screen under it stays and its set pixels are inverted.
extern const PointerShape SkyPointerShape;

// Driver function 0 (reset and status). Resets the driver, which hides the
// cursor; true when a mouse answers.
bool MousePresent();

// Resets the driver; without a mouse asks on the console whether to go on
// without one and ends the program (status 0) on "N".
void ResetMouseOrAsk();

// Driver functions 1 and 2: show and hide the cursor (the driver counts them,
// so two hides need two shows).
void ShowMouse();
void HideMouse();

// Driver function 3: the button status (bit 0 left, 1 right, 2 middle) and
// the position in driver units (pixels in graphics mode).
std::uint16_t GetMousePixel(int& x, int& y);

// Driver function 3: the button status and the position as a text cell,
// column 1..80 and row 1..25. With no mouse installed it reports the cell last
// set by SetMouseCell (or SetMousePixel) and no button down.
std::uint16_t GetMouseCell(int& column, int& row);

// Driver function 4: puts the cursor at (x, y) in driver units, or on the text
// cell (column, row).
void SetMousePixel(int x, int y);
void SetMouseCell(int column, int row);

// Driver function 6 with BX = `buttons`: returns the current button status;
// 0 once every button is up. The sky view passes the button status it just
// read, as the old program did; the driver takes BX as a button number (0
// left, 1 right, 2 middle) for release data nobody here reads, so only the
// returned status counts.
std::uint16_t QueryButtonRelease(std::uint16_t buttons);

// Driver functions 7 and 8: limits the cursor to x1..x2 and y1..y2 in driver
// units, to the cells (c1, r1)..(c2, r2), or to the 640x350 graphics screen.
void SetMouseAreaPixel(int x1, int y1, int x2, int y2);
void SetMouseAreaCell(int c1, int r1, int c2, int r2);
void SetMouseAreaFullScreen();

// Driver function 10, software text cursor: each cell under the cursor shows
// as (cell AND screenMask * 256) XOR (attribute * 256 + character), the cell
// taken as attribute * 256 + character; screenMask 0 shows the character in
// the attribute whatever the cell held.
void SetMouseTextCursor(std::uint8_t screenMask, std::uint8_t attribute, std::uint8_t character);

// Driver function 15: mickeys per 8 pixels, horizontal and vertical.
void SetMouseSpeed(int horizontal, int vertical);

// Driver function 9: hands the pointer shape's two masks and hot spot to the
// driver.
void SetSkyPointer(const PointerShape& shape);

}  // namespace bronquel
