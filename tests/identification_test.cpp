// Identification: the line of an object and its number texts, the nearest
// plotted entry, the press-and-release loop driven by a scripted hand on the
// mouse and the keyboard, and the mouse panel.
#include "skyview/identification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/star_file.h"
#include "machine/fonts.h"
#include "machine/framebuffer.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "screen/console.h"
#include "screen/graphics.h"
#include "screen/mouse.h"
#include "skyview/sky_chart.h"
#include "test_support.h"

namespace bronquel {
namespace {

constexpr double kCatalogueHoursToRadians = 0.2617993878;  // as STARS.DAT is read
constexpr double kCatalogueDegreesToRadians = 0.0174532925;

double FromHours(double hours) {
  return hours * std::numbers::pi / 12;
}
double FromDegrees(double degrees) {
  return degrees * std::numbers::pi / 180;
}

TEST(IdentificationText, LinesOfStarsPlanetsAndTheMoon) {
  struct Case {
    const char* starLine;
    const char* line;
  };
  const Case cases[] = {
      {"ALPCMA 06452-1643 -1.5  0.01",
       "Sirius (\xE0 Alpha Canis Majoris)  mag=-1.5 RA=6h45m  DEC=-16\xF8"
       "43'"},
      // 5h14.5m: a half minute rounds up.
      {"BETORI 05145-0812  0.1 -0.03",
       "Rigel (\xE1 Beta Orionis)  mag=0.1 RA=5h15m  DEC=-8\xF8"
       "12'"},
      // No Greek letter: the code stays, and the proper name comes first.
      {"M44CNC 08401 1959  3.1  0.00",
       "Beehive (M44 Cancri)  mag=3.1 RA=8h40m  DEC=19\xF8"
       "59'"},
      // No proper name; a number's trailing blanks are dropped, a middle one stays.
      {"51 AND 01380 4838  3.6  1.28",
       "51 Andromedae  mag=3.6 RA=1h38m  DEC=48\xF8"
       "38'"},
      {"7  CYG 20000 3000  4.0  0.00",
       "7 Cygni  mag=4.0 RA=20h0m  DEC=30\xF8"
       "0'"},
      {"1 2ORI 05300-0006  4.5  0.00",
       "1 2 Orionis  mag=4.5 RA=5h30m  DEC=-0\xF8"
       "6'"},
      {"GAMXYZ 12000 0000 -0.2  0.00",
       "\xE7 Gamma XYZ  mag=-0.2 RA=12h0m  DEC=0\xF8"
       "0'"},
      {"",
       "   mag=0.0 RA=0h0m  DEC=0\xF8"
       "0'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IdentificationLine(ParseStarLine(c.starLine)), c.line) << c.starLine;
  }

  // A planet and the Moon: the proper name and the coordinates only.
  const CatalogueRecord mercury{"MERCY*", 19.69 * kCatalogueHoursToRadians,
                                -20.1 * kCatalogueDegreesToRadians, -3, 5};
  EXPECT_EQ(IdentificationLine(mercury),
            "Mercury RA=19h41m  DEC=-20\xF8"
            "6'");
  const CatalogueRecord moon{"MOON *", 0.05 * kCatalogueHoursToRadians,
                             -0.3 * kCatalogueDegreesToRadians, -4, 13};
  EXPECT_EQ(IdentificationLine(moon),
            "Moon RA=0h3m  DEC=-0\xF8"
            "18'");
}

TEST(IdentificationText, RightAscensionAndDeclinationTexts) {
  struct Case {
    double value;
    const char* text;
  };
  const Case hours[] = {{5.09, "5h5m"}, {5.9999, "6h0m"}, {23.9999, "0h0m"},
                        {0, "0h0m"},    {12.5, "12h30m"}, {23.5, "23h30m"}};
  for (const Case& c : hours) EXPECT_EQ(RightAscensionText(FromHours(c.value)), c.text) << c.value;
  const Case degrees[] = {{-0.3,
                           "-0\xF8"
                           "18'"},
                          {-5.5,
                           "-5\xF8"
                           "30'"},
                          {44.9999,
                           "45\xF8"
                           "0'"},
                          {-0.9999,
                           "-1\xF8"
                           "0'"},
                          {0.3,
                           "0\xF8"
                           "18'"},
                          {0,
                           "0\xF8"
                           "0'"},
                          {-89.9999,
                           "-90\xF8"
                           "0'"}};
  for (const Case& c : degrees) EXPECT_EQ(DeclinationText(FromDegrees(c.value)), c.text) << c.value;

  // Read back from the star file's radians, every right ascension on a half
  // minute rounds up, and every whole degree shows as itself.
  for (int hour = 0; hour < 24; ++hour) {
    for (int tenths = 5; tenths < 600; tenths += 10) {
      const int minutes = (tenths + 5) / 10;
      const int shownHour = minutes == 60 ? (hour + 1) % 24 : hour;
      const std::string text = std::to_string(shownHour) + "h" + std::to_string(minutes % 60) + "m";
      ASSERT_EQ(RightAscensionText((hour + tenths / 600.0) * kCatalogueHoursToRadians), text)
          << hour << " " << tenths;
    }
  }
  for (int degree = -90; degree <= 90; ++degree) {
    ASSERT_EQ(DeclinationText(degree * kCatalogueDegreesToRadians), std::to_string(degree) +
                                                                        "\xF8"
                                                                        "0'");
  }
}

class NearestEntryTest : public ::testing::Test {
 protected:
  static void Plot(std::initializer_list<PlottedObject> objects) {
    PlottedCount = 0;
    for (const PlottedObject& object : objects) IdentificationTable[++PlottedCount] = object;
  }
};

TEST_F(NearestEntryTest, TheNearestWinsAndTiesKeepTheFirstDrawn) {
  Plot({{7, 100, 100}, {8, 120, 100}, {9, 110, 130}, {10, 120, 100}, {11, 300, -20}});
  EXPECT_EQ(NearestPlottedEntry(101, 99), 1);
  EXPECT_EQ(NearestPlottedEntry(110, 100), 1);  // as far from entry 1 as from 2
  EXPECT_EQ(NearestPlottedEntry(121, 100), 2);  // entry 4 lies on entry 2
  EXPECT_EQ(NearestPlottedEntry(110, 120), 3);
  EXPECT_EQ(NearestPlottedEntry(639, 0), 5);  // no distance limit
  EXPECT_EQ(NearestPlottedEntry(0, 349), 3);

  Plot({{4, 600, 300}});
  EXPECT_EQ(NearestPlottedEntry(0, 0), 1);
  Plot({});
  EXPECT_EQ(NearestPlottedEntry(320, 175), 0);

  // Past 400 drawn objects only the recorded 400 take part.
  for (int k = 1; k <= kIdentificationCapacity; ++k) {
    IdentificationTable[k] = {static_cast<std::int16_t>(k), 0, 0};
  }
  IdentificationTable[kIdentificationCapacity] = {400, 50, 50};
  PlottedCount = 450;
  EXPECT_EQ(NearestPlottedEntry(60, 60), kIdentificationCapacity);
}

// The user's hand: one scripted event per poll of the mouse (moves and
// buttons) or of the keyboard (keys).
// Once the script is used up the polls find nothing, and a wait that goes on
// far longer ends the test instead of hanging.
struct HandEvent {
  enum class Kind { kMove, kPress, kRelease, kKey };
  Kind kind;
  int x = 0;
  int y = 0;
  std::uint16_t buttons = 0;  // button bits pressed or released together
};

HandEvent MoveTo(int x, int y) {
  return {HandEvent::Kind::kMove, x, y};
}
HandEvent Press(std::uint16_t buttons) {
  return {HandEvent::Kind::kPress, 0, 0, buttons};
}
HandEvent Release(std::uint16_t buttons) {
  return {HandEvent::Kind::kRelease, 0, 0, buttons};
}
HandEvent EscapeKey() {
  return {HandEvent::Kind::kKey};
}

class HandBackend : public Backend {
 public:
  void Script(std::vector<HandEvent> events) {
    events_ = std::move(events);
    next_ = 0;
  }
  void Pump(PumpReason reason) override {
    if (reason == PumpReason::kReadKey) return;
    if (next_ == events_.size()) {
      if (++idlePolls_ > kMaxIdlePolls) throw std::runtime_error("still waiting after the script");
      return;
    }
    // Mouse events wait for a poll of the mouse, keys for one of the keyboard.
    const HandEvent& event = events_[next_];
    const bool isKey = event.kind == HandEvent::Kind::kKey;
    if (isKey != (reason != PumpReason::kPollMouse)) return;
    ++next_;
    switch (event.kind) {
      case HandEvent::Kind::kMove:
        MouseHostMoveTo(event.x, event.y);
        break;
      case HandEvent::Kind::kPress:
        pointerShownAtPresses_.push_back(MouseCursorVisible());
        [[fallthrough]];
      case HandEvent::Kind::kRelease:
        for (std::uint16_t bit : {kLeftButton, kRightButton, kMiddleButton}) {
          if (event.buttons & bit) MouseHostButton(bit, event.kind == HandEvent::Kind::kPress);
        }
        break;
      case HandEvent::Kind::kKey:
        PressKey(scan::kEscape);
        break;
    }
  }
  bool UsedUp() const { return next_ == events_.size(); }
  const std::vector<bool>& PointerShownAtPresses() const { return pointerShownAtPresses_; }

 private:
  static constexpr int kMaxIdlePolls = 1000;
  std::vector<HandEvent> events_;
  std::size_t next_ = 0;
  int idlePolls_ = 0;
  std::vector<bool> pointerShownAtPresses_;
};

const char* const kSiriusLine =
    "Sirius (\xE0 Alpha Canis Majoris)  mag=-1.5 RA=6h45m  DEC=-16\xF8"
    "43'";
const char* const kMercuryLine =
    "Mercury RA=19h41m  DEC=-20\xF8"
    "6'";
const char* const kBeehiveLine =
    "Beehive (M44 Cancri)  mag=3.1 RA=8h40m  DEC=19\xF8"
    "59'";

class IdentifyObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    ASSERT_TRUE(MousePresent());
    setgraphmode(kEgaHighMode);
    Catalogue[1] = ParseStarLine("ALPCMA 06452-1643 -1.5  0.01");
    Catalogue[2] = ParseStarLine("M44CNC 08401 1959  3.1  0.00");
    Catalogue[3] = {"MERCY*", 19.69 * kCatalogueHoursToRadians, -20.1 * kCatalogueDegreesToRadians,
                    -3, 5};
    RecordCount = 3;
    PlottedCount = 3;
    IdentificationTable[1] = {1, 100, 100};
    IdentificationTable[2] = {2, 500, 300};
    IdentificationTable[3] = {3, 300, 200};
    // Something drawn on the last row of the top strip, and on the row below.
    putpixel(600, 8, 3);
    putpixel(600, 9, 3);
    SetBackend(hand_);
  }
  void TearDown() override { ClearBackend(); }

