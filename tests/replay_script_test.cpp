// The replay script: its commands, how they expand into events, and the
// errors that name their line.
#include <gtest/gtest.h>

#include "backends/replay.h"
#include "machine/mouse_driver.h"

namespace bronquel {
namespace {

using Kind = ReplayEvent::Kind;

TEST(ParseReplayScript, ExpandsCommandsIntoEventsTakenOneAtATime) {
  std::string error;
  const auto events = ParseReplayScript(
      "# a comment\n\ntype Hi\nkey KP8\nkey F10\nclick right\ncell 9 3\nmove 5 6\nsnap one\r\n",
      error);
  ASSERT_TRUE(events.has_value()) << error;
  ASSERT_EQ(events->size(), 9u);
  EXPECT_EQ((*events)[0].key.character, 'H');
  EXPECT_EQ((*events)[1].key.character, 'i');
  EXPECT_EQ((*events)[2].key.scanCode, 0x48);  // keypad 8 with NumLock
  EXPECT_EQ((*events)[2].key.character, '8');
  EXPECT_EQ((*events)[3].key.scanCode, 0x44);
  EXPECT_EQ((*events)[4].kind, Kind::kPress);  // a click is a press, then a release
  EXPECT_EQ((*events)[5].kind, Kind::kRelease);
  EXPECT_EQ((*events)[5].button, kRightButton);
  EXPECT_EQ((*events)[6].kind, Kind::kCell);
  EXPECT_EQ((*events)[7].kind, Kind::kMove);
  EXPECT_EQ((*events)[8].name, "one");
  EXPECT_EQ((*events)[8].line, 9);
}

TEST(ParseReplayScript, NamesTheLineOfAnError) {
  const char* bad[] = {"key",       "key Escape", "key ab",          "type ",
                       "move 1",    "move 1 2 3", "press up",        "snap",
                       "snap ../x", "jump 3",     "type caf\xC3\xA9"};
  for (const char* line : bad) {
    std::string error;
    EXPECT_FALSE(ParseReplayScript(std::string("key a\n") + line + "\n", error).has_value())
        << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

TEST(ParseClockText, TakesDateAndMinute) {
  const auto clock = ParseClockText("2026-12-22 09:05");
  ASSERT_TRUE(clock.has_value());
  EXPECT_EQ(clock->year, 2026);
  EXPECT_EQ(clock->day, 22);
  EXPECT_EQ(clock->hour, 9);
  EXPECT_EQ(clock->minute, 5);
  EXPECT_FALSE(ParseClockText("2026-13-01 00:00").has_value());
  EXPECT_FALSE(ParseClockText("2026-12-22 24:00").has_value());
  EXPECT_FALSE(ParseClockText("2026-12-22").has_value());
}

}  // namespace
}  // namespace bronquel
