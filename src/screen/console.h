// The text console: windows, cursor, attribute, writing with wrap and scroll,
// line input and key reads. Positions are 1-based and relative to the active
// window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bronquel {

extern std::uint8_t& TextAttribute;  // background * 16 + foreground, bit 7 blink

struct TextWindow {
  int left = 1, top = 1, right = 80, bottom = 25;  // absolute cells, inclusive
};
extern TextWindow& ActiveWindow;

// How often the bell character (7) was written; there is no sound here.
extern int& BellCount;

// What the console remembers between calls; Platform.console.
struct ConsoleState {
  std::uint8_t textAttribute = 7;  // light grey on black
  TextWindow activeWindow;
  int bellCount = 0;
  // A second ReadKey call returns the scan code of a key without a character.
  std::uint8_t pendingScanCode = 0;
};

void ClearScreen();
void ClearToEndOfLine();
void GoToXY(int x, int y);
int WhereX();
int WhereY();
void SetTextColor(int colour);
void SetTextBackground(int colour);
void SetWindow(int x1, int y1, int x2, int y2);
void WriteText(std::string_view text);
void WriteLineEnd();
// The caller keeps the first `maxLength` characters of what was typed.
std::string ReadLine(std::size_t maxLength);
char ReadKey();
bool KeyPressed();
// The scan code a ReadKey left for its next call, taken away; nothing when
// no key is half read.
std::optional<std::uint8_t> TakePendingScanCode();
// Waits for one key and discards it whole, scan code included: the wait of
// every "Press any key" message.
void WaitForKey();

// Ends the program with a run-time error report naming the error and the
// file; the error number becomes the exit status.
[[noreturn]] void RunTimeError(int errorNumber, std::string_view file);

namespace dos_error {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;
constexpr int kFileNotOpen = 103;
}  // namespace dos_error

}  // namespace bronquel
