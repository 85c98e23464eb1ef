// The menu box: its geometry on the screen, and picking by hot key, arrows,
// Enter, Escape and the mouse, with and without a mouse driver.
#include "screen/menu_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"
#include "parameters/view_parameters.h"
#include "screen/mouse.h"
#include "shell/parameter_menu.h"
#include "test_support.h"

namespace bronquel {
namespace {

// The parameter menu's call: left 9, top 3, its 13 entries as the menu
// builds them from the start-up's view parameters of 22 December 2026, 09:05.
std::vector<std::string> ParameterMenuTexts() {
  SetStartViewParameters();
  const MenuEntries entries = BuildMenuEntries();
  return {entries.begin(), entries.begin() + kMenuEntryCount};
}
constexpr std::uint8_t kFrame = 23, kText = 23, kHot = 28;

KeyPress Key(std::uint8_t scanCode, bool keypad = false) {
  return TranslateKey(scanCode, ShiftState{.numLock = true}, keypad);
}
KeyPress Letter(char c) {
  const auto key = FindKeyForCharacter(c);
  return TranslateKey(key->scanCode, ShiftState{.shift = key->shift});
}

class MenuBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    ASSERT_TRUE(MousePresent());
  }

  // Runs the menu with these keys already typed and returns the selection.
  // The host gives the loop a bounded number of passes.
  std::uint8_t Pick(const std::vector<KeyPress>& keys, std::uint8_t start = 1,
                    bool escapeAllowed = true,
                    std::vector<std::string> texts = ParameterMenuTexts(),
                    std::string_view title = "STAR FINDER PARAMETERS") {
    for (const KeyPress& key : keys) PushKey(key);
    for (int i = 0; i < 60; ++i) host_.Then(nullptr);
    MenuEntries entries;
    for (std::size_t i = 0; i < texts.size() && i < entries.size(); ++i) entries[i] = texts[i];
    std::uint8_t selection = start;
    const MenuBoxStyle style{.frameAttr = kFrame,
                             .textAttr = kText,
                             .hotAttr = kHot,
                             .shadow = true,
                             .saveBackground = false,
                             .escapeAllowed = escapeAllowed};
    MenuBox(9, 3, style, entries, static_cast<int>(texts.size()), title, selection);
    return selection;
  }

  ScriptedHost host_;
};

TEST_F(MenuBoxTest, TheParameterMenuBoxStandsWhereTheMenuExpectsIt) {
  // While the box waits: the mouse cursor on the first entry in column 9.
  int cursorColumn = 0, cursorRow = 0;
  bool cursorShown = false;
  host_.Then([&] {
    cursorShown = MouseCursorVisible();
    GetMouseCell(cursorColumn, cursorRow);
    PushKey(Key(scan::kEnter));
  });
  EXPECT_EQ(Pick({}), 1);
  EXPECT_TRUE(cursorShown);
  EXPECT_EQ(cursorColumn, 9);
  EXPECT_EQ(cursorRow, 3);
  EXPECT_FALSE(MouseCursorVisible());  // the closing reset hides it

  // W is 29 ("Elevation = 30° above horizon"), so right is 40: frame columns
  // 8 and 41, rows 2 and 16.
  EXPECT_EQ(CellAt(7, 1).character, 201);
  EXPECT_EQ(CellAt(40, 1).character, 187);
  EXPECT_EQ(CellAt(7, 15).character, 200);
  EXPECT_EQ(CellAt(40, 15).character, 188);
  EXPECT_EQ(ScreenRow(16, 10, 17), "ESC=exit");
  // The title from column left + (W div 2 - length div 2 + 1) = 13.
  EXPECT_EQ(ScreenRow(2, 12, 36), "\xCDSTAR FINDER PARAMETERS\xCD\xCD");
  // Hot letters in column 10 in hotAttr, texts from column 11 padded to W.
  EXPECT_EQ(ScreenRow(3, 10, 40), "Month = 12" + std::string(21, ' '));
  EXPECT_EQ(CellAt(9, 2).attribute, kHot);
  EXPECT_EQ(CellAt(10, 2).attribute, kText);
  EXPECT_EQ(ScreenRow(15, 10, 21), "View the sky");
  EXPECT_EQ(CellAt(8, 2).character, ' ');  // the cursor column is blank
  // The shadow: row 17 from column 9 to 41, columns 42 and 43 down to row 17.
  EXPECT_EQ(CellAt(8, 16).attribute, 8);
  EXPECT_EQ(CellAt(41, 3).attribute, 8);
  EXPECT_EQ(CellAt(42, 16).attribute, 8);
  EXPECT_NE(CellAt(43, 16).attribute, 8);
  // Closed: the whole screen is the window again, white on black.
  EXPECT_EQ(TextAttribute, 15);
  EXPECT_EQ(ActiveWindow.left, 1);
  EXPECT_EQ(ActiveWindow.bottom, 25);
}

