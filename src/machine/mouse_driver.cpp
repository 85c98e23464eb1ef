/*
 * Answers the program's mouse calls and takes the host's pointer and button reports, both on the
 * one shared MouseDriver state. The host side writes the position, the buttons and the release
 * counts. Functions 3 and 6 pump the host before they read these, so that an answer holds the
 * events delivered by that same pump. Calls that can alter the pointer's look or place mark the
 * video changed, so that the screen is composed again.
 */
#include "machine/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "machine/host.h"
#include "machine/video.h"

namespace bronquel {

namespace {

// The driver's own graphics pointer after a reset: a plain arrow, tip at the
// top left, with a black rim so it shows on any colour.
constexpr std::array<std::uint16_t, 16> kDefaultScreenMask = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
constexpr std::array<std::uint16_t, 16> kDefaultCursorMask = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

// std::clamp needs each minimum at or below its maximum; the defaults and the sorting in SetLimits
// see to that.
void Clamp() {
  MouseDriver.x = std::clamp(MouseDriver.x, MouseDriver.minX, MouseDriver.maxX);
  MouseDriver.y = std::clamp(MouseDriver.y, MouseDriver.minY, MouseDriver.maxY);
}

// The state is rebuilt from its defaults, so what must outlive a reset is saved first. Limits,
// release counts and masks start afresh, and the show counter is -1 again: the cursor stays hidden
// until function 1 is called.
void Reset() {
  const bool graphics = Video.mode == DisplayMode::kGraphics;
  const std::uint16_t buttons = MouseDriver.buttons;
  const std::uint32_t moves = MouseDriver.programMoves;
  MouseDriver = MouseDriverState{};
  MouseDriver.buttons = buttons;  // the buttons stay as the hand holds them
  MouseDriver.maxY = graphics ? kGraphicsDriverMaxY : kTextDriverMaxY;
  MouseDriver.y = graphics ? 175 : 100;
  MouseDriver.pointerScreenMask = kDefaultScreenMask;
  MouseDriver.pointerCursorMask = kDefaultCursorMask;
  // Counts on from the old value instead of restarting at 0, so that a reset, which moves the
  // pointer, also shows as a move by the program.
  MouseDriver.programMoves = moves + 1;
  MarkVideoChanged();
}

// Limits come in either order; the driver sorts them.
void SetLimits(int& low, int& high, std::uint16_t a, std::uint16_t b) {
  // The registers carry signed values: 0xFFF8 becomes -8, not 65528, and so sorts below 0.
  int first = static_cast<std::int16_t>(a);
  int second = static_cast<std::int16_t>(b);
  if (first > second) std::swap(first, second);
  low = first;
  high = second;
  // The pointer may lie outside the new limits: at x 600 with a new maximum of 319 it moves to
  // 319.
  Clamp();
  MarkVideoChanged();
}

}  // namespace

bool MouseCursorVisible() {
  return MouseDriver.installed && MouseDriver.showCounter == 0;
}

void MouseInterrupt(MouseRegisters& regs) {
  if (!MouseDriver.installed) {
    if (regs.ax == 0) regs.bx = 0;
    regs.ax = 0;  // no driver answers: the reset reports no mouse
    return;
  }
  switch (regs.ax) {
    case 0:  // reset and status
      Reset();
      regs.ax = 0xFFFF;
      regs.bx = 3;
      break;
    case 1:  // show cursor
      // The count stops at 0, so surplus shows are not saved up, while each hide counts: two hides
      // from 0 give -2 and need two shows.
      if (MouseDriver.showCounter < 0) ++MouseDriver.showCounter;
      MarkVideoChanged();
      break;
    case 2:  // hide cursor
      --MouseDriver.showCounter;
      MarkVideoChanged();
      break;
    case 3:  // position and buttons
      PumpHost(PumpReason::kPollMouse);
      regs.bx = MouseDriver.buttons;
      regs.cx = static_cast<std::uint16_t>(MouseDriver.x);
      regs.dx = static_cast<std::uint16_t>(MouseDriver.y);
      break;
    case 4:  // set position
      MouseDriver.x = static_cast<std::int16_t>(regs.cx);
      MouseDriver.y = static_cast<std::int16_t>(regs.dx);
      Clamp();
      ++MouseDriver.programMoves;
      MarkVideoChanged();
      break;
    case 6: {  // button release data: BX is 0 left, 1 right, 2 middle
      PumpHost(PumpReason::kPollMouse);
      // BX carries both the question and the answer, so the button number is saved before BX is
      // overwritten.
      const std::uint16_t button = regs.bx;
      regs.ax = MouseDriver.buttons;
      if (button >= MouseDriver.releaseCounts.size()) {
        regs.bx = regs.cx = regs.dx = 0;
        break;
      }
      regs.bx = MouseDriver.releaseCounts[button];
      regs.cx = MouseDriver.lastReleaseAt[button][0];
      regs.dx = MouseDriver.lastReleaseAt[button][1];
      // Reading uses up the count: a second call with no release between gets 0, but the same
      // position.
      MouseDriver.releaseCounts[button] = 0;
      break;
    }
    case 7:
      SetLimits(MouseDriver.minX, MouseDriver.maxX, regs.cx, regs.dx);
      break;
    case 8:
      SetLimits(MouseDriver.minY, MouseDriver.maxY, regs.cx, regs.dx);
      break;
    case 9:  // graphics pointer shape
      MouseDriver.hotSpotX = static_cast<std::int16_t>(regs.bx);
      MouseDriver.hotSpotY = static_cast<std::int16_t>(regs.cx);
      // With a null pointer the masks stay as they were, though the hot spot has changed;
      // otherwise 32 words must be readable there.
      if (regs.esdx != nullptr) {
        std::copy(regs.esdx, regs.esdx + 16, MouseDriver.pointerScreenMask.begin());
        std::copy(regs.esdx + 16, regs.esdx + 32, MouseDriver.pointerCursorMask.begin());
      }
      MarkVideoChanged();
      break;
    case 10:  // text cursor; only the software cursor (BX = 0) is drawn
      if (regs.bx == 0) {
        MouseDriver.textScreenMask = regs.cx;
        MouseDriver.textCursorMask = regs.dx;
      }
      MarkVideoChanged();
      break;
    case 15:  // mickey to pixel ratio
      MouseDriver.mickeysX = regs.cx;
      MouseDriver.mickeysY = regs.dx;
      break;
    default:
      break;
  }
}

void MouseHostMoveTo(int x, int y) {
  if (x == MouseDriver.x && y == MouseDriver.y) return;
  MouseDriver.x = x;
  MouseDriver.y = y;
  Clamp();
  // Moving a hidden pointer changes nothing on the screen, so no new picture is asked for.
  if (MouseCursorVisible()) MarkVideoChanged();
}

void MouseHostButton(std::uint16_t buttonBit, bool down) {
  if (down) {
    MouseDriver.buttons |= buttonBit;
    return;
  }
  // Releasing a button that is not held adds no count and leaves the last release position alone.
  if ((MouseDriver.buttons & buttonBit) == 0) return;
  MouseDriver.buttons &= static_cast<std::uint16_t>(~buttonBit);
  // Expects a single button bit, as whatever is neither left nor right counts as the middle
  // button.
  const int index = buttonBit == kLeftButton ? 0 : buttonBit == kRightButton ? 1 : 2;
  ++MouseDriver.releaseCounts[index];
  MouseDriver.lastReleaseAt[index] = {static_cast<std::uint16_t>(MouseDriver.x),
                                      static_cast<std::uint16_t>(MouseDriver.y)};
}

void ScreenToDriver(int px, int py, int& x, int& y) {
  x = px;
  y = Video.mode == DisplayMode::kText ? py * kDriverUnitsPerCell / kCellHeightPx : py;
}

// Both conversions round down, so a round trip in text mode can lose a pixel: row 349 becomes unit
// 199, which comes back as 348.
void DriverToScreen(int x, int y, int& px, int& py) {
  px = x;
  py = Video.mode == DisplayMode::kText ? y * kCellHeightPx / kDriverUnitsPerCell : y;
}

}  // namespace bronquel
