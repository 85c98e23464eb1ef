/*
 * Calls the virtual mouse driver as a program would, with the function number in ax, and checks
 * the registers it answers with as well as the state it keeps in MouseDriver. The MouseHost calls
 * play the hand on the mouse, so limits and button counts are tested from both sides. That state
 * outlives a call, which is why the fixture powers the machine on before each test. The last test
 * goes through the screen layer and reads the pointer back from a composed frame.
 */
#include "machine/mouse_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "machine/compose.h"
#include "machine/framebuffer.h"
#include "machine/video.h"
#include "screen/mouse.h"
#include "test_support.h"

namespace bronquel {
namespace {

class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetVirtualPc(); }

  // Loads the four registers, runs the interrupt, which answers in the same structure, and hands
  // back the result. The pointer field is null here, so function 9, which reads its masks through
  // that pointer, is called with registers built by hand.
  static MouseRegisters Call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
                             std::uint16_t dx = 0) {
    MouseRegisters regs{ax, bx, cx, dx, nullptr};
    MouseInterrupt(regs);
    return regs;
  }
};

TEST_F(MouseDriverTest, ResetRestoresDefaultsAndHides) {
  // Settings are moved away from their defaults first, so the checks after the reset cannot pass
  // on values that were never changed. The position 150, 55 lies inside the limits set just before
  // it, 100 to 200 and 50 to 60, and so is not clamped.
  Call(1);
  Call(7, 0, 100, 200);
  Call(8, 0, 50, 60);
  Call(4, 0, 150, 55);
  Call(10, 0, 0x0000, 0x1C10);
  Call(15, 0, 50, 50);
  std::array<std::uint16_t, 32> masks{};
  MouseRegisters shape{9, 4, 6, 0, masks.data()};
  MouseInterrupt(shape);
  ASSERT_TRUE(MouseCursorVisible());

  const MouseRegisters answer = Call(0);
  EXPECT_EQ(answer.ax, 0xFFFF);
  EXPECT_EQ(answer.bx, 3);  // buttons
  EXPECT_FALSE(MouseCursorVisible());
  // The reset puts the cursor in the middle of the area: 640 / 2 = 320 and 200 / 2 = 100. With 350
  // rows in the graphics mode the same rule gives 175 below.
  EXPECT_EQ(MouseDriver.x, 320);
  EXPECT_EQ(MouseDriver.y, 100);
  EXPECT_EQ(MouseDriver.minX, 0);
  EXPECT_EQ(MouseDriver.maxX, 639);
  EXPECT_EQ(MouseDriver.minY, 0);
  EXPECT_EQ(MouseDriver.maxY, 199);
  EXPECT_EQ(MouseDriver.textScreenMask, 0x77FF);
  EXPECT_EQ(MouseDriver.textCursorMask, 0x7700);
  EXPECT_EQ(MouseDriver.mickeysX, 8);
  EXPECT_EQ(MouseDriver.mickeysY, 16);
  EXPECT_EQ(MouseDriver.hotSpotX, 0);
  EXPECT_EQ(MouseDriver.hotSpotY, 0);
  EXPECT_NE(MouseDriver.pointerCursorMask, (std::array<std::uint16_t, 16>{}));  // its own arrow

  // In the graphics mode the reset covers the 350 rows.
  EnterGraphicsMode();
  Call(0);
  EXPECT_EQ(MouseDriver.maxY, 349);
  EXPECT_EQ(MouseDriver.y, 175);
}

TEST_F(MouseDriverTest, LimitsClampThePositionInEitherOrder) {
  Call(4, 0, 600, 150);
  // The smaller value becomes the minimum, so 100 and 0 give the range 0 to 100. New limits act on
  // the position at once: x stood at 600 and is pulled to 100 without a move, just as y drops from
  // 150 to 120 below.
  Call(7, 0, 100, 0);  // given in reverse order
  EXPECT_EQ(MouseDriver.minX, 0);
  EXPECT_EQ(MouseDriver.maxX, 100);
  EXPECT_EQ(MouseDriver.x, 100);
  Call(8, 0, 120, 40);
  EXPECT_EQ(MouseDriver.minY, 40);
  EXPECT_EQ(MouseDriver.maxY, 120);
  EXPECT_EQ(MouseDriver.y, 120);

  // Both program moves and the hand's moves stay inside.
  Call(4, 0, 5, 5);
  EXPECT_EQ(MouseDriver.x, 5);
  EXPECT_EQ(MouseDriver.y, 40);
  // The hand aims at the far right and the top; x is held at 100 and y at 40, the nearest edges of
  // the allowed area.
  MouseHostMoveTo(639, 0);
  const MouseRegisters where = Call(3);
  EXPECT_EQ(where.cx, 100);
  EXPECT_EQ(where.dx, 40);
}

// Think of the number of shows still owed, with the cursor visible only at 0. It starts at 1, and
// the calls below take it to 0, 0, 1, 0, 1, 2, 1 and 0. The second show in a row stays at 0, so a
// single hide is still enough to hide the cursor.
TEST_F(MouseDriverTest, ShowCounterNeedsAShowPerHide) {
  EXPECT_FALSE(MouseCursorVisible());  // a fresh driver starts hidden
  Call(1);
  EXPECT_TRUE(MouseCursorVisible());
  Call(1);  // showing more than once does not store up shows
  Call(2);
  EXPECT_FALSE(MouseCursorVisible());
  Call(1);
  EXPECT_TRUE(MouseCursorVisible());
  Call(2);
  Call(2);
  Call(1);
  EXPECT_FALSE(MouseCursorVisible());
  Call(1);
  EXPECT_TRUE(MouseCursorVisible());
}

