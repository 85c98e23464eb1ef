/*
 * Runs the text-screen helpers on the virtual PC's video memory and compares the cells, window,
 * cursor and attribute they leave behind. The screen tests share global state (Video,
 * ActiveWindow, TextAttribute, SavedArea), so their fixture resets it before each one. A typical
 * test fills the screen with a pattern, copies Video, calls a helper and compares the cells
 * against the copy, which also catches writes that land in the wrong place. Three ways of counting
 * meet here: the helpers take 1-based positions, Video's cursor and cell array count from 0, and
 * some positions are relative to the active window. The number and text conversions at the end
 * need no screen and use no fixture.
 */
#include "screen/text_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "machine/keyboard.h"
#include "machine/video.h"
#include "screen/console.h"
#include "test_support.h"

namespace bronquel {
namespace {

// Absolute 1-based cell, as the helpers count.
TextCell Cell(int column, int row) {
  // CellAt counts from 0, so Cell(80, 25) reads CellAt(79, 24), the last cell. The result is a
  // copy: changing it does not change the screen.
  return CellAt(column - 1, row - 1);
}

class TextHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    // SavedArea is a global that outlives a test, so a rectangle saved by one test would otherwise
    // still be there in the next.
    SavedArea = SavedAreaRecord{};
  }

  // Fills every cell with a character and attribute that depend on its place,
  // so a moved or lost cell shows.
  static void FillPattern() {
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < kTextColumns; ++column) {
        // Along a row the letters repeat after 26 columns and the attributes after 18 (18 * 7 =
        // 126), so the pair repeats only after 234 columns and no two cells of one 80-column row
        // are alike. Attributes run from 1 to 126, never 0.
        CellAt(column, row) = TextCell{static_cast<std::uint8_t>('A' + (column + row) % 26),
                                       static_cast<std::uint8_t>(1 + (column * 7 + row) % 126)};
      }
    }
  }
};

bool SameCell(TextCell a, TextCell b) {
  return a.character == b.character && a.attribute == b.attribute;
}

TEST_F(TextHelpersTest, DrawBoxFramesShadowsAndOpensTheWindow) {
  FillPattern();
  const VideoState before = Video;
  DrawBox(50, 5, 67, 13, 111, 111, true);

  struct Expected {
    int column, row;
    std::uint8_t character;
  };
  // The corners passed to DrawBox are those of the inside; the frame lies one cell further out.
  // Inside columns 50 to 67 and rows 5 to 13 give a double-line frame on columns 49 and 68 and
  // rows 4 and 14.
  const Expected frame[] = {
      {49, 4, 201},  {68, 4, 187}, {49, 14, 200}, {68, 14, 188}, {50, 4, 205},  {67, 4, 205},
      {50, 14, 205}, {49, 5, 186}, {49, 13, 186}, {68, 5, 186},  {68, 13, 186},
  };
  for (const Expected& e : frame) {
    EXPECT_EQ(Cell(e.column, e.row).character, e.character) << e.column << "," << e.row;
    EXPECT_EQ(Cell(e.column, e.row).attribute, 111) << e.column << "," << e.row;
  }
  // The inside is blank in the fill attribute.
  for (int row = 5; row <= 13; ++row) {
    for (int column = 50; column <= 67; ++column) {
      ASSERT_TRUE(SameCell(Cell(column, row), TextCell{' ', 111})) << column << "," << row;
    }
  }
  // Shadow: row 15 from column 50 to 68, columns 69 and 70 from row 5 to 15;
  // the characters stay, only the attribute turns dark grey.
  auto isShadow = [](int column, int row) {
    // The two parts meet in the corner: on row 15 the first gives columns 50 to 68 and the second
    // adds 69 and 70. The shadow starts one column right of the frame's left side and one row
    // below its top.
    return (row == 15 && column >= 50 && column <= 68) ||
           ((column == 69 || column == 70) && row >= 5 && row <= 15);
  };
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const bool inBox = column >= 49 && column <= 68 && row >= 4 && row <= 14;
      if (inBox) continue;
      // The copy is a flat array of 80-cell rows: column 69 of row 5 is index 4 * 80 + 68 = 388.
      const TextCell was = before.cells[(row - 1) * 80 + column - 1];
      const TextCell now = Cell(column, row);
      EXPECT_EQ(now.character, was.character) << column << "," << row;
      EXPECT_EQ(now.attribute, isShadow(column, row) ? 8 : was.attribute) << column << "," << row;
    }
  }
  EXPECT_EQ(ActiveWindow.left, 50);
  EXPECT_EQ(ActiveWindow.top, 5);
  EXPECT_EQ(ActiveWindow.right, 67);
  EXPECT_EQ(ActiveWindow.bottom, 13);
  EXPECT_EQ(TextAttribute, 111);
  // WhereX and WhereY count inside the window, so 1, 1 is screen column 50, row 5.
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
}

