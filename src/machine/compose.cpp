#include "machine/compose.h"

#include "machine/fonts.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"

namespace bronquel {

namespace {

const Palette& Colours() {
  return PaletteColours(DisplayPalette);
}

void ComposeCell(RgbFrame& frame, int column, int row, TextCell cell, bool blinkOn) {
  const std::uint32_t foreground = Colours()[cell.attribute & 0x0F];
  const std::uint32_t background = Colours()[(cell.attribute >> 4) & 0x07];
  const bool inkShows = (cell.attribute & 0x80) == 0 || blinkOn;
  const Glyph8x14& glyph = Fonts.text[cell.character];
  for (int y = 0; y < kCellHeightPx; ++y) {
    std::uint32_t* out = &frame[(row * kCellHeightPx + y) * kSurfaceWidth + column * kCellWidthPx];
    const std::uint8_t bits = inkShows ? glyph[y] : 0;
    for (int x = 0; x < kCellWidthPx; ++x) out[x] = (bits & (0x80 >> x)) ? foreground : background;
  }
}

// The BIOS counts cursor lines in an 8-line cell; the EGA's cell has 14.
void ComposeHardwareCursor(RgbFrame& frame) {
  if (Video.cursorHidden || Video.cursorFirstLine > Video.cursorLastLine) return;
  const int first = Video.cursorFirstLine * kCellHeightPx / 8;
  const int last = (Video.cursorLastLine + 1) * kCellHeightPx / 8 - 1;
  const TextCell cell = CellAt(Video.cursorColumn, Video.cursorRow);
  const std::uint32_t colour = Colours()[cell.attribute & 0x0F];
  for (int y = first; y <= last && y < kCellHeightPx; ++y) {
    std::uint32_t* out = &frame[(Video.cursorRow * kCellHeightPx + y) * kSurfaceWidth +
                                Video.cursorColumn * kCellWidthPx];
    for (int x = 0; x < kCellWidthPx; ++x) out[x] = colour;
  }
}

void ComposeText(RgbFrame& frame, bool blinkOn, bool mouseShown) {
  const int mouseColumn = MouseDriver.x / 8;
  const int mouseRow = MouseDriver.y / 8;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      TextCell cell = CellAt(column, row);
      if (mouseShown && column == mouseColumn && row == mouseRow) {
        // The driver's software cursor: (cell AND screen mask) XOR cursor mask.
        const std::uint16_t word = static_cast<std::uint16_t>(
            (((cell.attribute << 8) | cell.character) & MouseDriver.textScreenMask) ^
            MouseDriver.textCursorMask);
        cell =
            TextCell{static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
      }
      ComposeCell(frame, column, row, cell, blinkOn);
    }
  }
  if (blinkOn) ComposeHardwareCursor(frame);
}

// The graphics pointer: each pixel becomes (pixel AND screen bit) XOR cursor
// bit, with a set bit standing for all four colour planes.
void ComposePointer(RgbFrame& frame) {
  const int left = MouseDriver.x - MouseDriver.hotSpotX;
  const int top = MouseDriver.y - MouseDriver.hotSpotY;
  for (int r = 0; r < 16; ++r) {
    const int y = top + r;
    if (y < 0 || y >= kSurfaceHeight) continue;
    for (int c = 0; c < 16; ++c) {
      const int x = left + c;
      if (x < 0 || x >= kSurfaceWidth) continue;
      const std::uint16_t bit = static_cast<std::uint16_t>(0x8000 >> c);
      std::uint8_t index = Framebuffer.pixels[y * kSurfaceWidth + x];
      if ((MouseDriver.pointerScreenMask[r] & bit) == 0) index = 0;
      if (MouseDriver.pointerCursorMask[r] & bit) index ^= 0x0F;
      frame[y * kSurfaceWidth + x] = Colours()[index];
    }
  }
}

void ComposeGraphics(RgbFrame& frame, bool mouseShown) {
  const Palette& colours = Colours();
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = colours[Framebuffer.pixels[i] & 0x0F];
  if (mouseShown) ComposePointer(frame);
}

}  // namespace

bool FrameBlinks() {
  if (Video.mode != DisplayMode::kText) return false;
  if (!Video.cursorHidden) return true;
  for (const TextCell& cell : Video.cells) {
    if ((cell.attribute & 0x80) != 0) return true;
  }
  return false;
}

void ComposeFrame(RgbFrame& frame, bool blinkOn, MouseLayer mouse) {
  const bool mouseShown = mouse == MouseLayer::kDrawn && MouseCursorVisible();
  if (Video.mode == DisplayMode::kText) {
    ComposeText(frame, blinkOn, mouseShown);
  } else {
    ComposeGraphics(frame, mouseShown);
  }
}

}  // namespace bronquel
