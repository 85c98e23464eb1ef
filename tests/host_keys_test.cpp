// The host key table the window and the web page share.
#include "machine/host_keys.h"

#include <gtest/gtest.h>

#include <optional>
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

TEST(HostKeys, OnlyTheMainBlocksCharacterKeysTakeTheLayoutsCharacter) {
  for (const char* code : {"KeyA", "KeyM", "KeyZ", "Digit1", "Semicolon", "Slash", "Space"}) {
    ASSERT_NE(FindHostKeyByCode(code), nullptr) << code;
    EXPECT_TRUE(TypesLayoutCharacter(*FindHostKeyByCode(code))) << code;
  }
  for (const char* code : {"Escape", "Enter", "NumpadEnter", "Backspace", "Tab", "ArrowUp", "Home",
                           "Delete", "F1", "Numpad8", "NumpadDecimal", "NumpadMultiply"}) {
    ASSERT_NE(FindHostKeyByCode(code), nullptr) << code;
    EXPECT_FALSE(TypesLayoutCharacter(*FindHostKeyByCode(code))) << code;
  }
}

TEST(HostKeys, ATypedCharacterComesWithItsUsKeysScanCode) {
  struct Case {
    char32_t typed;
    std::optional<KeyPress> press;
  };
  const Case cases[] = {
      {U'm', KeyPress{0x32, 'm'}},
      {U'M', KeyPress{0x32, 'M'}},
      {U'1', KeyPress{0x02, '1'}},
      {U'&', KeyPress{0x08, '&'}},
      {U';', KeyPress{0x27, ';'}},
      {U'<', KeyPress{0x33, '<'}},
      {U' ', KeyPress{0x39, ' '}},
      {U'~', KeyPress{0x29, '~'}},
      // No US key types these: code page 437's byte with scan code 0.
      {U'\u00E9', KeyPress{0x00, 0x82}},  // e acute
      {U'\u00A3', KeyPress{0x00, 0x9C}},  // pound sign
      {U'\u00B0', KeyPress{0x00, 0xF8}},  // degree sign
      {U'\u00A0', KeyPress{0x00, 0xFF}},  // no-break space
      // Control characters, and characters the PC cannot show.
      {U'\r', std::nullopt},
      {U'\t', std::nullopt},
      {U'\x7F', std::nullopt},
      {U'\u00A7', std::nullopt},  // section sign: byte 15h, a control character
      {U'\u263A', std::nullopt},  // smiling face: byte 01h
      {U'\u20AC', std::nullopt},  // euro sign
      {U'\U0001F600', std::nullopt},
  };
  for (const Case& c : cases) {
    const auto press = TranslateTypedCharacter(c.typed);
    ASSERT_EQ(press.has_value(), c.press.has_value()) << static_cast<unsigned>(c.typed);
    if (!press) continue;
    EXPECT_EQ(press->scanCode, c.press->scanCode) << static_cast<unsigned>(c.typed);
    EXPECT_EQ(press->character, c.press->character) << static_cast<unsigned>(c.typed);
  }
}

TEST(HostKeys, AKeyWithItsTextFollowsTheLayoutWhereTheKeyHasACharacter) {
  constexpr ShiftState kNone{};
  constexpr ShiftState kShift{.shift = true};
  constexpr ShiftState kNumLock{.numLock = true};
  constexpr ShiftState kCtrl{.ctrl = true};
  struct Case {
    const char* code;
    const char* typed;  // UTF-8, as KeyboardEvent.key
    ShiftState shifts;
    std::optional<KeyPress> press;
  };
  const Case cases[] = {
      // French: M is where the US semicolon is, digits are shifted, the
      // unshifted digit keys type symbols and accented letters.
      {"Semicolon", "m", kNone, KeyPress{0x32, 'm'}},
      {"Digit1", "1", kShift, KeyPress{0x02, '1'}},
      {"Digit1", "&", kNone, KeyPress{0x08, '&'}},
      {"Digit2", "\u00E9", kNone, KeyPress{0x00, 0x82}},
      {"KeyQ", "a", kNone, KeyPress{0x1E, 'a'}},
      {"KeyQ", "a", kCtrl, KeyPress{0x1E, 0x01}},
      {"Digit1", "&", kCtrl, KeyPress{0x02, '1'}},
      // German: Y and Z change places.
      {"KeyZ", "y", kNone, KeyPress{0x15, 'y'}},
      {"KeyY", "Z", kShift, KeyPress{0x2C, 'Z'}},
      // A key the PC lacks still types its character.
      {"IntlBackslash", "<", kNone, KeyPress{0x33, '<'}},
      {"", "v", kNone, KeyPress{0x2F, 'v'}},
      // The keys without a character keep their place, whatever the text.
      {"Escape", "Escape", kNone, KeyPress{0x01, 0x1B}},
      {"Enter", "Enter", kNone, KeyPress{0x1C, '\r'}},
      {"Numpad8", "8", kNumLock, KeyPress{0x48, '8'}},
      {"Numpad8", "ArrowUp", kNone, KeyPress{0x48, 0}},
      {"ArrowDown", "ArrowDown", kShift, KeyPress{0x50, 0}},
      // A key named without its text (the page's key bar) types its US
      // character.
      {"KeyM", "", kShift, KeyPress{0x32, 'M'}},
      {"Semicolon", "", kNone, KeyPress{0x27, ';'}},
      {"IntlBackslash", "", kNone, std::nullopt},
      // No press: dead keys, modifiers alone, characters the PC lacks, and
      // Ctrl on a key the PC lacks.
      {"BracketLeft", "Dead", kNone, std::nullopt},
      {"ShiftLeft", "Shift", kShift, std::nullopt},
      {"AltRight", "AltGraph", kNone, std::nullopt},
      {"KeyE", "\u20AC", kNone, std::nullopt},
      {"IntlBackslash", "<", kCtrl, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto press =
        TranslateKeyAndText(FindHostKeyByCode(c.code), DecodeUtf8(c.typed), c.shifts);
    ASSERT_EQ(press.has_value(), c.press.has_value()) << c.code << " " << c.typed;
    if (!press) continue;
    EXPECT_EQ(press->scanCode, c.press->scanCode) << c.code << " " << c.typed;
    EXPECT_EQ(press->character, c.press->character) << c.code << " " << c.typed;
  }
}

TEST(HostKeys, Utf8DecodesUpToAMalformedSequence) {
  EXPECT_EQ(DecodeUtf8(""), U"");
  EXPECT_EQ(DecodeUtf8("a\u00E9\u20AC\U0001F600z"), U"a\u00E9\u20AC\U0001F600z");
  EXPECT_EQ(DecodeUtf8("a\xC3"), U"a");       // cut short
  EXPECT_EQ(DecodeUtf8("a\x80z"), U"a");      // a continuation byte first
  EXPECT_EQ(DecodeUtf8("a\xE2\x82z"), U"a");  // a lead byte without its continuation
  EXPECT_EQ(DecodeUtf8("a\xFFz"), U"a");      // no such lead byte
}

}  // namespace
}  // namespace bronquel