TEST_F(TextHelpersTest, DrawBoxWithoutShadowLeavesTheSurroundings) {
  FillPattern();
  const VideoState before = Video;
  DrawBox(10, 3, 20, 6, 23, 28, false);
  EXPECT_TRUE(SameCell(Cell(9, 2), TextCell{201, 23}));
  EXPECT_TRUE(SameCell(Cell(21, 7), TextCell{188, 23}));
  EXPECT_TRUE(SameCell(Cell(15, 4), TextCell{' ', 28}));
  // The frame ends at column 21 and row 7, so a shadow would fall on row 8 and on columns 22 and
  // 23. This loop and the next look at row 8 and column 22.
  for (int column = 9; column <= 24; ++column) {
    EXPECT_TRUE(SameCell(Cell(column, 8), before.cells[7 * 80 + column - 1])) << column;
  }
  for (int row = 1; row <= 9; ++row) {
    EXPECT_TRUE(SameCell(Cell(22, row), before.cells[(row - 1) * 80 + 21])) << row;
  }
}

TEST_F(TextHelpersTest, DrawBoxOffTheScreenIsClipped) {
  FillPattern();
  const VideoState before = Video;
  DrawBox(75, 23, 85, 30, 23, 23, true);
  EXPECT_TRUE(SameCell(Cell(74, 22), TextCell{201, 23}));
  EXPECT_TRUE(SameCell(Cell(80, 22), TextCell{205, 23}));
  EXPECT_TRUE(SameCell(Cell(74, 25), TextCell{186, 23}));
  // The frame lines are cut at column 80 instead of running on into the
  // next row's first cells.
  for (int row = 23; row <= 25; ++row) {
    // In the flat array column 81 of row 23 is index 22 * 80 + 80 = 1840, which is column 1 of row
    // 24. An unclipped write would therefore show up in these left-hand cells.
    for (int column = 1; column <= 73; ++column) {
      ASSERT_TRUE(SameCell(Cell(column, row), before.cells[(row - 1) * 80 + column - 1]))
          << column << "," << row;
    }
  }
  EXPECT_EQ(ActiveWindow.left, 75);
  EXPECT_EQ(ActiveWindow.top, 23);
  EXPECT_EQ(ActiveWindow.right, 80);
  EXPECT_EQ(ActiveWindow.bottom, 25);
  EXPECT_TRUE(SameCell(Cell(80, 25), TextCell{' ', 23}));

  // On the left edge the frame's column 0 is dropped, not written to the end
  // of the row above.
  DrawBox(1, 5, 10, 8, 30, 30, false);
  EXPECT_TRUE(SameCell(Cell(1, 4), TextCell{205, 30}));
  EXPECT_TRUE(SameCell(Cell(11, 9), TextCell{188, 30}));
  // Column 0 of row 5 would be index 4 * 80 - 1 = 319, which is column 80 of row 4. The frame
  // covers rows 4 to 9, so a stray left side would appear in column 80 on rows 3 to 8.
  for (int row = 3; row <= 9; ++row) {
    EXPECT_TRUE(SameCell(Cell(80, row), before.cells[(row - 1) * 80 + 79])) << row;
  }
}

TEST_F(TextHelpersTest, RestoreAfterSaveLeavesTheScreenUnchanged) {
  FillPattern();
  const VideoState original = Video;
  SaveArea(10, 5, 30, 12);
  // Width and height hold the differences of the corners, one less than the cells saved: columns
  // 10 to 30 are 21 cells but give 20, and rows 5 to 12 are 8 but give 7.
  EXPECT_EQ(SavedArea.width, 20);
  EXPECT_EQ(SavedArea.height, 7);
  DrawBox(11, 6, 29, 11, 23, 23, false);  // covers the saved rectangle exactly
  RestoreArea(10, 5);
  for (std::size_t i = 0; i < original.cells.size(); ++i) {
    ASSERT_TRUE(SameCell(Video.cells[i], original.cells[i])) << i;
  }
}

