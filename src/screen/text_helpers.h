// Cell-level helpers for the 80x25 colour text screen that the console does
// not offer: characters written with an attribute into given cells, cells read
// back, a saved rectangle of the screen, framed boxes with a shadow, the text
// cursor's shape, key reads with scan codes, number-to-text conversion and
// upper-cased texts.
// Columns 1..80 and rows 1..25 are absolute screen cells unless a function
// says it takes a window position.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/keyboard.h"
#include "machine/video.h"

namespace bronquel {

// The one save buffer of SaveArea and RestoreArea: characters and attributes
// on an 80x25 grid (indexed [row][column] from 0 at the rectangle's top-left)
// and the size of the rectangle last saved, each as the difference of its
// corner coordinates (0..79 and 0..24; -1 while nothing is saved).
struct SavedAreaRecord {
  std::array<std::array<std::uint8_t, kTextColumns>, kTextRows> characters{};
  std::array<std::array<std::uint8_t, kTextColumns>, kTextRows> attributes{};
  int width = -1;
  int height = -1;
};

extern SavedAreaRecord& SavedArea;  // Platform.savedArea

// Double-line frame characters of code page 437, and the shadow attribute
// (dark grey on black).
namespace frame_char {
constexpr std::uint8_t kTopLeft = 201;
constexpr std::uint8_t kHorizontal = 205;
constexpr std::uint8_t kTopRight = 187;
constexpr std::uint8_t kVertical = 186;
constexpr std::uint8_t kBottomLeft = 200;
constexpr std::uint8_t kBottomRight = 188;
}  // namespace frame_char
constexpr std::uint8_t kShadowAttribute = 8;

// True when the BIOS reports the monochrome text mode 7.
bool IsMonochrome();

// Sets the hardware cursor's scan lines: first line * 256 + last line; 2000h
// hides the cursor.
void SetCursorLines(std::uint16_t lines);

// Cursor shape by style: 0 the normal underline (lines 6..7 in colour, 12..13
// on monochrome), 1 a full block (0..7 or 0..13), 2 hidden; other styles are
// ignored.
void SetCursorStyle(std::uint8_t style);

// Waits for a key and returns its scan code and its character (0 for keys
// without one).
KeyPress ReadKeyWithScan();

// Writes the character with the attribute at (column, row) and leaves the
// hardware cursor there. A cell off the screen is not written and the cursor
// does not move.
void PutCharAt(int column, int row, std::uint8_t character, std::uint8_t attribute);

// Writes the character with the attribute at the hardware cursor and moves the
// cursor one column right on the same row. There is no wrapping: on column 80
// the cursor stays, so a further character overwrites that cell.
void PutCharAdvance(std::uint8_t character, std::uint8_t attribute);

// Moves the console cursor to (column, row) of the active window, then writes
// the text there with the attribute, cell by cell, without wrapping; the
// cursor ends after the text. An empty text only moves the cursor.
void WriteAttrText(int column, int row, std::uint8_t attribute, std::string_view text);

// The character and attribute at (column, row); the hardware cursor is left
// on that cell. A cell off the screen reads as a blank in attribute 7.
TextCell ReadCellAt(int column, int row);

// Copies the rectangle (x1, y1)..(x2, y2) into SavedArea. Sizes beyond 80x25
// are cut to it, an inverted rectangle saves nothing, and cells off the screen
// are stored as blanks.
void SaveArea(int x1, int y1, int x2, int y2);

// Writes SavedArea back with its top-left corner at (x1, y1); cells that would
// fall off the screen are skipped.
void RestoreArea(int x1, int y1);

// Writes the text with the attribute straight into screen memory from
// (column, row) on, one cell per character and running on into the next row;
// the cursor does not move. Cells before the first or after the last cell of
// the screen are skipped.
void WriteDirect(int column, int row, std::uint8_t attribute, std::string_view text);

// Draws a double-line frame in frameAttr one cell outside the rectangle
// (x1, y1)..(x2, y2), with a shadow (attribute 8 over the characters already
// there) below and two columns to the right when `shadow`; then makes the
// rectangle the active console window, cleared in fillAttr with the cursor at
// its top-left. Parts off the screen are clipped.
void DrawBox(int x1, int y1, int x2, int y2, std::uint8_t frameAttr, std::uint8_t fillAttr,
             bool shadow);

// Makes the whole screen the active window, sets the console attribute and
// moves the cursor to (column, row).
void ResetWindow(int column, int row, std::uint8_t attribute);

// The value rounded to `decimals` digits after the point (halves away from
// zero), in fixed-point notation with a minus sign when negative and no
// leading blanks. A value that rounds to zero has no minus sign.
std::string RealToText(double value, std::uint8_t decimals);

// The value in decimal with a minus sign when negative, no blanks or leading
// zeros.
std::string IntToText(std::int32_t value);

// The value in decimal with a "0" in front of a single digit ("05", "12");
// other numbers as IntToText writes them ("123", "-5").
std::string TwoDigitText(int value);

// The text with the letters a..z made A..Z, as std::toupper does in the C
// locale the program runs in; every other byte stays as it is.
std::string UpperCaseText(std::string_view text);

}  // namespace bronquel
