#include "screen/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "screen/console.h"
#include "screen/platform_state.h"

namespace bronquel {

SavedAreaRecord& SavedArea = Platform.savedArea;

namespace {

constexpr std::uint8_t kMonochromeMode = 7;
constexpr std::uint16_t kHiddenCursorLines = 0x2000;
constexpr int kScreenCells = kTextColumns * kTextRows;

bool OnScreen(int column, int row) {
  return column >= 1 && column <= kTextColumns && row >= 1 && row <= kTextRows;
}

// Largest number of decimals for which the value is scaled to a whole number
// and rounded there; beyond it the C library formats the value.
constexpr int kMaxScaledDecimals = 15;
// Scaled values below this are whole numbers a double holds exactly.
constexpr double kMaxExactWhole = 9007199254740992.0;  // 2^53

std::string FormatWithLibrary(double value, int decimals) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(decimals) << value;
  return out.str();
}

}  // namespace

bool IsMonochrome() {
  return BiosVideoMode() == kMonochromeMode;
}

void SetCursorLines(std::uint16_t lines) {
  BiosSetCursorLines(lines);
}

void SetCursorStyle(std::uint8_t style) {
  const std::uint16_t bottom = IsMonochrome() ? 13 : 7;  // last scan line of the cell
  switch (style) {
    case 0:
      SetCursorLines(static_cast<std::uint16_t>((bottom - 1) << 8 | bottom));
      break;
    case 1:
      SetCursorLines(bottom);
      break;
    case 2:
      SetCursorLines(kHiddenCursorLines);
      break;
    default:
      break;
  }
}

KeyPress ReadKeyWithScan() {
  // A key that ReadKey has half read (its 0 taken, its scan code not yet) is
  // finished here, so KeyPressed and this read agree.
  if (const auto scanCode = TakePendingScanCode()) return KeyPress{*scanCode, 0};
  return BiosReadKey();
}

void PutCharAt(int column, int row, std::uint8_t character, std::uint8_t attribute) {
  if (!OnScreen(column, row)) return;
  BiosSetCursorPosition(column - 1, row - 1);
  BiosWriteCell(character, attribute);
}

void PutCharAdvance(std::uint8_t character, std::uint8_t attribute) {
  int column = 0;
  int row = 0;
  BiosGetCursorPosition(column, row);
  BiosWriteCell(character, attribute);
  // The BIOS refuses a column past the right edge, so the cursor stays there.
  BiosSetCursorPosition(column + 1, row);
}

void WriteAttrText(int column, int row, std::uint8_t attribute, std::string_view text) {
  GoToXY(column, row);
  for (const char c : text) PutCharAdvance(static_cast<std::uint8_t>(c), attribute);
}

TextCell ReadCellAt(int column, int row) {
  if (!OnScreen(column, row)) return TextCell{};
  BiosSetCursorPosition(column - 1, row - 1);
  return BiosReadCell();
}

void SaveArea(int x1, int y1, int x2, int y2) {
  SavedArea.width = std::clamp(x2 - x1, -1, kTextColumns - 1);
  SavedArea.height = std::clamp(y2 - y1, -1, kTextRows - 1);
  for (int row = y1; row <= y1 + SavedArea.height; ++row) {
    for (int column = x1; column <= x1 + SavedArea.width; ++column) {
      const TextCell cell = ReadCellAt(column, row);
      SavedArea.characters[row - y1][column - x1] = cell.character;
      SavedArea.attributes[row - y1][column - x1] = cell.attribute;
    }
  }
}

void RestoreArea(int x1, int y1) {
  for (int row = y1; row <= y1 + SavedArea.height; ++row) {
    for (int column = x1; column <= x1 + SavedArea.width; ++column) {
      PutCharAt(column, row, SavedArea.characters[row - y1][column - x1],
                SavedArea.attributes[row - y1][column - x1]);
    }
  }
}

