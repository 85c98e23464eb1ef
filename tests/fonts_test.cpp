// The generated ROM font tables: the block and shade glyphs fill exactly
// their share of the cell (which pins the rows, the columns and the bit
// order the generator writes), and every glyph that should have ink has it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "machine/fonts.h"

namespace bronquel {
namespace {

// Whether the pixel at (column, row) of a cell `rows` high is lit in the
// block or shade glyph `code`.
bool BlockPixel(std::uint8_t code, int column, int row, int rows) {
  switch (code) {
    case 0xB1: return (column + row) % 2 == 1;  // the medium shade, a checkerboard
    case 0xDB: return true;                     // full block
    case 0xDC: return row >= rows / 2;          // lower half
    case 0xDD: return column < 4;               // left half
    case 0xDE: return column >= 4;              // right half
    case 0xDF: return row < rows / 2;           // upper half
    default: return false;                      // byte 0 and the blank
  }
}

template <std::size_t Rows>
void ExpectBlock(const std::array<std::uint8_t, Rows>& glyph, std::uint8_t code,
                 const char* font) {
  for (std::size_t row = 0; row < Rows; ++row) {
    std::uint8_t expected = 0;
    for (int column = 0; column < 8; ++column) {
      if (BlockPixel(code, column, static_cast<int>(row), static_cast<int>(Rows)))
        expected |= static_cast<std::uint8_t>(0x80 >> column);
    }
    EXPECT_EQ(glyph[row], expected) << font << " glyph 0x" << std::hex << int{code} << " row "
                                    << std::dec << row;
  }
}

TEST(RomFontsTest, BlockAndShadeGlyphsFillTheirShareOfTheCell) {
  for (const std::uint8_t code : {0x00, 0x20, 0xB1, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF}) {
    ExpectBlock(Fonts.text[code], code, "text");
    ExpectBlock(Fonts.graphics[code], code, "graphics");
  }
}

TEST(RomFontsTest, EveryGlyphButTheBlanksHasInk) {
  // Blank in code page 437: byte 0, the space and 0xFF (no-break space).
  const auto blank = [](int code) { return code == 0x00 || code == 0x20 || code == 0xFF; };
  for (int code = 0; code < 256; ++code) {
    const bool textInk = Fonts.text[code] != Glyph8x14{};
    const bool graphicsInk = Fonts.graphics[code] != Glyph8x8{};
    EXPECT_EQ(textInk, !blank(code)) << "text glyph " << code;
    EXPECT_EQ(graphicsInk, !blank(code)) << "graphics glyph " << code;
  }
}

TEST(RomFontsTest, TextGlyphsKeepTheLineBelowTheirBaselineForDescenders) {
  // The EGA font sits its capitals on row 10 and its descenders below:
  // 'E' ends on the baseline, 'g' and 'p' go under it.
  const auto lowestInkRow = [](const Glyph8x14& glyph) {
    int lowest = -1;
    for (int row = 0; row < 14; ++row)
      if (glyph[row] != 0) lowest = row;
    return lowest;
  };
  EXPECT_EQ(lowestInkRow(Fonts.text['E']), 10);
  EXPECT_GT(lowestInkRow(Fonts.text['g']), 10);
  EXPECT_GT(lowestInkRow(Fonts.text['p']), 10);
}

}  // namespace
}  // namespace bronquel
