// The menu box: a framed, titled list of entries on the text screen. Each
// entry's first character is its hot key; the user picks with that letter,
// with the arrow keys and Enter, or with the mouse. The current entry is
// shown only by the mouse's text cursor in the blank column left of the
// entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bronquel {

constexpr int kMaxMenuEntries = 20;
// The widest entry a box can show: frame, cursor column and the blank column
// on the right still fit in 80 columns.
constexpr std::size_t kMaxMenuEntryWidth = 75;

using MenuEntries = std::array<std::string, kMaxMenuEntries>;

// How a box looks and behaves: the attributes of its frame, its texts and
// its hot-key letters, whether it casts a shadow, whether the cells under it
// are put back when it closes, and whether Escape closes it.
struct MenuBoxStyle {
  std::uint8_t frameAttr = 0;
  std::uint8_t textAttr = 0;
  std::uint8_t hotAttr = 0;
  bool shadow = false;
  bool saveBackground = false;
  bool escapeAllowed = false;
};

// Shows `count` entries from column `left` (the cursor column) and row `top`
// (the first entry), and returns the entry picked, 1..count, in `selection`,
// or 0 for Escape when the style allows it. On entry `selection` names the
// entry the cursor starts on (the first when it is not 1..count). A box that
// would pass the right edge or row 23 is moved left or up. More than 20
// entries are cut to 20 and entries wider than 75 characters are cut, so the
// box always fits on the screen.
void MenuBox(int left, int top, const MenuBoxStyle& style, MenuEntries entries, int count,
             std::string_view title, std::uint8_t& selection);

}  // namespace bronquel