  // Runs IdentifyObjects over the script; false when it did not return.
  bool Run(std::vector<HandEvent> events) {
    hand_.Script(std::move(events));
    try {
      IdentifyObjects();
    } catch (const std::runtime_error& waiting) {
      ADD_FAILURE() << waiting.what();
      return false;
    }
    return true;
  }

  static std::vector<std::string> Lines() { return Framebuffer.textLog; }

  static bool StripWasBlanked() { return getpixel(600, 8) == 0 && getpixel(600, 9) == 3; }

  // Whether brown text stands in the top strip, and nowhere else.
  static bool BrownTextOnTop() {
    bool onTop = false;
    for (int y = 0; y < kSurfaceHeight; ++y) {
      for (int x = 0; x < kSurfaceWidth; ++x) {
        if (getpixel(x, y) != 6) continue;
        if (y >= 8) return false;
        onTop = true;
      }
    }
    return onTop;
  }

  HandBackend hand_;
};

TEST_F(IdentifyObjectsTest, LeftPressesIdentifyAndTheRightButtonIdentifiesAndReturns) {
  // The first press comes with no move: the pointer starts at (320, 175),
  // nearest to Mercury at (300, 200). (The first poll is the check that no
  // button is held; the move there changes nothing.)
  ASSERT_TRUE(Run({MoveTo(320, 175), Press(kLeftButton), Release(kLeftButton), MoveTo(110, 95),
                   Press(kLeftButton), Release(kLeftButton), MoveTo(480, 320), Press(kRightButton),
                   Release(kRightButton)}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kMercuryLine, kSiriusLine, kBeehiveLine}));
  EXPECT_TRUE(hand_.UsedUp());
  EXPECT_TRUE(StripWasBlanked());
  EXPECT_TRUE(BrownTextOnTop());
  // The sky pointer, limited to the chart, shown while waiting and hidden on return.
  EXPECT_EQ(MouseDriver.pointerCursorMask[0], 0xFFE0);
  EXPECT_EQ(MouseDriver.hotSpotX, 0);
  EXPECT_EQ(MouseDriver.maxX, 639);
  EXPECT_EQ(MouseDriver.maxY, 349);
  EXPECT_EQ(hand_.PointerShownAtPresses(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(MouseCursorVisible());
}

TEST_F(IdentifyObjectsTest, AButtonStillHeldFromTheMenuIsNoPress) {
  MouseHostButton(kLeftButton, true);  // the click that chose "View the sky"
  ASSERT_TRUE(Run({Release(kLeftButton), MoveTo(110, 95), Press(kLeftButton), Release(kLeftButton),
                   EscapeKey()}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kSiriusLine}));
}

TEST_F(IdentifyObjectsTest, ThePositionIsTheOneReadWithThePress) {
  ASSERT_TRUE(Run(
      {MoveTo(110, 95), Press(kLeftButton), MoveTo(490, 290), Release(kLeftButton), EscapeKey()}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kSiriusLine}));
}