TEST_F(MenuBoxTest, KeysPickEntries) {
  struct Case {
    const char* what;
    std::vector<KeyPress> keys;
    std::uint8_t start;
    std::uint8_t picked;
  };
  const Case cases[] = {
      {"m picks Month", {Letter('m')}, 1, 1},
      {"M picks Month", {Letter('M')}, 1, 1},
      {"v picks View the sky", {Letter('v')}, 1, 13},
      {"an unknown letter does nothing", {Letter('q'), Key(scan::kEnter)}, 4, 4},
      {"Enter picks the starting entry", {Key(scan::kEnter)}, 13, 13},
      {"a start of 0 starts on the first", {Key(scan::kEnter)}, 0, 1},
      {"a start above count starts on the first", {Key(scan::kEnter)}, 14, 1},
      {"Up on the first goes to the last", {Key(scan::kUp), Key(scan::kEnter)}, 1, 13},
      {"Down on the last goes to the first", {Key(scan::kDown), Key(scan::kEnter)}, 13, 1},
      {"Down twice", {Key(scan::kDown), Key(scan::kDown), Key(scan::kEnter)}, 1, 3},
      // With NumLock the keypad keys carry '8' and '2': the scan code decides.
      {"keypad 8 with NumLock moves up", {Key(scan::kUp, true), Key(scan::kEnter)}, 5, 4},
      {"keypad 2 with NumLock moves down", {Key(scan::kDown, true), Key(scan::kEnter)}, 5, 6},
      {"Escape gives 0", {Key(scan::kEscape)}, 5, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(Pick(c.keys, c.start), c.picked) << c.what;
  }
}

TEST_F(MenuBoxTest, TheFirstOfTwoEntriesWithOneLetterIsPicked) {
  EXPECT_EQ(Pick({Letter('s')}, 1, true, {"Alpha", "Sun", "sky", "Star"}), 2);
}

TEST_F(MenuBoxTest, EscapeNotAllowedDoesNothing) {
  EXPECT_EQ(Pick({Key(scan::kEscape), Key(scan::kDown), Key(scan::kEnter)}, 1, false), 2);
  EXPECT_EQ(ScreenRow(16, 10, 17).find("ESC"), std::string::npos);
}

TEST_F(MenuBoxTest, ATitleWiderThanTheEntriesIsNotShown) {
  Pick({Key(scan::kEnter)}, 1, true, {"One", "Two"}, "A LONG TITLE");
  // W is 3, right 14: the top frame line holds only frame characters.
  for (int column = 8; column <= 15; ++column) {
    EXPECT_EQ(CellAt(column - 1, 1).character, column == 8    ? 201
                                               : column == 15 ? 187
                                                              : 205)
        << column;
  }
}

TEST_F(MenuBoxTest, AMouseButtonPicksTheEntryUnderTheCursor) {
  // The cursor is moved to row 7 and the left button goes down.
  host_.Then([] { MouseHostMoveTo(64, 6 * 8); });
  host_.Then(nullptr);
  host_.Then([] { MouseHostButton(kLeftButton, true); });
  EXPECT_EQ(Pick({}), 5);
  // The driver keeps the cursor in column 9, over the entry rows.
  MouseHostButton(kLeftButton, false);
}

TEST_F(MenuBoxTest, AButtonDownInTheSamePassAsAKeyWins) {
  // The key poll finds Escape; the mouse read of the same pass finds the
  // right button on entry 2.
  host_.Then([] {
    MouseHostMoveTo(64, 3 * 8);
    PushKey(Key(scan::kEscape));
  });
  host_.Then(nullptr);  // the key read
  host_.Then([] { MouseHostButton(kRightButton, true); });
  EXPECT_EQ(Pick({}), 2);
  MouseHostButton(kRightButton, false);
}

TEST_F(MenuBoxTest, WithoutAMouseTheKeyboardAloneWorks) {
  MouseDriver.installed = false;
  // The question comes on opening and again on closing; both are answered.
  PushKey(Letter('x'));  // ignored
  PushKey(Letter('y'));
  host_.Then(nullptr);
  host_.Then(nullptr);
  host_.Then([] {
    PushKey(Key(scan::kDown));
    PushKey(Key(scan::kDown));
    PushKey(Key(scan::kEnter));
    PushKey(Letter('Y'));
  });
  EXPECT_EQ(Pick({}, 4), 6);
  EXPECT_EQ(BellCount, 2);
  EXPECT_NE(TrimmedRow(WhereY() - 1).find("Mouse is not available.  Proceed (Y/N) ? Y"),
            std::string::npos);
}

TEST_F(MenuBoxTest, TooManyOrTooWideEntriesStayOnTheScreen) {
  std::vector<std::string> texts(20, std::string(90, 'w'));
  texts.push_back("extra");  // a 21st entry is cut
  EXPECT_EQ(Pick({Key(scan::kUp), Key(scan::kEnter)}, 1, true, texts), 20);
  // W is cut to 75 and the box moved left: its frame runs from column 1 to
  // 80, rows 2 to 23.
  EXPECT_EQ(CellAt(0, 1).character, 201);
  EXPECT_EQ(CellAt(79, 1).character, 187);
  EXPECT_EQ(CellAt(0, 22).character, 200);
  EXPECT_EQ(CellAt(79, 22).character, 188);
  EXPECT_EQ(ScreenRow(22, 3, 79), "W" + std::string(74, 'w') + "  ");
}

TEST_F(MenuBoxTest, SavedBackgroundComesBack) {
  for (int column = 1; column <= 80; ++column) CellAt(column - 1, 4) = TextCell{'#', 47};
  for (int i = 0; i < 20; ++i) host_.Then(nullptr);
  PushKey(Key(scan::kEnter));
  MenuEntries entries;
  entries[0] = "One entry";
  entries[1] = "Two entries";
  std::uint8_t selection = 1;
  const MenuBoxStyle style{.frameAttr = kFrame,
                           .textAttr = kText,
                           .hotAttr = kHot,
                           .shadow = false,
                           .saveBackground = true,
                           .escapeAllowed = true};
  MenuBox(9, 3, style, entries, 2, "", selection);
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(ScreenRow(5), std::string(80, '#'));
}

}  // namespace
}  // namespace bronquel
