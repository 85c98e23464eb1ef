/*
 * Runs a modal menu: it trims and places the entries, optionally saves the cells underneath, draws
 * the box, then polls keyboard and mouse until one of them picks. No separate variable tracks the
 * highlighted entry. Arrow keys move the mouse cursor, and the loop reads its row back through
 * GetMouseCell, so keys and mouse share one position. This also works without a mouse, because the
 * mouse layer then returns the last position set. The mouse must be reset before the cursor is set
 * up, and again before the background is put back.
 */
#include "screen/menu_box.h"

#include <algorithm>
#include <cctype>

#include "machine/keyboard.h"
#include "screen/console.h"
#include "screen/mouse.h"
#include "screen/text_helpers.h"

namespace bronquel {

namespace {

constexpr int kLastInnerColumn = 79;  // the right frame stands in column 80
constexpr int kLastEntryRow = 23;
constexpr std::size_t kMaxShownText = 80;
constexpr std::uint8_t kMouseCursorCharacter = 16;  // a right-pointing triangle
constexpr int kMouseSpeed = 50;                     // mickeys per 8 pixels, both ways
constexpr std::uint8_t kClosingAttribute = 15;      // white on black
constexpr std::uint8_t kCursorHidden = 2;
constexpr std::uint8_t kCursorNormal = 0;

char UpperCase(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

struct BoxLayout {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width = 0;  // W: the widest entry, first character included
  std::string hotKeys;
};

// Expects count within 0..20, since it indexes entries directly, and shortens the entries in
// place. For example, left 70 with width 20 gives right 92, past 79, so right becomes 79 and left
// 57. Top 20 with 10 entries gives bottom 29, so bottom becomes 23 and top 14. At the full width
// of 75, left is 2, which still leaves column 1 for the frame.
BoxLayout LayOutBox(int left, int top, MenuEntries& entries, int count) {
  BoxLayout box;
  for (int i = 0; i < count; ++i) {
    std::string& entry = entries[i];
    if (entry.size() > kMaxMenuEntryWidth) entry.resize(kMaxMenuEntryWidth);
    box.width = std::max(box.width, static_cast<int>(entry.size()));
    // An empty entry gets a space here so that string positions stay in step with entry numbers.
    box.hotKeys += entry.empty() ? ' ' : UpperCase(entry[0]);
  }
  box.left = left;
  box.right = left + box.width + 2;
  if (box.right > kLastInnerColumn) {
    box.right = kLastInnerColumn;
    box.left = kLastInnerColumn - 2 - box.width;
  }
  box.top = top;
  box.bottom = top + count - 1;
  if (box.bottom > kLastEntryRow) {
    box.bottom = kLastEntryRow;
    box.top = kLastEntryRow + 1 - count;
  }
  return box;
}

// The entry without its hot-key letter, padded to W characters.
std::string ShownText(const std::string& entry, int width) {
  // substr(1) throws on an empty string, hence the separate case; a one-letter entry simply gives
  // blanks.
  std::string text = entry.empty() ? std::string() : entry.substr(1, kMaxShownText);
  if (static_cast<int>(text.size()) < width) text.resize(width, ' ');
  return text;
}

void DrawMenu(const BoxLayout& box, const MenuEntries& entries, int count,
              const MenuBoxStyle& style, std::string_view title) {
  const std::uint8_t frameAttr = style.frameAttr;
  DrawBox(box.left, box.top, box.right, box.bottom, frameAttr, style.textAttr, style.shadow);
  const int titleLength = static_cast<int>(title.size());
  // A title wider than the entries is left out rather than cut. With width 20 and a title of 10,
  // it starts at left + 6.
  if (titleLength <= box.width) {
    WriteDirect(box.left + (box.width / 2 - titleLength / 2 + 1), box.top - 1, frameAttr, title);
  }
  if (style.escapeAllowed) WriteDirect(box.left + 1, box.bottom + 1, frameAttr, "ESC=exit");
  for (int i = 1; i <= count; ++i) {
    PutCharAt(box.left + 1, box.top + i - 1, static_cast<std::uint8_t>(box.hotKeys[i - 1]),
              style.hotAttr);
    WriteAttrText(3, i, style.textAttr, ShownText(entries[i - 1], box.width));
  }
}

void PlaceMouseCursor(const BoxLayout& box, int count, std::uint8_t selection,
                      std::uint8_t hotAttr) {
  SetMouseTextCursor(0, hotAttr, kMouseCursorCharacter);
  // Confining the cursor to one column and the entry rows means that a row read back minus top,
  // plus 1, is a valid entry number.
  SetMouseAreaCell(box.left, box.top, box.left, box.bottom);
  if (selection >= 1 && selection <= count) {
    SetMouseCell(box.left, box.top + selection - 1);
  } else {
    SetMouseCell(box.left, box.top);
  }
  SetMouseSpeed(kMouseSpeed, kMouseSpeed);
  ShowMouse();
}

// Acts on one key; returns true when it picked an entry (or Escape).
bool ActOnKey(const KeyPress& key, const BoxLayout& box, int row, bool escapeAllowed,
              std::uint8_t& selection) {
  switch (key.scanCode) {
    case scan::kEscape:
      // A refused Escape stops here and is not tried as a hot key.
      if (!escapeAllowed) return false;
      selection = 0;
      return true;
    case scan::kUp:
      // Moving up from the first entry wraps to the last; the new row reaches the caller through
      // its next GetMouseCell.
      SetMouseCell(box.left, row <= box.top ? box.bottom : row - 1);
      return false;
    case scan::kDown:
      SetMouseCell(box.left, row >= box.bottom ? box.top : row + 1);
      return false;
    case scan::kEnter:
      selection = static_cast<std::uint8_t>(row - box.top + 1);
      return true;
    default:
      break;
  }
  // find returns the first match, so of two entries with the same letter the upper one is picked.
  const std::size_t index = box.hotKeys.find(UpperCase(static_cast<char>(key.character)));
  if (key.character == 0 || index == std::string::npos) return false;
  selection = static_cast<std::uint8_t>(index + 1);
  return true;
}

}  // namespace

void MenuBox(int left, int top, const MenuBoxStyle& style, MenuEntries entries, int count,
             std::string_view title, std::uint8_t& selection) {
  // Must come before the layout, which would otherwise index past the array.
  count = std::clamp(count, 0, kMaxMenuEntries);
  const BoxLayout box = LayOutBox(left, top, entries, count);
  // The extra cell on each side takes in the frame, and the save has to precede drawing.
  if (style.saveBackground) SaveArea(box.left - 1, box.top - 1, box.right + 1, box.bottom + 1);
  DrawMenu(box, entries, count, style, title);
  SetCursorStyle(kCursorHidden);
  ResetMouseOrAsk();
  PlaceMouseCursor(box, count, selection, style.hotAttr);

  // The current entry is the mouse cursor's row; a button picks the entry
  // under it, whatever a key in the same pass chose.
  int column = box.left;
  int row = (selection >= 1 && selection <= count) ? box.top + selection - 1 : box.top;
  bool picked = false;
  std::uint16_t buttons = 0;
  do {
    if (KeyPressed())
      picked = ActOnKey(ReadKeyWithScan(), box, row, style.escapeAllowed, selection);
    // Read after the key is handled, so an arrow key's move is already in row on the next pass.
    buttons = GetMouseCell(column, row);
  } while (!picked && buttons == 0);
  if (buttons != 0) selection = static_cast<std::uint8_t>(row - box.top + 1);

  SetCursorStyle(kCursorNormal);
  ResetWindow(1, 1, kClosingAttribute);
  // The reset hides the mouse cursor before the saved cells are written back under it.
  ResetMouseOrAsk();
  if (style.saveBackground) RestoreArea(box.left - 1, box.top - 1);
}

}  // namespace bronquel
