// The host keyboard as the PC sees it: one table of the keys a host (the SDL
// window, the web page) passes on, by USB HID usage (which SDL's scan codes
// are) and by the name a browser gives it (KeyboardEvent.code), with the PC
// scan code each one makes. Keys not in the table make no press.
#pragma once

#include <cstdint>
#include <optional>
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

}  // namespace bronquel
