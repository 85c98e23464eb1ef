// The parameter menu as a user meets it: the texts it shows for the view
// parameters, the entry each letter runs, the pointer coming back to the
// entry just used, and Escape, which ends it.
#include "shell/parameter_menu.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/name_tables.h"
#include "parameters/view_parameters.h"
#include "test_support.h"

namespace bronquel {
namespace {

constexpr int kEntryColumn = 10;  // the entries' first column, inside the frame

// A user who types one key at a time, each once the last has been taken;
// a step may wait for the screen to be in graphics mode. When the steps are used up and the
// program still asks, a pump throws InputExhausted instead of hanging.
class PatientUser : public Backend {
 public:
  PatientUser() { SetBackend(*this); }
  ~PatientUser() override { ClearBackend(); }
  PatientUser(const PatientUser&) = delete;
  PatientUser& operator=(const PatientUser&) = delete;

  void Then(std::function<void()> step, bool onChart = false) {
    steps_.push_back({std::move(step), onChart});
  }
  void TypeLine(const std::string& text) {
    for (const char c : text) Then([c] { PressCharacter(c); });
    Then([] { PressKey(scan::kEnter); });
  }
  void Pump(PumpReason) override {
    if (!KeyBufferEmpty()) return;
    if (steps_.empty()) {
      if (++idlePumps_ > kIdlePumpLimit) throw InputExhausted{};
      return;
    }
    if (steps_.front().onChart && Video.mode != DisplayMode::kGraphics) return;
    const auto step = std::move(steps_.front().run);
    steps_.pop_front();
    step();
  }

 private:
  static constexpr int kIdlePumpLimit = 1000;
  struct Step {
    std::function<void()> run;
    bool onChart;
  };
  std::deque<Step> steps_;
  int idlePumps_ = 0;
};

class ParameterMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    TextAttribute = 47;
    ClearScreen();
    saved_ = ViewParameters;
    SetStartViewParameters();
  }
  void TearDown() override {
    ViewParameters = saved_;
    SetClockReading(std::nullopt);
  }

  void Press(char c) {
    host_.Then([c] { PressCharacter(c); });
  }
  void PressEscape() {
    host_.Then([] { PressKey(scan::kEscape); });
  }
  void PressEnter() {
    host_.Then([] { PressKey(scan::kEnter); });
  }
  // Runs the menu over the input given, then Escape; false when the menu
  // waited for more input than that.
  bool RunMenu() {
    PressEscape();
    try {
      RunParameterMenu();
    } catch (const InputExhausted&) {
      return false;
    }
    return true;
  }
  // Whether some row shows `text` from the entries' column, with nothing
  // after it but blanks up to the frame.
  static bool MenuShows(const std::string& text) {
    for (int row = 1; row <= kTextRows; ++row) {
      const std::string cells = ScreenRow(row, kEntryColumn, kEntryColumn + 30);
      if (cells.rfind(text, 0) == 0 &&
          cells.find_first_not_of(' ', text.size()) == std::string::npos) {
        return true;
      }
    }
    return false;
  }

  PatientUser host_;
  ScratchFolder folder_{"menu", true};

 private:
  ViewParameterSet saved_;
};

TEST_F(ParameterMenuTest, EscapeAtOnceShowsTheTextsAndRunsNothing) {
  const ViewParameterSet before = ViewParameters;
  ASSERT_TRUE(RunMenu());
  for (const char* text :
       {"Month = 12", "Day = 22", "Year = 2026", "Time (24hr) = 09:05", "Zone (U.S.) = EST",
        "Location = 27.2\xF8N 82.5\xF8W", "Azimuth = 0\xF8  N", "Elevation = 30\xF8 above horizon",
        "Window size = 3 (60x36\xF8)", "Save view parameters", "Recall view parameters",
        "Help screen", "View the sky"}) {
    EXPECT_TRUE(MenuShows(text)) << text;
  }
  EXPECT_TRUE(ScreenRow(2).find("STAR FINDER PARAMETERS") != std::string::npos);
  EXPECT_EQ(ScreenRow(5, 50, 62), " Use mouse to");  // the panel beside it
  EXPECT_EQ(ViewParameters.Year, before.Year);
  EXPECT_EQ(ViewParameters.TimeText, before.TimeText);
  EXPECT_FALSE(std::filesystem::exists("BRONQUEL.SET"));
  EXPECT_EQ(TextAttribute, 47);
}

