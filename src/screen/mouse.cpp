/*
 * Wraps the mouse driver's numbered functions around one shared register record. An operation
 * loads its arguments into the record, CallDriver adds the function number and raises the
 * interrupt, and results are read from the same record, so they must be taken before the next call
 * overwrites them. MousePresent records whether a driver answered. Position and button queries
 * consult that flag and, without a driver, fall back on the last position set and no buttons. Cell
 * operations convert to driver units and use the same paths as the pixel ones.
 */
#include "screen/mouse.h"

#include <cctype>
#include <string>

#include "machine/host.h"
#include "machine/mouse_driver.h"
#include "screen/console.h"
#include "screen/platform_state.h"

namespace bronquel {

// A reference into Platform, so assigning a fresh PlatformState changes the values seen here
// without breaking the binding.
MouseRegisters& SharedMouseRegisters = Platform.mouse.registers;

namespace {

// Builds a pointer block from its 34 words, low byte first.
constexpr PointerShape MakePointerShape(const std::array<std::uint16_t, 34>& words) {
  PointerShape shape{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The word 0xFFE0 is stored as 0xE0, 0xFF; SetSkyPointer joins the bytes again in the same
    // order.
    shape[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
    shape[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
  }
  return shape;
}

bool& driverFound = Platform.mouse.driverFound;
int& lastSetX = Platform.mouse.lastSetX;
int& lastSetY = Platform.mouse.lastSetY;

std::uint16_t Word(int value) {
  return static_cast<std::uint16_t>(value);
}

void CallDriver(std::uint16_t function) {
  SharedMouseRegisters.ax = function;
  MouseInterrupt(SharedMouseRegisters);
}

// Both functions take their minimum in CX and maximum in DX, so the horizontal call must be made
// before the vertical limits are loaded.
void SetLimits(int x1, int y1, int x2, int y2) {
  SharedMouseRegisters.cx = Word(x1);
  SharedMouseRegisters.dx = Word(x2);
  CallDriver(7);
  SharedMouseRegisters.cx = Word(y1);
  SharedMouseRegisters.dx = Word(y2);
  CallDriver(8);
}

}  // namespace

// The sky pointer's words: 16 of screen mask (the picture under the pointer
// stays), 16 of pointer mask (the top bar, the left bar and the diagonal
// shaft, inverted), then the hot spot at the arrow's tip.
constexpr std::array<std::uint16_t, 34> kSkyPointerWords = {
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,  //
    0xFFE0, 0xFFE0, 0xF800, 0xFC00, 0xEE00, 0xE700, 0xE380, 0xE1C0,
    0xE0E0, 0xE070, 0x0038, 0x001C, 0x000E, 0x0007, 0x0003, 0x0000,  //
    0,      0};

const PointerShape SkyPointerShape = MakePointerShape(kSkyPointerWords);

bool MousePresent() {
  CallDriver(0);
  // Refreshes the flag on each reset, so later queries follow the latest answer.
  driverFound = (SharedMouseRegisters.ax & 0xFF) != 0;
  return driverFound;
}

// Answering Y returns with driverFound still false, which leaves the program running on the
// remembered position. Other keys are ignored until Y or N arrives.
void ResetMouseOrAsk() {
  if (MousePresent()) return;
  WriteLineEnd();
  WriteText("\a");
  WriteText(" Mouse is not available.  Proceed (Y/N) ? ");
  char answer = 0;
  do {
    answer = static_cast<char>(std::toupper(static_cast<unsigned char>(ReadKey())));
  } while (answer != 'Y' && answer != 'N');
  WriteText(std::string(1, answer));
  WriteLineEnd();
  if (answer == 'N') EndProgram(0);
}

void ShowMouse() {
  CallDriver(1);
}

void HideMouse() {
  CallDriver(2);
}

std::uint16_t GetMousePixel(int& x, int& y) {
  CallDriver(3);
  // Without a driver the registers hold no usable answer, so the remembered position stands in;
  // this is what lets arrow keys drive the menu.
  if (!driverFound) {
    x = lastSetX;
    y = lastSetY;
    return 0;
  }
  x = SharedMouseRegisters.cx;
  y = SharedMouseRegisters.dx;
  return SharedMouseRegisters.bx;
}

std::uint16_t GetMouseCell(int& column, int& row) {
  int x = 0;
  int y = 0;
  const std::uint16_t buttons = GetMousePixel(x, y);
  // Integer division maps a whole cell to one number: at 8 units per cell, x 16..23 all give
  // column 3.
  column = x / kDriverUnitsPerCell + 1;
  row = y / kDriverUnitsPerCell + 1;
  return buttons;
}

void SetMousePixel(int x, int y) {
  // Remembered whether or not a driver is present, and not clipped to the limits set by SetLimits.
  lastSetX = x;
  lastSetY = y;
  SharedMouseRegisters.cx = Word(x);
  SharedMouseRegisters.dx = Word(y);
  CallDriver(4);
}

void SetMouseCell(int column, int row) {
  SetMousePixel((column - 1) * kDriverUnitsPerCell, (row - 1) * kDriverUnitsPerCell);
}

std::uint16_t QueryButtonRelease(std::uint16_t buttons) {
  SharedMouseRegisters.bx = buttons;
  CallDriver(6);
  // Without a driver this gives 0, so a wait for released buttons ends at once.
  return driverFound ? SharedMouseRegisters.ax : 0;
}

void SetMouseAreaPixel(int x1, int y1, int x2, int y2) {
  SetLimits(x1, y1, x2, y2);
}

void SetMouseAreaCell(int c1, int r1, int c2, int r2) {
  // The upper limits are the first unit of the last cell. Column 80 gives 632, which GetMouseCell
  // turns back into 80; equal columns pin the cursor to one column.
  SetLimits((c1 - 1) * kDriverUnitsPerCell, (r1 - 1) * kDriverUnitsPerCell,
            (c2 - 1) * kDriverUnitsPerCell, (r2 - 1) * kDriverUnitsPerCell);
}

void SetMouseAreaFullScreen() {
  SetLimits(0, 0, kDriverMaxX, kGraphicsDriverMaxY);
}

void SetMouseTextCursor(std::uint8_t screenMask, std::uint8_t attribute, std::uint8_t character) {
  SharedMouseRegisters.bx = 0;  // the software cursor
  SharedMouseRegisters.cx = Word(screenMask << 8);
  // Attribute 0x1F with character 16 gives 0x1F10.
  SharedMouseRegisters.dx = Word(attribute << 8 | character);
  CallDriver(10);
}

void SetMouseSpeed(int horizontal, int vertical) {
  SharedMouseRegisters.cx = Word(horizontal);
  SharedMouseRegisters.dx = Word(vertical);
  CallDriver(15);
}

void SetSkyPointer(const PointerShape& shape) {
  auto wordAt = [&shape](std::size_t i) {
    return static_cast<std::uint16_t>(shape[2 * i] | shape[2 * i + 1] << 8);
  };
  std::array<std::uint16_t, 32> masks{};
  for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = wordAt(i);
  SharedMouseRegisters.bx = wordAt(32);
  SharedMouseRegisters.cx = wordAt(33);
  SharedMouseRegisters.esdx = masks.data();
  CallDriver(9);
  // The array dies on return while the shared record lives on, so a pointer left here would
  // dangle.
  SharedMouseRegisters.esdx = nullptr;  // the driver has copied the masks
}

}  // namespace bronquel