TEST_F(TextHelpersTest, SaveAreaOfTheWholeScreenRestoresElsewhere) {
  FillPattern();
  const VideoState original = Video;
  SaveArea(1, 1, 80, 25);
  EXPECT_EQ(SavedArea.width, 79);
  EXPECT_EQ(SavedArea.height, 24);
  // Restored three columns right and two rows down: the screen shifts and
  // what would fall off is dropped.
  RestoreArea(4, 3);
  EXPECT_TRUE(SameCell(Cell(4, 3), original.cells[0]));
  // Moved back by three columns and two rows, column 80 of row 25 comes from column 77 of row 23,
  // index 22 * 80 + 76.
  EXPECT_TRUE(SameCell(Cell(80, 25), original.cells[22 * 80 + 76]));
  EXPECT_TRUE(SameCell(Cell(1, 1), original.cells[0]));  // outside the restored part
}

TEST_F(TextHelpersTest, SaveAreaPartlyOffTheScreenStaysInItsBuffer) {
  FillPattern();
  SaveArea(70, 20, 100, 40);  // 31 x 21 cells, of which 11 x 6 are on the screen
  EXPECT_EQ(SavedArea.width, 30);
  EXPECT_EQ(SavedArea.height, 20);
  // The buffer is indexed by row, then column, from the rectangle's own corner. Screen cell (80,
  // 25) is therefore [25 - 20][80 - 70], or [5][10], and [6][11] is the first cell past both
  // edges.
  EXPECT_EQ(SavedArea.characters[0][0], Cell(70, 20).character);
  EXPECT_EQ(SavedArea.characters[5][10], Cell(80, 25).character);
  EXPECT_EQ(SavedArea.characters[6][11], ' ');  // off the screen: a blank
  const VideoState saved = Video;
  RestoreArea(70, 20);
  for (std::size_t i = 0; i < saved.cells.size(); ++i) {
    ASSERT_TRUE(SameCell(Video.cells[i], saved.cells[i])) << i;
  }
  // Rectangles wider than the screen are cut to 80 x 25.
  SaveArea(-10, -10, 200, 200);
  EXPECT_EQ(SavedArea.width, 79);
  EXPECT_EQ(SavedArea.height, 24);
}

TEST_F(TextHelpersTest, WriteDirectRunsOnAndStopsAtTheScreenEnd) {
  // This call counts from 0, column first; the same 3 and 4 are expected back at the end, since
  // WriteDirect must not use the cursor.
  BiosSetCursorPosition(3, 4);
  WriteDirect(78, 1, 30, "ABCDE");
  EXPECT_TRUE(SameCell(Cell(78, 1), TextCell{'A', 30}));
  EXPECT_TRUE(SameCell(Cell(80, 1), TextCell{'C', 30}));
  EXPECT_TRUE(SameCell(Cell(1, 2), TextCell{'D', 30}));
  EXPECT_TRUE(SameCell(Cell(2, 2), TextCell{'E', 30}));
  EXPECT_TRUE(SameCell(Cell(3, 2), TextCell{}));

  WriteDirect(79, 25, 30, "XYZ");
  EXPECT_TRUE(SameCell(Cell(79, 25), TextCell{'X', 30}));
  EXPECT_TRUE(SameCell(Cell(80, 25), TextCell{'Y', 30}));
  EXPECT_TRUE(SameCell(Cell(1, 1), TextCell{}));  // the Z is not wrapped to the top

  // Empty text must not even count as a change of the screen, so the counter is compared and not
  // just the cells.
  const std::uint32_t changes = Video.changeCount;
  WriteDirect(5, 5, 30, "");
  EXPECT_EQ(Video.changeCount, changes);
  EXPECT_EQ(Video.cursorColumn, 3);  // the cursor never moved
  EXPECT_EQ(Video.cursorRow, 4);
}

