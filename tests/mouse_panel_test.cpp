// The mouse panel beside the parameter menu.
#include "shell/mouse_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/video.h"
#include "screen/console.h"
#include "test_support.h"

namespace bronquel {
namespace {

TEST(MousePanel, ExplainsTheButtonsBesideTheMenu) {
  ResetVirtualPc();
  ShowMousePanel();
  const char* const lines[] = {" Use mouse to",
                               "  select star",
                               "    or planet.",
                               "",
                               " Left button =",
                               "  display data.",
                               "",
                               " Right button =",
                               "  return to menu."};
  // The nine lines fill rows 5 to 13. Each is padded to 18 characters, the width of columns 50 to
  // 67, so the blanks after a text are checked too and leftovers of an earlier screen would fail.
  for (int i = 0; i < 9; ++i) {
    std::string expected = lines[i];
    expected.resize(18, ' ');
    EXPECT_EQ(ScreenRow(5 + i, 50, 67), expected) << i;
    EXPECT_EQ(CellAt(49, 4 + i).attribute, 111) << i;   // (0-based) column 50, row 5 + i
    EXPECT_EQ(CellAt(48, 4 + i).character, 0xBA) << i;  // the frame
  }
  EXPECT_EQ(ScreenRow(4, 49, 49), "\xC9");
  EXPECT_EQ(CellAt(49, 14).attribute, 8);  // the shadow on row 15
  // From here on the checks concern what the panel leaves behind: attribute 47 instead of the 111
  // of its text, the full screen as the window, and the cursor on the panel's first text cell.
  EXPECT_EQ(TextAttribute, 47);
  EXPECT_EQ(ActiveWindow.right, 80);
  EXPECT_EQ(ActiveWindow.bottom, 25);
  EXPECT_EQ(WhereX(), 50);
  EXPECT_EQ(WhereY(), 5);
}

}  // namespace
}  // namespace bronquel