TEST_F(IdentifyObjectsTest, BothButtonsOrTheMiddleOneIdentifyAndStay) {
  ASSERT_TRUE(Run({MoveTo(110, 95), Press(kLeftButton | kRightButton), Release(kLeftButton),
                   Release(kRightButton), MoveTo(490, 290), Press(kMiddleButton),
                   Release(kMiddleButton), EscapeKey()}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kSiriusLine, kBeehiveLine}));
  EXPECT_FALSE(MouseCursorVisible());
}

TEST_F(IdentifyObjectsTest, EscapeWithNoButtonReturnsWithoutIdentifying) {
  ASSERT_TRUE(Run({MoveTo(110, 95), EscapeKey()}));
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(getpixel(600, 8), 3);
  EXPECT_FALSE(MouseCursorVisible());
}

TEST_F(IdentifyObjectsTest, APressWithNothingPlottedLeavesTheStripAndWaits) {
  PlottedCount = 0;
  ASSERT_TRUE(
      Run({Press(kLeftButton), Release(kLeftButton), Press(kRightButton), Release(kRightButton)}));
  EXPECT_TRUE(hand_.UsedUp());
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(getpixel(600, 8), 3);
  EXPECT_FALSE(MouseCursorVisible());
}

TEST_F(IdentifyObjectsTest, OnePlottedObjectAnswersEveryPress) {
  PlottedCount = 1;
  ASSERT_TRUE(Run({MoveTo(639, 349), Press(kLeftButton), Release(kLeftButton), MoveTo(0, 0),
                   Press(kRightButton), Release(kRightButton)}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kSiriusLine, kSiriusLine}));
}

}  // namespace
}  // namespace bronquel
