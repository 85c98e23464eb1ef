/*
 * Turns host keys and typed text into the scan code and character pairs that the BIOS buffer
 * holds. A host finds its key in one table, by usage or by browser name; TranslateKeyAndText then
 * chooses between the key's US press, a Ctrl combination and the character the layout typed. The
 * US layout itself stays in TranslateKey and FindKeyForCharacter, which supply the final pairs.
 * Nothing here keeps state or queues a press: the caller gets the result.
 */
#include "machine/host_keys.h"

#include "machine/cp437.h"

namespace bronquel {

namespace {

// Shared by the table and TranslateHostKey, which picks this key out by its usage.
constexpr std::uint16_t kUsageKeypadMultiply = 0x55;
constexpr char32_t kAsciiEnd = 0x80;

// Usages and names are unique here, but PC scan codes are not: Home and Numpad7 both make 0x47,
// and only the keypad flag separates them. NumpadEnter has the flag off so that TranslateKey
// treats it as Enter; with it on, the press would carry character 0.
constexpr HostKey kHostKeys[] = {
    {0x29, "Escape", 0x01, false},
    {0x1E, "Digit1", 0x02, false},
    {0x1F, "Digit2", 0x03, false},
    {0x20, "Digit3", 0x04, false},
    {0x21, "Digit4", 0x05, false},
    {0x22, "Digit5", 0x06, false},
    {0x23, "Digit6", 0x07, false},
    {0x24, "Digit7", 0x08, false},
    {0x25, "Digit8", 0x09, false},
    {0x26, "Digit9", 0x0A, false},
    {0x27, "Digit0", 0x0B, false},
    {0x2D, "Minus", 0x0C, false},
    {0x2E, "Equal", 0x0D, false},
    {0x2A, "Backspace", 0x0E, false},
    {0x2B, "Tab", 0x0F, false},
    {0x14, "KeyQ", 0x10, false},
    {0x1A, "KeyW", 0x11, false},
    {0x08, "KeyE", 0x12, false},
    {0x15, "KeyR", 0x13, false},
    {0x17, "KeyT", 0x14, false},
    {0x1C, "KeyY", 0x15, false},
    {0x18, "KeyU", 0x16, false},
    {0x0C, "KeyI", 0x17, false},
    {0x12, "KeyO", 0x18, false},
    {0x13, "KeyP", 0x19, false},
    {0x2F, "BracketLeft", 0x1A, false},
    {0x30, "BracketRight", 0x1B, false},
    {0x28, "Enter", 0x1C, false},
    {0x04, "KeyA", 0x1E, false},
    {0x16, "KeyS", 0x1F, false},
    {0x07, "KeyD", 0x20, false},
    {0x09, "KeyF", 0x21, false},
    {0x0A, "KeyG", 0x22, false},
    {0x0B, "KeyH", 0x23, false},
    {0x0D, "KeyJ", 0x24, false},
    {0x0E, "KeyK", 0x25, false},
    {0x0F, "KeyL", 0x26, false},
    {0x33, "Semicolon", 0x27, false},
    {0x34, "Quote", 0x28, false},
    {0x35, "Backquote", 0x29, false},
    {0x31, "Backslash", 0x2B, false},
    {0x1D, "KeyZ", 0x2C, false},
    {0x1B, "KeyX", 0x2D, false},
    {0x06, "KeyC", 0x2E, false},
    {0x19, "KeyV", 0x2F, false},
    {0x05, "KeyB", 0x30, false},
    {0x11, "KeyN", 0x31, false},
    {0x10, "KeyM", 0x32, false},
    {0x36, "Comma", 0x33, false},
    {0x37, "Period", 0x34, false},
    {0x38, "Slash", 0x35, false},
    {kUsageKeypadMultiply, "NumpadMultiply", 0x37, true},
    {0x2C, "Space", 0x39, false},
    {0x3A, "F1", 0x3B, false},
    {0x3B, "F2", 0x3C, false},
    {0x3C, "F3", 0x3D, false},
    {0x3D, "F4", 0x3E, false},
    {0x3E, "F5", 0x3F, false},
    {0x3F, "F6", 0x40, false},
    {0x40, "F7", 0x41, false},
    {0x41, "F8", 0x42, false},
    {0x42, "F9", 0x43, false},
    {0x43, "F10", 0x44, false},
    {0x4A, "Home", 0x47, false},
    {0x52, "ArrowUp", 0x48, false},
    {0x4B, "PageUp", 0x49, false},
    {0x50, "ArrowLeft", 0x4B, false},
    {0x4F, "ArrowRight", 0x4D, false},
    {0x4D, "End", 0x4F, false},
    {0x51, "ArrowDown", 0x50, false},
    {0x4E, "PageDown", 0x51, false},
    {0x49, "Insert", 0x52, false},
    {0x4C, "Delete", 0x53, false},
    {0x5F, "Numpad7", 0x47, true},
    {0x60, "Numpad8", 0x48, true},
    {0x61, "Numpad9", 0x49, true},
    {0x56, "NumpadSubtract", 0x4A, true},
    {0x5C, "Numpad4", 0x4B, true},
    {0x5D, "Numpad5", 0x4C, true},
    {0x5E, "Numpad6", 0x4D, true},
    {0x57, "NumpadAdd", 0x4E, true},
    {0x59, "Numpad1", 0x4F, true},
    {0x5A, "Numpad2", 0x50, true},
    {0x5B, "Numpad3", 0x51, true},
    {0x62, "Numpad0", 0x52, true},
    {0x63, "NumpadDecimal", 0x53, true},
    {0x58, "NumpadEnter", 0x1C, false},
};

}  // namespace

const HostKey* FindHostKeyByUsage(std::uint16_t usbUsage) {
  for (const HostKey& key : kHostKeys)
    if (key.usbUsage == usbUsage) return &key;
  return nullptr;
}

const HostKey* FindHostKeyByCode(std::string_view code) {
  for (const HostKey& key : kHostKeys)
    if (key.code == code) return &key;
  return nullptr;
}

KeyPress TranslateHostKey(const HostKey& key, ShiftState shifts) {
  // The keypad's * types its star whatever the shifts.
  if (key.usbUsage == kUsageKeypadMultiply) return KeyPress{key.pc, '*'};
  // The flag matters for shared codes: 0x47 from Numpad7 gives '7' under NumLock, while from Home
  // it gives character 0.
  return TranslateKey(key.pc, shifts, key.keypad);
}

bool TypesLayoutCharacter(const HostKey& key) {
  if (key.keypad) return false;
  // Tested without shifts, so the answer depends on the key alone. Enter (0x0D), Escape (0x1B) and
  // the arrows (0) fall below the blank; Space, at exactly 0x20, passes.
  const KeyPress press = TranslateKey(key.pc, ShiftState{});
  return press.character >= ' ';
}

std::optional<KeyPress> TranslateTypedCharacter(char32_t character) {
  // Bytes below 20h are control characters to the program, whatever they show.
  for (unsigned byte = ' '; byte < kCp437ToUnicode.size(); ++byte) {
    if (kCp437ToUnicode[byte] != character) continue;
    // The cast to char is sound only for ASCII, so other characters skip the search. An é (U+00E9)
    // is found at byte 0x82 and gives scan code 0 with character 0x82; an 'm' gives 0x32 with
    // 0x6D.
    const auto key =
        character < kAsciiEnd ? FindKeyForCharacter(static_cast<char>(character)) : std::nullopt;
    return KeyPress{key ? key->scanCode : std::uint8_t{0}, static_cast<std::uint8_t>(byte)};
  }
  return std::nullopt;
}

KeyPress TranslateControlKey(const HostKey& key, char32_t symbol, ShiftState shifts) {
  const bool letter = (symbol >= 'a' && symbol <= 'z') || (symbol >= 'A' && symbol <= 'Z');
  if (!letter) return TranslateHostKey(key, shifts);
  // Setting bit 0x20 lowers an ASCII letter: 'C' (0x43) becomes 'c' (0x63).
  const char lower = static_cast<char>(symbol | 0x20);
  // The dereference relies on the US layout table having all of a to z as plain characters. With
  // Ctrl down, a symbol 'a' gives scan code 0x1E and character 1, even when the layout puts it on
  // the US Q key.
  return TranslateKey(FindKeyForCharacter(lower)->scanCode, shifts);
}

std::optional<KeyPress> TranslateKeyAndText(const HostKey* key, std::u32string_view typed,
                                            ShiftState shifts) {
  // Without a text (a key of the page's own) the key types its US character.
  if (key != nullptr && (!TypesLayoutCharacter(*key) || typed.empty())) {
    return TranslateHostKey(*key, shifts);
  }
  // Zero stands for no text or several code points, such as a key name like "Dead"; neither is one
  // typed character.
  const char32_t single = typed.size() == 1 ? typed.front() : 0;
  if (shifts.ctrl) {
    // Without a table entry there is no US press to fall back on.
    if (key == nullptr) return std::nullopt;
    // A zero symbol is no letter, so it ends as the key's US press with these shifts.
    return TranslateControlKey(*key, single, shifts);
  }
  if (single == 0) return std::nullopt;
  return TranslateTypedCharacter(single);
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string points;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The sequence's length from its lead byte, and the lead's payload bits.
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    // A stray continuation byte or a sequence cut off by the end stops decoding; the points before
    // it are still returned.
    if (length == 0 || i + length > text.size()) break;
    // The mask keeps the lead's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. For C3
    // A9 the lead leaves 3, and the next byte makes it (3 << 6) | 0x29 = 0xE9.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return points;
      point = (point << 6) | (next & 0x3F);
    }
    points.push_back(point);
    i += length;
  }
  return points;
}

}  // namespace bronquel
