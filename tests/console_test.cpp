// The text console: windows, wrap, scroll, line input and key reads.
#include "screen/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "test_support.h"

namespace bronquel {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    ClearScreen();
  }

  static std::string Row(int row, int from = 1, int to = 80) { return ScreenRow(row, from, to); }
  static void Type(const std::string& keys) {
    for (const char c : keys) PressCharacter(c);
  }
  static void Press(std::uint8_t scanCode) { PressKey(scanCode); }
};

TEST_F(ConsoleTest, WindowPositionsAreRelativeAndClearedInTheAttribute) {
  SetWindow(50, 5, 67, 13);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  TextAttribute = 111;
  ClearScreen();
  EXPECT_EQ(CellAt(49, 4).attribute, 111);   // inside, top-left
  EXPECT_EQ(CellAt(66, 12).attribute, 111);  // inside, bottom-right
  EXPECT_EQ(CellAt(48, 4).attribute, 7);     // just outside
  EXPECT_EQ(CellAt(67, 12).attribute, 7);
  GoToXY(3, 2);
  EXPECT_EQ(Video.cursorColumn, 51);
  EXPECT_EQ(Video.cursorRow, 5);
  GoToXY(19, 1);  // beyond the window's 18 columns: ignored
  EXPECT_EQ(WhereX(), 3);
  SetWindow(10, 10, 5, 5);  // invalid: ignored
  EXPECT_EQ(ActiveWindow.left, 50);
}

TEST_F(ConsoleTest, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  SetWindow(11, 21, 15, 22);  // five columns, two rows
  WriteText("abcdefgh");
  EXPECT_EQ(Row(21, 11, 15), "abcde");
  EXPECT_EQ(Row(22, 11, 15), "fgh  ");
  WriteText("ijXY");  // fills row 22, then scrolls the window
  EXPECT_EQ(Row(21, 11, 15), "fghij");
  EXPECT_EQ(Row(22, 11, 15), "XY   ");
  EXPECT_EQ(Row(20, 10, 16), std::string(7, ' '));  // nothing outside moved
  EXPECT_EQ(Row(23, 10, 16), std::string(7, ' '));
  WriteLineEnd();
  EXPECT_EQ(Row(21, 11, 15), "XY   ");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 2);
}

TEST_F(ConsoleTest, LineEndOnTheLastRowScrollsTheWholeScreen) {
  GoToXY(1, 1);
  WriteText("top");
  GoToXY(1, 25);
  WriteText("bottom");
  WriteLineEnd();
  EXPECT_EQ(Row(24, 1, 6), "bottom");
  EXPECT_EQ(Row(25, 1, 6), "      ");
  EXPECT_EQ(Row(1, 1, 3), "   ");
}

TEST_F(ConsoleTest, ClearToEndOfLineStopsAtTheWindowEdge) {
  GoToXY(1, 23);
  WriteText(std::string(80, 'x').substr(0, 79));
  GoToXY(10, 23);
  ClearToEndOfLine();
  EXPECT_EQ(Row(23, 1, 12), "xxxxxxxxx   ");
  EXPECT_EQ(WhereX(), 10);
}

TEST_F(ConsoleTest, SetTextColorAndBackgroundComposeTheAttribute) {
  TextAttribute = 7;
  SetTextBackground(2);
  SetTextColor(15);
  EXPECT_EQ(TextAttribute, 47);
  SetTextColor(28);  // above 15: blink with colour 12
  EXPECT_EQ(TextAttribute, 0x80 | 0x20 | 12);
  SetTextBackground(9);  // background taken mod 8
  EXPECT_EQ(TextAttribute & 0x70, 0x10);
}

TEST_F(ConsoleTest, ReadLineEchoesErasesAndEndsOnTheNextRow) {
  GoToXY(10, 23);
  WriteText("Month : ");
  Type("1x");
  Press(scan::kBackspace);
  Type("2");
  Press(scan::kLeft);  // keys without a character are not taken
  Press(scan::kEnter);
  EXPECT_EQ(ReadLine(8), "12");
  EXPECT_EQ(Row(23, 10, 20), "Month : 12 ");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 24);
}

// Feeds one key press per pump ('\b' is Backspace), as a person typing faster than the buffer
// empties; running dry ends the test instead of hanging.
class TypistBackend : public Backend {
 public:
  explicit TypistBackend(std::string keys) : keys_(std::move(keys)) {}
  void Pump(PumpReason) override {
    if (next_ == keys_.size()) {
      if (enterSent_) throw std::runtime_error("read past the typed keys");
      enterSent_ = true;
      PushKey(TranslateKey(scan::kEnter, ShiftState{}));
      return;
    }
    const char c = keys_[next_++];
    if (c == '\b') {
      PushKey(TranslateKey(scan::kBackspace, ShiftState{}));
      return;
    }
    const auto key = FindKeyForCharacter(c);
    PushKey(TranslateKey(key->scanCode, ShiftState{.shift = key->shift}));
  }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  bool enterSent_ = false;
};

TEST_F(ConsoleTest, BackspaceErasesAnEchoThatWrappedOntoTheNextRows) {
  struct Case {
    const char* what;
    int left, top, right, bottom;  // the window, absolute
    int row;                       // the absolute row the entry starts on
  };
  const Case cases[] = {
      {"whole screen", 1, 1, 80, 25, 10},
      {"last row, the echo scrolls the screen", 1, 1, 80, 25, 25},
      {"narrow window", 30, 5, 39, 12, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetVirtualPc();
    SetWindow(c.left, c.top, c.right, c.bottom);
    ClearScreen();
    const int width = c.right - c.left + 1;
    GoToXY(width - 4, c.row - c.top + 1);
    // 5 characters fill the row, 20 more wrap over the rows below.
    TypistBackend typist("abcdefghijklmnopqrstuvwxy" + std::string(25, '\b') + "Z");
    SetBackend(typist);
    EXPECT_EQ(ReadLine(126), "Z");
    ClearBackend();
    const int rowsBelow = 20 / width + 1;  // the cursor wraps after a full row
    const int first = c.row - std::max(0, c.row + rowsBelow - c.bottom);  // after scrolling
    EXPECT_EQ(ScreenRow(first, c.left, c.right), std::string(width - 5, ' ') + "Z    ");
    for (int row = first + 1; row <= first + rowsBelow; ++row) {
      EXPECT_EQ(ScreenRow(row, c.left, c.right), std::string(width, ' ')) << "row " << row;
    }
  }
}

TEST_F(ConsoleTest, ReadLineTakesAtMost126CharactersAndTheCallerKeepsItsWidth) {
  std::string typed;
  for (int i = 0; i < 130; ++i) typed += static_cast<char>('a' + i % 26);
  TypistBackend typist(typed);
  SetBackend(typist);
  const std::string line = ReadLine(200);
  ClearBackend();
  EXPECT_EQ(line, typed.substr(0, 126));

  TypistBackend second("-90.5");
  SetBackend(second);
  EXPECT_EQ(ReadLine(4), "-90.");
  ClearBackend();
}

TEST_F(ConsoleTest, ReadKeyReturnsZeroThenTheScanCode) {
  Press(scan::kUp);
  Type("a");
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());  // the scan code is still to come
  EXPECT_EQ(ReadKey(), static_cast<char>(scan::kUp));
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_FALSE(KeyPressed());
}

}  // namespace
}  // namespace bronquel
