/*
 * Works on the text cells, the hardware cursor and the display mode in the shared Video state.
 * Services that alter these bump changeCount, which tells that a new picture is due.
 */
#include "machine/video.h"

namespace bronquel {

// Checks no range, and a caller that writes through the reference must call MarkVideoChanged
// itself.
TextCell& CellAt(int column, int row) {
  return Video.cells[row * kTextColumns + column];
}

void MarkVideoChanged() {
  ++Video.changeCount;
}

void BiosSetCursorPosition(int column, int row) {
  if (column < 0 || column >= kTextColumns || row < 0 || row >= kTextRows) return;
  Video.cursorColumn = column;
  Video.cursorRow = row;
  MarkVideoChanged();
}

void BiosGetCursorPosition(int& column, int& row) {
  column = Video.cursorColumn;
  row = Video.cursorRow;
}

TextCell BiosReadCell() {
  return CellAt(Video.cursorColumn, Video.cursorRow);
}

void BiosWriteCell(std::uint8_t character, std::uint8_t attribute) {
  CellAt(Video.cursorColumn, Video.cursorRow) = TextCell{character, attribute};
  MarkVideoChanged();
}

void BiosSetCursorLines(std::uint16_t lines) {
  // Bit 13 of the first line (2000h) hides the cursor, as on the EGA.
  const std::uint8_t first = lines >> 8;
  Video.cursorHidden = (first & 0x20) != 0;
  Video.cursorFirstLine = first & 0x1F;
  Video.cursorLastLine = lines & 0x1F;
  MarkVideoChanged();
}

std::uint8_t BiosVideoMode() {
  return Video.mode == DisplayMode::kText ? 3 : 16;
}

void EnterTextMode() {
  Video.mode = DisplayMode::kText;
  MarkVideoChanged();
}

void EnterGraphicsMode() {
  Video.mode = DisplayMode::kGraphics;
  MarkVideoChanged();
}

}  // namespace bronquel