TEST_F(TextHelpersTest, WriteAttrTextWritesAtAWindowPosition) {
  SetWindow(11, 6, 40, 20);
  const VideoState before = Video;
  // Empty text writes no cell but still places the cursor: window position 3, 2 is screen column
  // 11 + 2 = 13 and row 6 + 1 = 7, or 12 and 6 counted from 0.
  WriteAttrText(3, 2, 44, "");
  EXPECT_EQ(Video.cursorColumn, 12);  // window column 3 is screen column 13
  EXPECT_EQ(Video.cursorRow, 6);
  for (std::size_t i = 0; i < before.cells.size(); ++i) {
    ASSERT_TRUE(SameCell(Video.cells[i], before.cells[i])) << i;
  }

  WriteAttrText(3, 2, 44, "Hi");
  EXPECT_TRUE(SameCell(Cell(13, 7), TextCell{'H', 44}));
  EXPECT_TRUE(SameCell(Cell(14, 7), TextCell{'i', 44}));
  // The cursor ends one cell past the text: 12 plus two characters is 14.
  EXPECT_EQ(Video.cursorColumn, 14);
  EXPECT_EQ(Video.cursorRow, 6);
  EXPECT_EQ(TextAttribute, 7);  // the console's attribute is not touched

  // No wrapping at the screen's right edge.
  ResetWindow(1, 1, 7);
  WriteAttrText(79, 1, 44, "abc");
  EXPECT_TRUE(SameCell(Cell(79, 1), TextCell{'a', 44}));
  EXPECT_TRUE(SameCell(Cell(1, 2), TextCell{}));
}

TEST_F(TextHelpersTest, CellWritesAndReadsPlaceTheCursor) {
  PutCharAt(5, 3, 'Q', 30);
  EXPECT_TRUE(SameCell(Cell(5, 3), TextCell{'Q', 30}));
  EXPECT_EQ(Video.cursorColumn, 4);
  EXPECT_EQ(Video.cursorRow, 2);
  // PutCharAdvance takes no position: it writes at the cursor PutCharAt left on the Q, replaces
  // it, and then moves one column right.
  PutCharAdvance('R', 31);
  EXPECT_TRUE(SameCell(Cell(5, 3), TextCell{'R', 31}));
  EXPECT_EQ(Video.cursorColumn, 5);

  const TextCell read = ReadCellAt(5, 3);
  EXPECT_TRUE(SameCell(read, TextCell{'R', 31}));
  EXPECT_EQ(Video.cursorColumn, 4);
  EXPECT_EQ(Video.cursorRow, 2);

  // Off the screen nothing is written and the cursor stays.
  const VideoState before = Video;
  // Taken as flat indexes, columns 0 and 81 of row 3 would hit the end of row 2 and the start of
  // row 4, so the whole screen is compared below.
  PutCharAt(0, 3, 'Z', 30);
  PutCharAt(81, 3, 'Z', 30);
  PutCharAt(5, 26, 'Z', 30);
  EXPECT_TRUE(SameCell(ReadCellAt(5, 0), TextCell{}));
  for (std::size_t i = 0; i < before.cells.size(); ++i) {
    ASSERT_TRUE(SameCell(Video.cells[i], before.cells[i])) << i;
  }
  EXPECT_EQ(Video.cursorColumn, 4);
  EXPECT_EQ(Video.cursorRow, 2);
}

TEST_F(TextHelpersTest, ResetWindowRestoresTheWholeScreen) {
  // The box narrows the window and changes the attribute first, so that the reset has something to
  // undo. The position given to ResetWindow is the cursor's, not a window corner.
  DrawBox(50, 5, 67, 13, 111, 111, true);
  ResetWindow(50, 5, 47);
  EXPECT_EQ(ActiveWindow.left, 1);
  EXPECT_EQ(ActiveWindow.top, 1);
  EXPECT_EQ(ActiveWindow.right, 80);
  EXPECT_EQ(ActiveWindow.bottom, 25);
  EXPECT_EQ(TextAttribute, 47);
  EXPECT_EQ(Video.cursorColumn, 49);
  EXPECT_EQ(Video.cursorRow, 4);
}

