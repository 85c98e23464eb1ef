// The help screen: the first 24 lines, the prompt over row 24, the missing
// file, and the screen cleared in the kept attribute afterwards.
#include "shell/help_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "screen/console.h"
#include "test_support.h"

namespace bronquel {
namespace {

class HelpScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    TextAttribute = 47;
  }
  void WriteHelp(const std::string& contents) const {
    std::ofstream(folder_.PathOf("mirvalen.hlp"), std::ios::binary) << contents;
  }
  // Shows the help screen; `look` sees the screen while it waits for its key.
  void Show(const std::function<void()>& look) {
    host_.Then([&] {
      look();
      PressCharacter(' ');
    });
    ShowHelpScreen();
  }

  ScratchFolder folder_{"help", true};
  ScriptedHost host_;
};

TEST_F(HelpScreenTest, ShowsTheFirst24LinesWithThePromptOverTheLast) {
  std::string lines;
  auto line = [](int i) { return "line " + std::to_string(i) + " of the help text, a long one"; };
  for (int i = 1; i <= 30; ++i) lines += line(i) + "\r\n";
  WriteHelp(lines);
  for (int time = 0; time < 2; ++time) {  // opened twice, shown twice
    Show([&] {
      EXPECT_EQ(TrimmedRow(1), line(1));
      EXPECT_EQ(TrimmedRow(23), line(23));
      EXPECT_EQ(TrimmedRow(24), "Press any key to proceed .. " + line(24).substr(28));
      EXPECT_EQ(CellAt(0, 23).attribute, 12);
      EXPECT_EQ(CellAt(0, 0).attribute, 7);
      EXPECT_EQ(TrimmedRow(25), "");
    });
    // Cleared in the kept attribute, the menu's white on green.
    EXPECT_EQ(TextAttribute, 47);
    EXPECT_EQ(TrimmedRow(1), "");
    EXPECT_EQ(CellAt(0, 0).attribute, 47);
  }
}

TEST_F(HelpScreenTest, AnEmptyFileShowsOnlyThePrompt) {
  WriteHelp("");
  Show([] {
    EXPECT_EQ(TrimmedRow(1), "");
    EXPECT_EQ(TrimmedRow(24), "Press any key to proceed ..");
  });
}

TEST_F(HelpScreenTest, AMissingFileIsReportedWithItsKeyWait) {
  Show([] { EXPECT_EQ(TrimmedRow(1), "Cannot find help file.  Press any key.."); });
  EXPECT_EQ(TrimmedRow(1), "");
  EXPECT_EQ(TextAttribute, 47);
}

// Lines of 300 characters and binary bytes are shown as they stand, wrapped
// over the rows below; the prompt still stands over row 24 and one key ends
// the screen.
TEST_F(HelpScreenTest, LongLinesAndBinaryBytesStillEndWithThePromptAndOneKey) {
  std::string binary;
  for (int byte = 0; byte < 256; ++byte) binary += static_cast<char>(byte);
  for (const std::string& contents : {std::string(300, 'x') + "\r\nsecond\r\n", binary}) {
    WriteHelp(contents);
    Show([] {
      EXPECT_EQ(ScreenRow(24).substr(0, 28), "Press any key to proceed .. ");
    });
    EXPECT_TRUE(host_.Finished());
    EXPECT_EQ(TrimmedRow(1), "");
    EXPECT_EQ(TextAttribute, 47);
  }
}

TEST_F(HelpScreenTest, AKeyWithAScanCodeIsTakenWhole) {
  WriteHelp("one line\r\n");
  host_.Then([] { PressKey(0x48); });  // Up: character 0, then its scan code
  ShowHelpScreen();
  EXPECT_FALSE(TakePendingScanCode());
  EXPECT_TRUE(KeyBufferEmpty());
}

}  // namespace
}  // namespace bronquel
