/*
 * Translates scan codes through the US layout and queues the resulting presses for the program.
 * Translation only computes a press; PushKey puts it into the buffer, and BiosReadKey takes the
 * oldest one out. KeyWaiting and BiosReadKey pump the host, which is how new presses get in while
 * the program waits, whereas KeyBufferEmpty only looks.
 */
#include "machine/keyboard.h"

#include <array>
#include <cctype>
#include <deque>

#include "machine/host.h"
#include "machine/machine_state.h"

namespace bronquel {

namespace {

constexpr std::size_t kBufferCapacity = 15;
// An alias into the machine's state, not a separate queue: changes here are changes to
// Machine.keyboard.
std::deque<KeyPress>& buffer = Machine.keyboard.buffer;

// Characters of the US layout by scan code: unshifted and shifted.
struct LayoutEntry {
  std::uint8_t scanCode;
  char plain;
  char shifted;
};
constexpr LayoutEntry kUsLayout[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

// Keypad digits by scan code, given with NumLock (xor Shift).
struct KeypadEntry {
  std::uint8_t scanCode;
  char digit;
};
constexpr KeypadEntry kKeypad[] = {
    {0x47, '7'}, {0x48, '8'}, {0x49, '9'}, {0x4B, '4'}, {0x4C, '5'}, {0x4D, '6'},
    {0x4F, '1'}, {0x50, '2'}, {0x51, '3'}, {0x52, '0'}, {0x53, '.'},
};

const LayoutEntry* FindLayout(std::uint8_t scanCode) {
  for (const LayoutEntry& entry : kUsLayout) {
    if (entry.scanCode == scanCode) return &entry;
  }
  return nullptr;
}

}  // namespace

KeyPress TranslateKey(std::uint8_t scanCode, ShiftState shifts, bool keypad) {
  KeyPress press{scanCode, 0};
  if (keypad) {
    for (const KeypadEntry& entry : kKeypad) {
      // NumLock or Shift alone gives the digit; both together cancel out and leave character 0,
      // the cursor meaning.
      if (entry.scanCode == scanCode && (shifts.numLock != shifts.shift)) {
        press.character = static_cast<std::uint8_t>(entry.digit);
      }
    }
    // Minus and plus ignore NumLock and Shift.
    if (scanCode == 0x4A) press.character = '-';
    if (scanCode == 0x4E) press.character = '+';
    return press;
  }
  // These four keys have no entry in the US layout table, so their characters are set here.
  switch (scanCode) {
    case scan::kEscape:
      press.character = 0x1B;
      return press;
    case scan::kBackspace:
      press.character = 0x08;
      return press;
    case scan::kTab:
      press.character = 0x09;
      return press;
    case scan::kEnter:
      press.character = 0x0D;
      return press;
    default:
      break;
  }
  if (const LayoutEntry* entry = FindLayout(scanCode)) {
    const bool letter = std::isalpha(static_cast<unsigned char>(entry->plain)) != 0;
    // Caps Lock affects letters only, and Shift reverses it: with both on, 'a' stays lower case,
    // while the 1 key gives '!'.
    const bool upper = letter ? (shifts.shift != shifts.capsLock) : shifts.shift;
    char c = upper ? entry->shifted : entry->plain;
    // Counts from the plain letter, so Shift and Caps Lock don't matter: 'c' gives 3.
    if (shifts.ctrl && letter) c = static_cast<char>(entry->plain - 'a' + 1);
    press.character = static_cast<std::uint8_t>(c);
  }
  return press;
}

std::optional<KeyForCharacter> FindKeyForCharacter(char character) {
  for (const LayoutEntry& entry : kUsLayout) {
    // Plain is tested first, so the blank, which is in both columns, reports no shift.
    if (entry.plain == character) return KeyForCharacter{entry.scanCode, false};
    if (entry.shifted == character) return KeyForCharacter{entry.scanCode, true};
  }
  return std::nullopt;
}

void PushKey(KeyPress press) {
  // When full, the new press is lost and the waiting ones stay.
  if (buffer.size() < kBufferCapacity) buffer.push_back(press);
}

bool KeyWaiting() {
  // Pumping comes first so that a press delivered now counts in this answer.
  PumpHost(PumpReason::kPollKey);
  return !buffer.empty();
}

bool KeyBufferEmpty() {
  return buffer.empty();
}

KeyPress BiosReadKey() {
  // The host hears of every read; it may wait only while the buffer is empty.
  if (!buffer.empty()) PumpHost(PumpReason::kReadKey);
  while (buffer.empty()) PumpHost(PumpReason::kWaitKey);
  const KeyPress press = buffer.front();
  buffer.pop_front();
  return press;
}

void ClearKeyboard() {
  buffer.clear();
}

}  // namespace bronquel