TEST_F(ParameterMenuTest, EachLetterRunsItsEntryAndTheMenuShowsTheResult) {
  struct Case {
    char letter;
    const char* entries[2];  // typed into the entry's one or two prompts
    const char* shown;       // the entry's text afterwards
    bool (*stored)();
  };
  const Case cases[] = {
      {'M', {"7"}, "Month = 7", [] { return ViewParameters.Month == 7; }},
      {'d', {"4"}, "Day = 4", [] { return ViewParameters.Day == 4; }},
      {'Y', {"1999"}, "Year = 1999", [] { return ViewParameters.Year == 1999; }},
      {'T',
       {"21", "30"},
       "Time (24hr) = 21:30",
       [] { return ViewParameters.Hour == 21 && ViewParameters.Minute == 30; }},
      {'Z', {"PST"}, "Zone (U.S.) = PST", [] { return ViewParameters.ZoneOffset == 8; }},
      {'L',
       {"40.7", "74"},
       "Location = 40.7\xF8N 74.0\xF8W",
       [] { return ViewParameters.Latitude == 40.7 && ViewParameters.Longitude == 74; }},
      {'a', {"sw"}, "Azimuth = 225\xF8  SW", [] { return ViewParameters.Azimuth == 225; }},
      {'E',
       {"45"},
       "Elevation = 45\xF8 above horizon",
       [] { return ViewParameters.Elevation == 45; }},
      {'W',
       {"10"},
       "Window size = 10 (20x10\xF8)",
       [] { return ViewParameters.WindowScale == 1.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    SetUp();
    Press(c.letter);
    for (const char* entry : c.entries) {
      if (entry != nullptr) host_.TypeLine(entry);
    }
    ASSERT_TRUE(RunMenu());
    EXPECT_TRUE(c.stored());
    EXPECT_TRUE(MenuShows(c.shown)) << c.shown;
  }
}

TEST_F(ParameterMenuTest, ThePointerComesBackToTheEntryJustUsed) {
  // Enter picks the entry under the pointer: the year again.
  Press('Y');
  host_.TypeLine("1999");
  PressEnter();
  host_.TypeLine("2001");
  ASSERT_TRUE(RunMenu());
  EXPECT_EQ(ViewParameters.Year, 2001);
  EXPECT_EQ(ViewParameters.Month, 12);
}

TEST_F(ParameterMenuTest, SaveThenRecallBringsThePlaceBack) {
  Press('S');
  Press('L');
  host_.TypeLine("40.7");
  host_.TypeLine("74");
  Press('R');
  ASSERT_TRUE(RunMenu());
  EXPECT_TRUE(std::filesystem::exists("BRONQUEL.SET"));
  EXPECT_EQ(ViewParameters.Latitude, 27.2);
  EXPECT_EQ(ViewParameters.Longitude, 82.5);
  EXPECT_TRUE(MenuShows("Location = 27.2\xF8N 82.5\xF8W"));
}

TEST_F(ParameterMenuTest, ViewTheSkyDrawsTheChartAndComesBackToTheMenu) {
  RecordCount = kSolarSystemRecords;  // no stars: the planets and the Moon only
  Press('V');
  // Escape ends the identification; it comes only once the chart is up, so
  // a menu that never shows the chart runs out of input.
  host_.Then([] { PressKey(scan::kEscape); }, true);
  ASSERT_TRUE(RunMenu());
  EXPECT_EQ(Video.mode, DisplayMode::kText);
  EXPECT_EQ(Catalogue[kSolarSystemRecords].Name, kMoonCode);
  EXPECT_EQ(ScreenRow(5, 50, 62), " Use mouse to");
  EXPECT_TRUE(MenuShows("View the sky"));
}

}  // namespace
}  // namespace bronquel
