/*
 * Tests the mouse calls the screens use, which translate between 1-based text cells or pixels and
 * the units of the virtual driver beneath them. A test either moves the simulated mouse and reads
 * a cell or pixel back, or makes a call and looks at what reached MouseDriver. The last two tests
 * take the driver away and answer the question that follows from keys typed beforehand. Those keys
 * must be queued before ResetMouseOrAsk is called, since it reads its answer from the keyboard
 * buffer.
 */
#include "screen/mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"
#include "screen/console.h"
#include "test_support.h"

namespace bronquel {
namespace {

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    ASSERT_TRUE(MousePresent());  // also forgets a missing driver of an earlier test
  }

  // The text of screen row `row` (1-based), trailing blanks dropped.
  static std::string RowText(int row) { return TrimmedRow(row); }
  static void Type(char c) { PressCharacter(c); }
};

TEST_F(MouseTest, DriverUnitsBecomeCells) {
  struct Case {
    int x, y, column, row;
  };
  // A cell is 8 units wide and high, and the division drops the remainder: 7 / 8 + 1 = 1, 8 / 8 +
  // 1 = 2, and 639 / 8 + 1 = 80.
  const Case cases[] = {
      {0, 0, 1, 1},       {7, 7, 1, 1},       {8, 8, 2, 2},
      {632, 192, 80, 25}, {639, 199, 80, 25}, {64, 16, 9, 3},
  };
  for (const Case& c : cases) {
    MouseHostMoveTo(c.x, c.y);
    int column = 0;
    int row = 0;
    EXPECT_EQ(GetMouseCell(column, row), 0);
    EXPECT_EQ(column, c.column) << c.x;
    EXPECT_EQ(row, c.row) << c.y;
  }
  MouseHostButton(kRightButton, true);
  int x = 0;
  int y = 0;
  // The result holds the buttons now down. The position is still the last one of the loop above,
  // 64, 16, given in driver units rather than cells.
  EXPECT_EQ(GetMousePixel(x, y), kRightButton);
  EXPECT_EQ(x, 64);
  EXPECT_EQ(y, 16);
}

TEST_F(MouseTest, CellsBecomeDriverUnits) {
  // The way back leads to the cell's upper left corner: (9 - 1) * 8 = 64 and (3 - 1) * 8 = 16.
  // Column 80 therefore gives 632, not 639.
  SetMouseCell(9, 3);
  EXPECT_EQ(MouseDriver.x, 64);
  EXPECT_EQ(MouseDriver.y, 16);
  SetMouseCell(80, 25);
  EXPECT_EQ(MouseDriver.x, 632);
  EXPECT_EQ(MouseDriver.y, 192);
}