TEST_F(MouseDriverTest, ReleaseQueryCountsPerButton) {
  MouseHostMoveTo(40, 24);
  for (int i = 0; i < 2; ++i) {
    MouseHostButton(kLeftButton, true);
    MouseHostButton(kLeftButton, false);
  }
  MouseHostButton(kLeftButton, false);  // a release without a press is no release
  MouseHostButton(kRightButton, true);

  // In function 6, bx goes in as the button asked about, 0 for left and 1 for right, and comes
  // back as its releases since the last query. ax reports the buttons held now, whichever button
  // was asked about, and cx and dx tell where the release happened.
  MouseRegisters left = Call(6, 0);
  EXPECT_EQ(left.ax, kRightButton);  // the status now
  EXPECT_EQ(left.bx, 2);
  EXPECT_EQ(left.cx, 40);
  EXPECT_EQ(left.dx, 24);
  left = Call(6, 0);
  EXPECT_EQ(left.bx, 0);  // the count starts again after each query

  // The right button is down but has not come up yet, so it has no release to count.
  EXPECT_EQ(Call(6, 1).bx, 0);
  MouseHostButton(kRightButton, false);
  const MouseRegisters right = Call(6, 1);
  EXPECT_EQ(right.ax, 0);
  EXPECT_EQ(right.bx, 1);
}

TEST_F(MouseDriverTest, PointerShapeIsStored) {
  std::array<std::uint16_t, 32> masks{};
  // Word i holds i in both of its bytes, so a stored word tells which place it came from. Words 0
  // to 15 are the screen mask, ending in 0x0F0F, and words 16 to 31 the cursor mask, from 0x1010
  // to 0x1F1F.
  for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = static_cast<std::uint16_t>(i * 0x0101);
  MouseRegisters regs{9, 0xFFFF, 7, 0, masks.data()};  // hot spot (-1, 7)
  MouseInterrupt(regs);
  // The hot spot is signed: 0xFFFF in bx must be stored as -1, not 65535.
  EXPECT_EQ(MouseDriver.hotSpotX, -1);
  EXPECT_EQ(MouseDriver.hotSpotY, 7);
  EXPECT_EQ(MouseDriver.pointerScreenMask[0], 0x0000);
  EXPECT_EQ(MouseDriver.pointerScreenMask[15], 0x0F0F);
  EXPECT_EQ(MouseDriver.pointerCursorMask[0], 0x1010);
  EXPECT_EQ(MouseDriver.pointerCursorMask[15], 0x1F1F);
}

TEST_F(MouseDriverTest, MissingDriverAnswersNothing) {
  MouseDriver.installed = false;
  const MouseRegisters reset = Call(0, 9, 9, 9);
  EXPECT_EQ(reset.ax, 0);
  EXPECT_EQ(reset.bx, 0);
  for (std::uint16_t function : {1, 3, 4, 6, 7, 8, 15}) {
    // ax went in holding the function number, so a 0 shows that it was overwritten. The checks
    // after the loop show that the move and limit functions left the driver's state as it was.
    EXPECT_EQ(Call(function, 1, 2, 3).ax, 0) << function;
  }
  EXPECT_EQ(MouseDriver.x, 320);
  EXPECT_EQ(MouseDriver.y, 100);
  EXPECT_EQ(MouseDriver.maxX, 639);
  EXPECT_FALSE(MouseCursorVisible());
}

// The sky pointer over a black picture: its set pixels show white, the rest
// of its 16 x 16 block stays black. Row by row, '#' marks a white pixel.
TEST_F(MouseDriverTest, SkyPointerComposesAsAnArrow) {
  const char* const kArrow[16] = {
      "###########.....", "###########.....", "#####...........", "######..........",
      "###.###.........", "###..###........", "###...###.......", "###....###......",
      "###.....###.....", "###......###....", "..........###...", "...........###..",
      "............###.", ".............###", "..............##", "................",
  };
  EnterGraphicsMode();
  ASSERT_TRUE(MousePresent());
  SetSkyPointer(SkyPointerShape);
  SetMouseAreaFullScreen();
  SetMousePixel(100, 50);
  ShowMouse();

  static RgbFrame frame;
  ComposeFrame(frame, true);
  // The loops run two pixels past the block on each side, so that a pointer drawn too wide or
  // shifted is caught as well.
  for (int r = -2; r < 18; ++r) {
    for (int c = -2; c < 18; ++c) {
      const bool inside = r >= 0 && r < 16 && c >= 0 && c < 16;
      const bool white = inside && kArrow[r][c] == '#';
      ASSERT_EQ(frame[(50 + r) * kSurfaceWidth + 100 + c], white ? 0xFFFFFFu : 0x000000u)
          << "row " << r << " column " << c;
    }
  }

  // Over a coloured picture the pointer inverts the colour index; hidden, it
  // leaves the picture alone.
  Framebuffer.pixels[50 * kSurfaceWidth + 100] = 2;  // green under the tip
  ComposeFrame(frame, true);
  // The pointer is combined with the picture by exclusive or on the colour index: green 2 ^ 15 =
  // 13. Over black the same step gives 0 ^ 15 = 15, the white of the arrow above.
  EXPECT_EQ(frame[50 * kSurfaceWidth + 100], kEgaPalette[2 ^ 15]);
  HideMouse();
  ComposeFrame(frame, true);
  EXPECT_EQ(frame[50 * kSurfaceWidth + 100], kEgaPalette[2]);
  // This pixel lay under the arrow's first row and was white while the pointer showed; black again
  // means that composing never wrote the pointer into the framebuffer.
  EXPECT_EQ(frame[50 * kSurfaceWidth + 101], 0x000000u);
}

}  // namespace
}  // namespace bronquel
