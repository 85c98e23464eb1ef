// The keyboard: the BIOS buffer of (scan code, character) presses and the US
// layout that turns a PC scan code and the shift states into a character.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace bronquel {

struct KeyPress {
  std::uint8_t scanCode = 0;
  std::uint8_t character = 0;  // 0 for keys without one (arrows, F-keys)
};

// The BIOS key buffer, oldest press first.
struct KeyboardState {
  std::deque<KeyPress> buffer;
};

// PC scan codes (set 1, make codes) that the program tells apart.
namespace scan {
constexpr std::uint8_t kEscape = 0x01;
constexpr std::uint8_t kBackspace = 0x0E;
constexpr std::uint8_t kTab = 0x0F;
constexpr std::uint8_t kEnter = 0x1C;
constexpr std::uint8_t kSpace = 0x39;
constexpr std::uint8_t kF1 = 0x3B;  // F1..F10 are 3B..44
constexpr std::uint8_t kHome = 0x47;
constexpr std::uint8_t kUp = 0x48;
constexpr std::uint8_t kPageUp = 0x49;
constexpr std::uint8_t kLeft = 0x4B;
constexpr std::uint8_t kRight = 0x4D;
constexpr std::uint8_t kEnd = 0x4F;
constexpr std::uint8_t kDown = 0x50;
constexpr std::uint8_t kPageDown = 0x51;
constexpr std::uint8_t kInsert = 0x52;
constexpr std::uint8_t kDelete = 0x53;
}  // namespace scan

struct ShiftState {
  bool shift = false;
  bool capsLock = false;
  bool numLock = false;
  bool ctrl = false;
};

// The keypad keys (7 8 9 - 4 5 6 + 1 2 3 0 .) share scan codes with the
// cursor keys; `keypad` tells them apart so NumLock can give their digits.
// Returns the press a US keyboard's BIOS would buffer.
KeyPress TranslateKey(std::uint8_t scanCode, ShiftState shifts, bool keypad = false);

// The scan code and shift of the key that types a printable character on a
// US keyboard; nothing for characters no key types.
struct KeyForCharacter {
  std::uint8_t scanCode;
  bool shift;
};
std::optional<KeyForCharacter> FindKeyForCharacter(char character);

// The buffer (the BIOS holds 15 presses; further ones are dropped).
void PushKey(KeyPress press);
bool KeyWaiting();       // keyboard function 01h; pumps the host once
bool KeyBufferEmpty();   // the buffer holds no press; does not pump
KeyPress BiosReadKey();  // keyboard function 00h; waits, pumping the host
void ClearKeyboard();

}  // namespace bronquel
