// The video adapter: 80x25 text cells with a hardware cursor, the display
// mode, and the BIOS video services (interrupt 10h) the program relies on.
// The graphics framebuffer lives in framebuffer.h.
#pragma once

#include <array>
#include <cstdint>

namespace bronquel {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kCellHeightPx = 14;  // the EGA 8x14 character box
constexpr int kCellWidthPx = 8;

enum class DisplayMode { kText, kGraphics };

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 7;
};

struct VideoState {
  DisplayMode mode = DisplayMode::kText;
  std::array<TextCell, kTextColumns * kTextRows> cells{};  // row by row
  int cursorColumn = 0;                                    // 0-based, as the BIOS counts
  int cursorRow = 0;
  std::uint8_t cursorFirstLine = 6;  // BIOS scan lines of the 8-line cell; compose scales them
  std::uint8_t cursorLastLine = 7;
  bool cursorHidden = false;
  bool graphicsAvailable = true;  // false: the adapter cannot give 640x350x16
  std::uint32_t changeCount = 0;  // bumped by every visible change
};

extern VideoState& Video;  // Machine.video (machine_state.h)

// Screen memory access (the B800h segment): cell at 0-based column, row.
TextCell& CellAt(int column, int row);
void MarkVideoChanged();

// BIOS video services; columns and rows are 0-based, page 0 only.
void BiosSetCursorPosition(int column, int row);                     // 02h
void BiosGetCursorPosition(int& column, int& row);                   // 03h
TextCell BiosReadCell();                                             // 08h
void BiosWriteCell(std::uint8_t character, std::uint8_t attribute);  // 09h, count 1
void BiosSetCursorLines(std::uint16_t lines);                        // 01h
std::uint8_t BiosVideoMode();                                        // 0Fh: 3 colour text, 16 EGA

// Mode switches of the adapter. Text mode keeps the text cells as they were.
void EnterTextMode();
void EnterGraphicsMode();

}  // namespace bronquel