TEST_F(TextHelpersTest, CursorStylesSetScanLines) {
  EXPECT_FALSE(IsMonochrome());
  struct Case {
    std::uint8_t style;
    int first, last;
    bool hidden;
  };
  // For the hidden style the two line numbers are fillers and are not compared.
  const Case cases[] = {{0, 6, 7, false}, {1, 0, 7, false}, {2, 0, 0, true}};
  for (const Case& c : cases) {
    SetCursorStyle(c.style);
    EXPECT_EQ(Video.cursorHidden, c.hidden) << int{c.style};
    if (!c.hidden) {
      EXPECT_EQ(Video.cursorFirstLine, c.first) << int{c.style};
      EXPECT_EQ(Video.cursorLastLine, c.last) << int{c.style};
    }
  }
  SetCursorStyle(1);
  SetCursorStyle(3);  // unknown styles leave the cursor alone
  EXPECT_FALSE(Video.cursorHidden);
  EXPECT_EQ(Video.cursorFirstLine, 0);
  EXPECT_EQ(Video.cursorLastLine, 7);
}

TEST_F(TextHelpersTest, ReadKeyWithScanGivesBothCodes) {
  // Keys come back in the order pushed. The arrow key has no character and reads as 0, so callers
  // must tell it by its scan code.
  PushKey(TranslateKey(scan::kUp, {}));
  PushKey(TranslateKey(0x1E, {}));  // the A key
  const KeyPress up = ReadKeyWithScan();
  EXPECT_EQ(up.scanCode, 0x48);
  EXPECT_EQ(up.character, 0);
  const KeyPress a = ReadKeyWithScan();
  EXPECT_EQ(a.scanCode, 0x1E);
  EXPECT_EQ(a.character, 'a');
}

TEST(NumberTextTest, RealToTextRoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    std::uint8_t decimals;
    const char* text;
  };
  // 2.25 is exact in binary and so a true tie. 1e20 is beyond a 64-bit integer, as is the factor
  // of 10^20 that 20 decimals would need, so these rows cover values that cannot be scaled and
  // rounded as integers.
  const Case cases[] = {
      {2.5, 1, "2.5"},
      {2.25, 1, "2.3"},  // a printf would round this tie to even
      {-2.25, 1, "-2.3"},
      {0.45, 1, "0.5"},
      {-1.46, 1, "-1.5"},
      {11.0, 1, "11.0"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {3.14159, 0, "3"},
      {0.05, 2, "0.05"},
      {0.001, 3, "0.001"},
      {1234.5678, 2, "1234.57"},
      {-0.04, 1, "0.0"},  // rounds to zero: no minus sign
      {-0.0, 1, "0.0"},
      {-0.4, 0, "0"},
      {1e20, 1, "100000000000000000000.0"},
      {-1e20, 0, "-100000000000000000000"},
      {-1e-30, 20, "0.00000000000000000000"},  // beyond the scaled range, still no minus
      {-HUGE_VAL, 1, "-inf"},
  };
  for (const Case& c : cases) {
    // The braces turn the byte into an int; streamed as it is, it would print as a character.
    EXPECT_EQ(RealToText(c.value, c.decimals), c.text) << c.value << " / " << int{c.decimals};
  }
}

TEST(NumberTextTest, TwoDigitTextPadsASingleDigitOnly) {
  struct Case {
    int value;
    const char* text;
  };
  // Padding applies to 0 to 9 alone: -5 does not become "-05", and 123 keeps all its digits.
  const Case cases[] = {{0, "00"},    {7, "07"},  {10, "10"},  {59, "59"},
                        {123, "123"}, {-5, "-5"}, {-12, "-12"}};
  for (const Case& c : cases) EXPECT_EQ(TwoDigitText(c.value), c.text) << c.value;
}

TEST(UpperCaseText, LettersAToZOnly) {
  EXPECT_EQ(UpperCaseText("utc+5:30"), "UTC+5:30");
  EXPECT_EQ(UpperCaseText("nNe"), "NNE");
  EXPECT_EQ(UpperCaseText(""), "");
  // Where char is signed these bytes are negative, so a test for letters must compare against 'a'
  // and 'z' and not index a table with them. A hex escape runs on over hex digits; it ends here
  // because z is not one.
  EXPECT_EQ(UpperCaseText("a\xE9\xF8z"), "A\xE9\xF8Z");  // bytes over 127 stay
}

TEST(NumberTextTest, IntToTextHasNoBlanks) {
  EXPECT_EQ(IntToText(-17), "-17");
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(7), "7");
  EXPECT_EQ(IntToText(2147483647), "2147483647");
  // Written as a subtraction because 2147483648 does not fit an int. This value has no positive
  // counterpart, so a conversion that negates it first would overflow.
  EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
}

}  // namespace
}  // namespace bronquel
