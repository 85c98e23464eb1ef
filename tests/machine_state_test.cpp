// A power-on of the virtual PC and the screen layer reaches every part they
// remember between calls, so no test inherits another's state.
#include "machine/machine_state.h"

#include <gtest/gtest.h>

#include "screen/platform_state.h"
#include "test_support.h"

namespace bronquel {
namespace {

TEST(MachineState, APowerOnForgetsEveryLayersState) {
  Video.cursorColumn = 12;
  Framebuffer.pixels[100] = 9;
  PushKey(KeyPress{0x1E, 'a'});
  MouseDriver.installed = false;
  SetClockReading(ClockReading{1000, 1, 2, 3, 4});
  setcolor(colour::kRed);
  moveto(30, 40);
  TextAttribute = 47;
  SetMousePixel(100, 50);
  SavedArea.width = 5;

  ResetVirtualPc();

  EXPECT_EQ(Video.cursorColumn, 0);
  EXPECT_EQ(Framebuffer.pixels[100], 0);
  EXPECT_TRUE(KeyBufferEmpty());
  EXPECT_TRUE(MouseDriver.installed);
  EXPECT_NE(ReadClock().year, 1000);  // the clock runs again
  EXPECT_EQ(getcolor(), colour::kWhite);
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  EXPECT_EQ(TextAttribute, 7);
  EXPECT_EQ(SharedMouseRegisters.ax, 0);
  EXPECT_EQ(SavedArea.width, -1);
}

}  // namespace
}  // namespace bronquel