void WriteDirect(int column, int row, std::uint8_t attribute, std::string_view text) {
  if (text.empty()) return;
  // Screen memory is one run of cells, so a text longer than the row goes on
  // at the start of the next one.
  int offset = (row - 1) * kTextColumns + (column - 1);
  for (const char c : text) {
    if (offset >= kScreenCells) break;
    if (offset >= 0) {
      CellAt(offset % kTextColumns, offset / kTextColumns) =
          TextCell{static_cast<std::uint8_t>(c), attribute};
    }
    ++offset;
  }
  MarkVideoChanged();
}

void DrawBox(int x1, int y1, int x2, int y2, std::uint8_t frameAttr, std::uint8_t fillAttr,
             bool shadow) {
  const int inner = std::max(x2 - x1 + 1, 0);  // the frame's width less its two corners
  const std::string top = static_cast<char>(frame_char::kTopLeft) +
                          std::string(inner, static_cast<char>(frame_char::kHorizontal)) +
                          static_cast<char>(frame_char::kTopRight);
  const std::string middle = static_cast<char>(frame_char::kVertical) + std::string(inner, ' ') +
                             static_cast<char>(frame_char::kVertical);
  const std::string bottom = static_cast<char>(frame_char::kBottomLeft) +
                             std::string(inner, static_cast<char>(frame_char::kHorizontal)) +
                             static_cast<char>(frame_char::kBottomRight);
  // A frame line that would start before column 1 or run past column 80 is
  // cut there rather than left to run on into the neighbouring row.
  auto writeLine = [&](int row, const std::string& line) {
    if (row < 1 || row > kTextRows) return;
    const int first = x1 - 1;
    const int skip = std::max(1 - first, 0);
    const int last = std::min(first + static_cast<int>(line.size()) - 1, kTextColumns);
    if (first + skip > last) return;
    WriteDirect(first + skip, row, frameAttr,
                std::string_view(line).substr(skip, last - (first + skip) + 1));
  };
  writeLine(y1 - 1, top);
  for (int row = y1; row <= y2; ++row) writeLine(row, middle);
  writeLine(y2 + 1, bottom);

  if (shadow) {
    auto darken = [](int column, int row) {
      if (!OnScreen(column, row)) return;
      PutCharAt(column, row, ReadCellAt(column, row).character, kShadowAttribute);
    };
    for (int column = x1; column <= x2 + 1; ++column) darken(column, y2 + 2);
    for (int row = y1; row <= y2 + 2; ++row) {
      darken(x2 + 2, row);
      darken(x2 + 3, row);
    }
  }

  SetTextBackground(fillAttr / 16);
  SetTextColor(fillAttr % 16);
  // Only the part of the inside that is on the screen becomes the window.
  const int left = std::max(x1, 1);
  const int topRow = std::max(y1, 1);
  const int right = std::min(x2, kTextColumns);
  const int bottomRow = std::min(y2, kTextRows);
  if (left > right || topRow > bottomRow) return;
  SetWindow(left, topRow, right, bottomRow);
  ClearScreen();
}

void ResetWindow(int column, int row, std::uint8_t attribute) {
  SetWindow(1, 1, kTextColumns, kTextRows);
  SetTextColor(attribute % 16);
  SetTextBackground(attribute / 16);
  GoToXY(column, row);
}

std::string RealToText(double value, std::uint8_t decimals) {
  std::string text;
  const double scaled = std::round(value * std::pow(10.0, decimals));
  if (decimals <= kMaxScaledDecimals && std::abs(scaled) < kMaxExactWhole) {
    // Rounding the scaled value takes halves away from zero; its digits are
    // then exact, and the point goes in front of the last `decimals` of them.
    std::string digits = std::to_string(static_cast<long long>(std::abs(scaled)));
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
    text = (scaled < 0 ? "-" : "") + digits;
  } else {
    text = FormatWithLibrary(value, decimals);
  }
  // A value that rounds to zero shows no minus sign.
  if (!text.empty() && text[0] == '-' && text.find('0') != std::string::npos &&
      text.find_first_of("123456789") == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

std::string IntToText(std::int32_t value) {
  return std::to_string(value);
}

std::string TwoDigitText(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

std::string UpperCaseText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace bronquel
