// The host key table the window and the web page share.
#include "machine/host_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bronquel {
namespace {

struct HostKeyCase {
  std::uint16_t usage;
  const char* code;
  ShiftState shifts;
  KeyPress press;
};

TEST(HostKeys, BothNamesOfAKeyGiveTheSamePress) {
  constexpr ShiftState kNone{};
  constexpr ShiftState kShift{.shift = true};
  constexpr ShiftState kNumLock{.numLock = true};
  const HostKeyCase cases[] = {
      {0x04, "KeyA", kNone, {0x1E, 'a'}},
      {0x04, "KeyA", kShift, {0x1E, 'A'}},
      {0x27, "Digit0", kNone, {0x0B, '0'}},
      {0x1F, "Digit2", kShift, {0x03, '@'}},
      {0x37, "Period", kNone, {0x34, '.'}},
      {0x2D, "Minus", kNone, {0x0C, '-'}},
      {0x29, "Escape", kNone, {0x01, 0x1B}},
      {0x28, "Enter", kNone, {0x1C, '\r'}},
      {0x58, "NumpadEnter", kNone, {0x1C, '\r'}},
      {0x2A, "Backspace", kNone, {0x0E, 0x08}},
      {0x2B, "Tab", kNone, {0x0F, '\t'}},
      {0x52, "ArrowUp", kNone, {0x48, 0}},
      {0x51, "ArrowDown", kNone, {0x50, 0}},
      {0x60, "Numpad8", kNone, {0x48, 0}},
      {0x60, "Numpad8", kNumLock, {0x48, '8'}},
      {0x5A, "Numpad2", kNumLock, {0x50, '2'}},
      {0x55, "NumpadMultiply", kNone, {0x37, '*'}},
      {0x3A, "F1", kNone, {0x3B, 0}},
  };
  for (const HostKeyCase& c : cases) {
    const HostKey* byUsage = FindHostKeyByUsage(c.usage);
    const HostKey* byCode = FindHostKeyByCode(c.code);
    ASSERT_NE(byUsage, nullptr) << c.code;
    EXPECT_EQ(byUsage, byCode) << c.code;
    const KeyPress press = TranslateHostKey(*byUsage, c.shifts);
    EXPECT_EQ(press.scanCode, c.press.scanCode) << c.code;
    EXPECT_EQ(press.character, c.press.character) << c.code;
  }
}

TEST(HostKeys, KeysThePcLacksMakeNoPress) {
  for (const char* code : {"F11", "F12", "MetaLeft", "ShiftLeft", "CapsLock", "", "keya"})
    EXPECT_EQ(FindHostKeyByCode(code), nullptr) << code;
  for (const std::uint16_t usage : {0x00, 0x44, 0x45, 0xE1})
    EXPECT_EQ(FindHostKeyByUsage(usage), nullptr) << usage;
}

TEST(HostKeys, EveryPrintableCharacterHasAKeyOfBothNames) {
  // Each character a US keyboard types is reachable by a key that both
  // hosts know, and no two keys share a name.
  std::set<std::uint8_t> pcCodes;
  std::set<std::string> codes;
  for (int usage = 0; usage < 0x100; ++usage) {
    const HostKey* key = FindHostKeyByUsage(static_cast<std::uint16_t>(usage));
    if (key == nullptr) continue;
    EXPECT_EQ(FindHostKeyByCode(key->code), key) << key->code;
    EXPECT_TRUE(codes.insert(std::string(key->code)).second) << key->code;
    pcCodes.insert(key->pc);
  }
  for (char c = ' '; c <= '~'; ++c) {
    const auto key = FindKeyForCharacter(c);
    ASSERT_TRUE(key.has_value()) << c;
    EXPECT_TRUE(pcCodes.count(key->scanCode)) << c;
  }
}

}  // namespace
}  // namespace bronquel
