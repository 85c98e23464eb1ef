// The host keyboard as the PC sees it: one table of the keys a host (the SDL
// window, the web page) passes on, by USB HID usage (which SDL's scan codes
// are) and by the name a browser gives it (KeyboardEvent.code), with the PC
// scan code each one makes. Keys not in the table make no press by
// themselves. The keys that type a character (letters, digits, punctuation,
// Space) give the character the user's layout types, not the US one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/keyboard.h"

namespace bronquel {

struct HostKey {
  std::uint16_t usbUsage;  // USB HID keyboard usage: SDL_Scancode's values
  std::string_view code;   // KeyboardEvent.code
  std::uint8_t pc;         // PC scan code (set 1 make code)
  bool keypad;             // a keypad key sharing its code with a cursor key
};

// The entry for a key, or nothing when the PC has no such key.
const HostKey* FindHostKeyByUsage(std::uint16_t usbUsage);
const HostKey* FindHostKeyByCode(std::string_view code);

// The press a US keyboard's BIOS buffers for the key with these shifts.
KeyPress TranslateHostKey(const HostKey& key, ShiftState shifts);

// True for the main block's keys that type a character on a US keyboard:
// their character comes from the user's layout. The others (Escape, Enter,
// Backspace, Tab, the cursor keys, the F-keys, the keypad) keep the meaning
// of their position.
bool TypesLayoutCharacter(const HostKey& key);

// The press for a character the user's layout typed: its code page 437 byte
// with the scan code of the US key that types it, so that the program sees
// the pair a US keyboard makes for that character whichever key made it
// (a French M reads as the M key, not as the US semicolon's position).
// Scan code 0, as the BIOS gives a character entered with Alt and the
// keypad, when no US key types it. Nothing for a control character or one
// that code page 437 lacks.
std::optional<KeyPress> TranslateTypedCharacter(char32_t character);

// A main-block key held with Ctrl types no text; `symbol` is the character
// the layout puts on it. A letter gives its control character with the US
// letter key's scan code; anything else, the key's US press.
KeyPress TranslateControlKey(const HostKey& key, char32_t symbol, ShiftState shifts);

// A key going down on a host that tells with it what the layout types
// (KeyboardEvent.key in a browser): `key` is the table's entry or null,
// `typed` the text; an empty text gives the key's US press. Nothing when the
// PC makes no press of it: a key the PC lacks that types no single
// character, a dead key, a modifier alone.
std::optional<KeyPress> TranslateKeyAndText(const HostKey* key, std::u32string_view typed,
                                            ShiftState shifts);

// The code points of UTF-8 text as a host delivers it; a malformed sequence
// ends it.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace bronquel