TEST_F(MouseTest, CellAreaPinsTheColumnAndLimitsTheRows) {
  // Left and right are both column 9, so the mouse can only move up and down, as a menu needs. A y
  // of 60 lies inside the area and gives 60 / 8 + 1 = row 8; the other two cases end on the first
  // and the last row.
  SetMouseAreaCell(9, 3, 9, 15);
  struct Case {
    int x, y, column, row;
  };
  const Case cases[] = {{0, 0, 9, 3}, {639, 199, 9, 15}, {300, 60, 9, 8}};
  for (const Case& c : cases) {
    MouseHostMoveTo(c.x, c.y);
    int column = 0;
    int row = 0;
    GetMouseCell(column, row);
    EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
  SetMouseCell(20, 24);  // a program move is held to the area as well
  int column = 0;
  int row = 0;
  GetMouseCell(column, row);
  EXPECT_EQ(column, 9);
  EXPECT_EQ(row, 15);
}

TEST_F(MouseTest, PixelAreasSetTheDriverLimits) {
  EnterGraphicsMode();
  SetMouseAreaFullScreen();
  EXPECT_EQ(MouseDriver.minX, 0);
  EXPECT_EQ(MouseDriver.maxX, 639);
  EXPECT_EQ(MouseDriver.minY, 0);
  EXPECT_EQ(MouseDriver.maxY, 349);
  // The arguments run left, top, right, bottom, whereas the driver keeps one pair of limits per
  // axis. Swapping the middle two would mix x with y, which the four different values bring to
  // light.
  SetMouseAreaPixel(10, 20, 300, 200);
  EXPECT_EQ(MouseDriver.minX, 10);
  EXPECT_EQ(MouseDriver.maxX, 300);
  EXPECT_EQ(MouseDriver.minY, 20);
  EXPECT_EQ(MouseDriver.maxY, 200);
  // Only x is outside the area and is held at 300; y at 175 stays as asked.
  SetMousePixel(320, 175);
  int x = 0;
  int y = 0;
  GetMousePixel(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 175);
}

// The result is the state of all the buttons, not the release count of the one asked about. With
// left and middle down it goes from both bits to the middle bit to 0, the same for each argument,
// so a caller can wait for 0 to know that no button is held.
TEST_F(MouseTest, ButtonReleaseQueryIsZeroOnlyWhenAllAreUp) {
  for (std::uint16_t button : {0, 1, 2, 3, 4}) {
    MouseHostButton(kLeftButton, true);
    MouseHostButton(kMiddleButton, true);
    EXPECT_EQ(QueryButtonRelease(button), kLeftButton | kMiddleButton) << button;
    MouseHostButton(kLeftButton, false);
    EXPECT_EQ(QueryButtonRelease(button), kMiddleButton) << button;
    MouseHostButton(kMiddleButton, false);
    EXPECT_EQ(QueryButtonRelease(button), 0) << button;
  }
}

TEST_F(MouseTest, CursorShapesAndSpeedReachTheDriver) {
  SetMouseTextCursor(0, 28, 16);
  EXPECT_EQ(MouseDriver.textScreenMask, 0x0000);
  // A text cell keeps its attribute in the high byte and its character in the low one: 28 is 0x1C
  // and 16 is 0x10, together 0x1C10.
  EXPECT_EQ(MouseDriver.textCursorMask, 0x1C10);
  SetMouseSpeed(50, 40);
  EXPECT_EQ(MouseDriver.mickeysX, 50);
  EXPECT_EQ(MouseDriver.mickeysY, 40);

  SetSkyPointer(SkyPointerShape);
  EXPECT_EQ(MouseDriver.pointerScreenMask[0], 0xFFFF);
  EXPECT_EQ(MouseDriver.pointerScreenMask[15], 0xFFFF);
  // The highest bit is the leftmost pixel, so 0xFFE0 is a row of eleven set pixels followed by
  // five clear ones. The screen mask of all ones keeps the picture, which leaves the cursor mask
  // to invert it.
  EXPECT_EQ(MouseDriver.pointerCursorMask[0], 0xFFE0);
  EXPECT_EQ(MouseDriver.pointerCursorMask[4], 0xEE00);
  EXPECT_EQ(MouseDriver.pointerCursorMask[10], 0x0038);
  EXPECT_EQ(MouseDriver.pointerCursorMask[15], 0x0000);
  EXPECT_EQ(MouseDriver.hotSpotX, 0);
  EXPECT_EQ(MouseDriver.hotSpotY, 0);

  // The block is read low byte first, the hot spot from its last four bytes.
  PointerShape shape{};
  // Each mask takes 32 bytes, so bytes 62 and 63 are the last word of the second one and the hot
  // spot starts at 64. Bytes 0x34, 0x12 must read as 0x1234.
  shape[0] = 0x34;
  shape[1] = 0x12;
  shape[62] = 0xCD;
  shape[63] = 0xAB;
  shape[64] = 3;
  shape[66] = 5;
  SetSkyPointer(shape);
  EXPECT_EQ(MouseDriver.pointerScreenMask[0], 0x1234);
  EXPECT_EQ(MouseDriver.pointerCursorMask[15], 0xABCD);
  EXPECT_EQ(MouseDriver.hotSpotX, 3);
  EXPECT_EQ(MouseDriver.hotSpotY, 5);
}

TEST_F(MouseTest, ResetHidesTheCursor) {
  ShowMouse();
  EXPECT_TRUE(MouseCursorVisible());
  HideMouse();
  EXPECT_FALSE(MouseCursorVisible());
  ShowMouse();
  ResetMouseOrAsk();
  EXPECT_FALSE(MouseCursorVisible());
  // With a driver present the reset asks nothing: no bell rings and the screen stays blank.
  EXPECT_EQ(BellCount, 0);
  EXPECT_EQ(RowText(1), "");
}

TEST_F(MouseTest, WithoutAMouseTheUserMayProceed) {
  MouseDriver.installed = false;
  // The cursor is left in the middle of a written line to show that the question starts on a line
  // of its own, row 5, and leaves "xx" on row 4 intact.
  GoToXY(6, 4);
  WriteText("xx");
  // Keys other than Y and N, an arrow key among them, are ignored.
  Type('x');
  Type('1');
  PushKey(TranslateKey(scan::kUp, {}));
  Type('y');
  Type('z');
  ResetMouseOrAsk();
  // The bell rings once for the question, not again for each of the three keys that are ignored.
  EXPECT_EQ(BellCount, 1);
  EXPECT_EQ(RowText(4), "     xx");
  EXPECT_EQ(RowText(5), " Mouse is not available.  Proceed (Y/N) ? Y");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 6);
  EXPECT_TRUE(KeyWaiting());  // the key after the answer is left
  EXPECT_EQ(ReadKey(), 'z');

  // The menu box then works from the keyboard: the cell last set reads back
  // with no button down, whatever the registers held and the calls after the
  // move (as the menu box makes them) put in them.
  QueryButtonRelease(2);
  SetMouseCell(9, 7);
  SetMouseSpeed(50, 50);
  ShowMouse();
  int column = 0;
  int row = 0;
  EXPECT_EQ(GetMouseCell(column, row), 0);
  EXPECT_EQ(column, 9);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(QueryButtonRelease(0), 0);
}

TEST_F(MouseTest, WithoutAMouseNoEndsTheProgram) {
  MouseDriver.installed = false;
  Type('q');
  Type('n');
  // Ending the program is thrown as ProgramExit, so the test can catch it and go on to check the
  // screen. Should the call return instead, FAIL reports it.
  try {
    ResetMouseOrAsk();
    FAIL() << "the program should have ended";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(BellCount, 1);
  // The lower-case answer is shown as a capital. The cursor began on row 1, so the question stands
  // on row 2 and the cursor ends on row 3.
  EXPECT_EQ(RowText(2), " Mouse is not available.  Proceed (Y/N) ? N");
  EXPECT_EQ(WhereY(), 3);
}

}  // namespace
}  // namespace bronquel
