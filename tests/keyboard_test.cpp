// Scan codes and characters of the US keyboard, and the buffer that holds
// the presses.
#include "machine/keyboard.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace bronquel {
namespace {

TEST(TranslateKey, GivesThePcScanCodesAndCharacters) {
  struct Case {
    const char* key;
    std::uint8_t scanCode;
    ShiftState shifts;
    // Keypad 8 and the grey Up arrow share scan code 0x48, so only this flag tells them apart:
    // with NumLock on, the first types '8' and the second still gives character 0.
    bool keypad;
    std::uint8_t wantScan, wantCharacter;
  };
  const ShiftState none{};
  const ShiftState shift{.shift = true};
  const ShiftState caps{.capsLock = true};
  // Shift undoes CapsLock on a letter, so 0x23 gives 'h' again.
  const ShiftState capsShift{.shift = true, .capsLock = true};
  const ShiftState num{.numLock = true};
  // Shift undoes NumLock on the keypad in the same way, so key 2 is Down with character 0.
  const ShiftState numShift{.shift = true, .numLock = true};
  const Case cases[] = {
      {"Escape", scan::kEscape, none, false, 0x01, 0x1B},
      {"Enter", scan::kEnter, none, false, 0x1C, 0x0D},
      {"Backspace", scan::kBackspace, none, false, 0x0E, 0x08},
      {"Up", scan::kUp, none, false, 0x48, 0},
      {"Down", scan::kDown, num, false, 0x50, 0},  // the grey arrows ignore NumLock
      {"keypad 8, NumLock", scan::kUp, num, true, 0x48, '8'},
      {"keypad 2, NumLock", scan::kDown, num, true, 0x50, '2'},
      {"keypad 8, no NumLock", scan::kUp, none, true, 0x48, 0},
      {"keypad 2, NumLock and Shift", scan::kDown, numShift, true, 0x50, 0},
      {"h", 0x23, none, false, 0x23, 'h'},
      {"H with Shift", 0x23, shift, false, 0x23, 'H'},
      {"H with CapsLock", 0x23, caps, false, 0x23, 'H'},
      {"h with CapsLock and Shift", 0x23, capsShift, false, 0x23, 'h'},
      {"5", 0x06, caps, false, 0x06, '5'},  // CapsLock leaves digits alone
      {"% with Shift", 0x06, shift, false, 0x06, '%'},
      {"F1", scan::kF1, none, false, 0x3B, 0},
  };
  for (const Case& c : cases) {
    const KeyPress press = TranslateKey(c.scanCode, c.shifts, c.keypad);
    EXPECT_EQ(press.scanCode, c.wantScan) << c.key;
    EXPECT_EQ(press.character, c.wantCharacter) << c.key;
  }
}

TEST(FindKeyForCharacter, TypesEveryPrintableCharacterBack) {
  for (char c = ' '; c <= '~'; ++c) {
    const auto key = FindKeyForCharacter(c);
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(key.has_value()) << c;
    // The round trip passes on only the scan code and Shift: '%' must come back from 0x06 with
    // Shift held.
    EXPECT_EQ(TranslateKey(key->scanCode, ShiftState{.shift = key->shift}).character,
              static_cast<std::uint8_t>(c));
  }
  // Tab lies below the range from space to '~', so the search finds no key for it.
  EXPECT_FALSE(FindKeyForCharacter('\t').has_value());
}

TEST(KeyBuffer, HoldsFifteenPressesInOrder) {
  ResetVirtualPc();
  // The buffer is full after 'o', and the presses of 'p' and 'q' are dropped rather than pushing
  // out the oldest.
  for (char c = 'a'; c <= 'q'; ++c) PressCharacter(c);  // 17 presses
  std::string read;
  while (KeyWaiting()) read += static_cast<char>(BiosReadKey().character);
  EXPECT_EQ(read, "abcdefghijklmno");
}

}  // namespace
}  // namespace bronquel
