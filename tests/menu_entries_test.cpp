// The parameter menu's entries: each row's letter picks it, and each text
// shows the view parameters as they stand.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "parameters/view_parameters.h"
#include "shell/parameter_menu.h"
#include "test_support.h"

namespace bronquel {
namespace {

// The entry's first character doubles as its hot key, and the menu box takes the first match, so a
// second row with the same letter could not be reached by typing it. insert().second is false for
// a letter already in the set, which names the clash at once.
TEST(ParameterMenuRows, EachTextsFirstCharacterPicksOnlyIt) {
  SetStartViewParameters();
  const MenuEntries entries = BuildMenuEntries();
  std::set<char> letters;
  for (std::size_t i = 0; i < ParameterMenuRows.size(); ++i) {
    ASSERT_FALSE(entries[i].empty());
    EXPECT_TRUE(letters.insert(entries[i][0]).second) << entries[i][0] << " picks two entries";
    EXPECT_NE(ParameterMenuRows[i].action, nullptr);
  }
  // A std::set iterates in ascending order, so this compares the letters sorted, whatever order
  // the rows stand in. Thirteen letters means one for each menu row.
  EXPECT_EQ(std::string(letters.begin(), letters.end()), "ADEHLMRSTVWYZ");
  for (std::size_t i = ParameterMenuRows.size(); i < entries.size(); ++i) {
    EXPECT_TRUE(entries[i].empty());
  }
}

TEST(ParameterMenuRows, TextsShowTheParametersAsTheyStand) {
  struct Case {
    const char* what;
    void (*change)();
    std::size_t entry;  // 0-based
    const char* text;
  };
  // The azimuth cases fix how a compass point is chosen: the fraction is dropped before the
  // lookup. 45.7 counts as 45 and shows NE, while 359.9 counts as 359 and shows no point, though
  // 360 shows N. The number itself is shown as the text it was set with.
  const Case cases[] = {
      {"start", [] {}, 3, "Time (24hr) = 09:05"},
      {"start", [] {}, 8, "Window size = 3 (60x36\xF8)"},
      {"south-west", [] { SetAzimuth("225", 225); }, 6, "Azimuth = 225\xF8  SW"},
      {"no point", [] { SetAzimuth("30", 30); }, 6, "Azimuth = 30\xF8  "},
      {"truncated", [] { SetAzimuth("45.7", 45.7); }, 6, "Azimuth = 45.7\xF8  NE"},
      {"just short", [] { SetAzimuth("359.9", 359.9); }, 6, "Azimuth = 359.9\xF8  "},
      {"full turn", [] { SetAzimuth("360", 360); }, 6, "Azimuth = 360\xF8  N"},
      {"south", [] { SetLatitude("-33.", -33); }, 5, "Location = -33.\xF8N 82.5\xF8W"},
      {"widest", [] { SetWindowSize(1); }, 8, "Window size = 1 (120x90\xF8)"},
      {"narrowest", [] { SetWindowSize(10); }, 8, "Window size = 10 (20x10\xF8)"},
      {"no label", [] { ViewParameters.WindowSizeText.assign(1, 'x'); }, 8,
       "Window size = x (\xF8)"},
      {"Pacific", [] { SetZone("PDT"); }, 4, "Zone (U.S.) = PDT"},
      {"low", [] { SetElevation("-45", -45); }, 7, "Elevation = -45\xF8 above horizon"},
  };
  for (const Case& c : cases) {
    // The view parameters are shared state, so each case starts from the start-up values;
    // otherwise the window label "x" of one case would still stand in the next.
    SetStartViewParameters();
    c.change();
    EXPECT_EQ(BuildMenuEntries()[c.entry], c.text) << c.what;
  }
}

}  // namespace
}  // namespace bronquel
