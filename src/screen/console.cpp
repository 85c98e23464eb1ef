/*
 * Writes text into the video cells and reads keys, keeping all output inside the active window.
 * Text goes character by character through PutCharacter, which handles control characters, wraps
 * at the right edge and scrolls at the bottom. The window is kept in 1-based inclusive coordinates
 * while cells and the cursor are 0-based, hence the many "- 1" terms. Attribute, window, bell
 * count and a half-read key live in Platform.console; the cursor is kept by the video state.
 * ReadLine takes its keys straight from the BIOS call, whereas ReadKey splits a key without a
 * character over two calls.
 */
#include "screen/console.h"

#include <cstdio>

#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "screen/platform_state.h"

namespace bronquel {

// These are references into Platform.console, not copies: a change made through either name shows
// in the other.
std::uint8_t& TextAttribute = Platform.console.textAttribute;
TextWindow& ActiveWindow = Platform.console.activeWindow;
int& BellCount = Platform.console.bellCount;

namespace {

// Bounds the typing itself; ReadLine's maxLength only cuts the result afterwards.
constexpr std::size_t kLineInputLimit = 126;  // characters a typed line can hold
constexpr char kBell = 7;
constexpr char kBackspace = 8;

// Zero means that no key is half read.
std::uint8_t& pendingScanCode = Platform.console.pendingScanCode;

// The console's cursor is the hardware cursor, in absolute 0-based cells.
int CursorColumn() {
  return Video.cursorColumn;
}
int CursorRow() {
  return Video.cursorRow;
}
void PlaceCursor(int column, int row) {
  BiosSetCursorPosition(column, row);
}

// Both columns are inclusive and 0-based. The blanks take the current attribute, so cleared cells
// show the current background colour.
void BlankCells(int row, int fromColumn, int toColumn) {
  for (int column = fromColumn; column <= toColumn; ++column) {
    CellAt(column, row) = TextCell{' ', TextAttribute};
  }
  MarkVideoChanged();
}

// Scrolls the window up by one row and blanks its bottom row.
void ScrollWindowUp() {
  const int left = ActiveWindow.left - 1;
  const int right = ActiveWindow.right - 1;
  // Going from the top down reads each row before it is overwritten. A window one row high skips
  // the loop and is only blanked.
  for (int row = ActiveWindow.top - 1; row < ActiveWindow.bottom - 1; ++row) {
    for (int column = left; column <= right; ++column)
      CellAt(column, row) = CellAt(column, row + 1);
  }
  BlankCells(ActiveWindow.bottom - 1, left, right);
}

// Moves the cursor to the next row of the window, scrolling at its bottom.
void LineFeed() {
  // The column is kept in both branches; a new line at the left edge also needs CarriageReturn.
  if (CursorRow() >= ActiveWindow.bottom - 1) {
    ScrollWindowUp();
  } else {
    PlaceCursor(CursorColumn(), CursorRow() + 1);
  }
}

void CarriageReturn() {
  PlaceCursor(ActiveWindow.left - 1, CursorRow());
}

void PutCharacter(char c) {
  switch (c) {
    case kBell:
      ++BellCount;
      return;
    case kBackspace:
      // Only moves the cursor, erasing nothing, and stops at the window's left edge instead of
      // going up a row.
      if (CursorColumn() > ActiveWindow.left - 1) PlaceCursor(CursorColumn() - 1, CursorRow());
      return;
    case '\r':
      CarriageReturn();
      return;
    case '\n':
      LineFeed();
      return;
    default:
      break;
  }
  CellAt(CursorColumn(), CursorRow()) = TextCell{static_cast<std::uint8_t>(c), TextAttribute};
  MarkVideoChanged();
  // The wrap comes right after the last column is filled, not before the next character. Filling
  // the bottom right cell therefore scrolls at once, and that character ends up one row higher.
  if (CursorColumn() >= ActiveWindow.right - 1) {
    CarriageReturn();
    LineFeed();
  } else {
    PlaceCursor(CursorColumn() + 1, CursorRow());
  }
}

// Erases the echo of a typed character: the cell before the cursor, which
// is the previous row's last cell when the echo wrapped onto a new row.
void EraseEcho() {
  // Step back, overwrite with a space, step back again: from column 5 the cursor goes to 4, 5 and
  // 4.
  if (CursorColumn() > ActiveWindow.left - 1) {
    WriteText("\b \b");
  } else if (CursorRow() > ActiveWindow.top - 1) {
    // A written space would wrap again in the last column, so the cell is blanked directly. The
    // cursor has to move first, as BlankCells is given its new position.
    PlaceCursor(ActiveWindow.right - 1, CursorRow() - 1);
    BlankCells(CursorRow(), CursorColumn(), CursorColumn());
  }
}

}  // namespace

void ClearScreen() {
  for (int row = ActiveWindow.top - 1; row < ActiveWindow.bottom; ++row) {
    BlankCells(row, ActiveWindow.left - 1, ActiveWindow.right - 1);
  }
  PlaceCursor(ActiveWindow.left - 1, ActiveWindow.top - 1);
}

void ClearToEndOfLine() {
  BlankCells(CursorRow(), CursorColumn(), ActiveWindow.right - 1);
}

void GoToXY(int x, int y) {
  const int column = ActiveWindow.left - 1 + x - 1;
  const int row = ActiveWindow.top - 1 + y - 1;
  // A position outside the window is ignored, not clamped. With the window's left at 11, x = 1 is
  // column 10.
  if (x < 1 || y < 1 || column > ActiveWindow.right - 1 || row > ActiveWindow.bottom - 1) return;
  PlaceCursor(column, row);
}

int WhereX() {
  return CursorColumn() - (ActiveWindow.left - 1) + 1;
}
int WhereY() {
  return CursorRow() - (ActiveWindow.top - 1) + 1;
}

void SetTextColor(int colour) {
  // Colours above 15 ask for blinking: 20 on attribute 0x17 gives 0x94, that is red (4), the old
  // background 1 and bit 7. A colour up to 15 clears the blink bit.
  const int blink = colour > 15 ? 0x80 : 0;
  TextAttribute = static_cast<std::uint8_t>((TextAttribute & 0x70) | (colour & 0x0F) | blink);
}

void SetTextBackground(int colour) {
  // 0x8F keeps foreground and blink. Only three bits are left for the background, so 9 becomes 1.
  TextAttribute = static_cast<std::uint8_t>((TextAttribute & 0x8F) | ((colour & 0x07) << 4));
}

void SetWindow(int x1, int y1, int x2, int y2) {
  // A bad rectangle leaves both window and cursor as they were. The coordinates are absolute, not
  // relative to the window now active.
  if (x1 < 1 || y1 < 1 || x2 > kTextColumns || y2 > kTextRows || x1 > x2 || y1 > y2) return;
  ActiveWindow = TextWindow{x1, y1, x2, y2};
  PlaceCursor(x1 - 1, y1 - 1);
}

void WriteText(std::string_view text) {
  for (const char c : text) PutCharacter(c);
}

void WriteLineEnd() {
  CarriageReturn();
  LineFeed();
}

std::string ReadLine(std::size_t maxLength) {
  std::string line;
  for (;;) {
    const KeyPress key = BiosReadKey();
    if (key.character == '\r') break;
    if (key.character == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        EraseEcho();
      }
      continue;
    }
    // Keys without a character and control characters are not taken.
    if (key.character < ' ' || line.size() >= kLineInputLimit) continue;
    line += static_cast<char>(key.character);
    PutCharacter(static_cast<char>(key.character));
  }
  WriteLineEnd();
  // Characters beyond maxLength were accepted and echoed, but are dropped here.
  if (line.size() > maxLength) line.resize(maxLength);
  return line;
}

char ReadKey() {
  if (pendingScanCode != 0) {
    const char scanCode = static_cast<char>(pendingScanCode);
    pendingScanCode = 0;
    return scanCode;
  }
  const KeyPress key = BiosReadKey();
  // Character 0 tells the caller to call again; the next call returns the scan code without
  // waiting for a key.
  if (key.character == 0) pendingScanCode = key.scanCode;
  return static_cast<char>(key.character);
}

std::optional<std::uint8_t> TakePendingScanCode() {
  if (pendingScanCode == 0) return std::nullopt;
  const std::uint8_t scanCode = pendingScanCode;
  pendingScanCode = 0;
  return scanCode;
}

void WaitForKey() {
  if (ReadKey() == 0) ReadKey();
}

bool KeyPressed() {
  // A half-read key counts as pressed, so a caller that polls before each ReadKey still gets the
  // scan code.
  return pendingScanCode != 0 || KeyWaiting();
}

void RunTimeError(int errorNumber, std::string_view file) {
  // Stays as the reason for a number the switch does not list.
  const char* reason = "error";
  switch (errorNumber) {
    case dos_error::kFileNotFound:
      reason = "file not found";
      break;
    case dos_error::kPathNotFound:
      reason = "path not found";
      break;
    case dos_error::kTooManyOpenFiles:
      reason = "too many open files";
      break;
    case dos_error::kAccessDenied:
      reason = "file access denied";
      break;
    case dos_error::kDiskReadError:
      reason = "disk read error";
      break;
    case dos_error::kDiskWriteError:
      reason = "disk write error";
      break;
    case dos_error::kFileNotOpen:
      reason = "file not open";
      break;
    default:
      break;
  }
  const std::string report = "Runtime error " + std::to_string(errorNumber) + ": " + reason + " (" +
                             std::string(file) + ")";
  // Comes before any writing, since the error may arise while the graphics screen is up.
  EnterTextMode();
  // The report takes whole rows of the screen, whatever window a box had
  // made active; the cursor stays where it was.
  ActiveWindow = TextWindow{};
  // Starts the report on a fresh row, at the left edge of the full-screen window.
  WriteLineEnd();
  WriteText(report);
  WriteLineEnd();
  std::fprintf(stderr, "%s\n", report.c_str());
  EndProgram(errorNumber);
}

}  // namespace bronquel
