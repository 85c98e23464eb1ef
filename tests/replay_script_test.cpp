// The replay script: its commands, how they expand into events, the errors
// that name their line, and what a long script costs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "backends/replay.h"
#include "machine/mouse_driver.h"
#include "test_support.h"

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
  // Snap names become file names: no control character, the NUL byte included.
  const std::string bad[] = {"key",
                             "key Escape",
                             "key ab",
                             "type ",
                             "move 1",
                             "move 1 2 3",
                             "press up",
                             "snap",
                             "snap ../x",
                             "jump 3",
                             "type caf\xC3\xA9",
                             "snap a\x01b",
                             std::string("snap a\0b", 8),
                             "snap a\x7F",
                             "cell 1 99999999999",
                             std::string("\x01\xFE\xFF\0binary", 10)};
  for (const std::string& line : bad) {
    std::string error;
    EXPECT_FALSE(ParseReplayScript("key a\n" + line + "\n", error).has_value()) << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

// A cell far outside the screen puts the pointer at the driver's limit, as a
// move there does.
TEST(ReplayBackend, ACellFarOutsideTheScreenStopsAtTheLimits) {
  ResetVirtualPc();
  ScratchFolder out("cell");
  std::string error;
  auto script =
      ReplayScript::Parse("cell 2147483647 2147483647\ncell -2147483648 -2147483648\n", error);
  ASSERT_TRUE(script.has_value()) << error;
  ReplayBackend backend(std::move(*script), out.path().string());
  backend.Pump(PumpReason::kWaitKey);
  EXPECT_EQ(MouseDriver.x, MouseDriver.maxX);
  EXPECT_EQ(MouseDriver.y, MouseDriver.maxY);
  backend.Pump(PumpReason::kWaitKey);
  EXPECT_EQ(MouseDriver.x, MouseDriver.minX);
  EXPECT_EQ(MouseDriver.y, MouseDriver.minY);
}

// The peak resident size, in kilobytes, of a child process that runs the
// replay of `script` in a folder with no star file, where the program ends
// at its second key.
long PeakKilobytesOfReplay(const ScratchFolder& folder, const std::string& script) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ResetVirtualPc();
    ReplayOptions options;
    options.script = folder.PathOf(script);
    options.directory = folder.PathOf("dir");
    options.outDirectory = folder.PathOf("out");
    if (std::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(2);
    ::_exit(RunReplay(options) == kExitNoStarFile ? 0 : 1);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  return usage.ru_maxrss;
}

// However many keys a script gives, one line of many or many lines of one,
// it costs the runner a small multiple of its size: it is not expanded into
// events at once.
TEST(ReplayRunner, AScriptCostsASmallMultipleOfItsSize) {
  ScratchFolder folder("memory");
  std::filesystem::create_directory(folder.PathOf("dir"));
  std::ofstream(folder.PathOf("empty")) << "key a\nkey a\n";
  constexpr std::size_t kTypedKeys = 16 << 20;
  std::ofstream(folder.PathOf("typed")) << "type " << std::string(kTypedKeys, 'a') << '\n';
  constexpr std::size_t kKeyLines = 2 << 20;
  {
    std::ofstream lines(folder.PathOf("lines"));
    for (std::size_t i = 0; i < kKeyLines; ++i) lines << "key a\n";
  }
  const long base = PeakKilobytesOfReplay(folder, "empty");
  ASSERT_GT(base, 0);
  for (const char* script : {"typed", "lines"}) {
    const long sizeKilobytes =
        static_cast<long>(std::filesystem::file_size(folder.PathOf(script)) / 1024);
    const long peak = PeakKilobytesOfReplay(folder, script);
    EXPECT_GT(peak, 0) << script;
    EXPECT_LE(peak - base, 3 * sizeKilobytes) << script << ": " << peak << " kB against " << base;
  }
}

TEST(ParseClockText, TakesDateAndMinute) {
  const auto clock = ParseClockText("2026-12-22 09:05");
  ASSERT_TRUE(clock.has_value());
  EXPECT_EQ(clock->year, 2026);
  EXPECT_EQ(clock->month, 12);
  EXPECT_EQ(clock->day, 22);
  EXPECT_EQ(clock->hour, 9);
  EXPECT_EQ(clock->minute, 5);
  // Leap days by the Gregorian rule, and the ends of the range.
  for (const char* good : {"2024-02-29 12:00", "2000-02-29 00:00", "1000-01-01 00:00",
                           "9999-12-31 23:59", "2026-04-30 23:59", "2026-1-5 9:05"}) {
    EXPECT_TRUE(ParseClockText(good).has_value()) << good;
  }
}

TEST(ParseClockText, RefusesWhatNoCalendarOrClockShows) {
  const char* bad[] = {
      "2026-13-01 00:00",      "2026-00-10 00:00",  "2026-12-00 00:00",  "2026-12-22 24:00",
      "2026-12-22 23:60",      "2026-12-22",        "2026-02-30 00:00",  "2026-04-31 00:00",
      "2025-02-29 00:00",      "1900-02-29 00:00",  "0000-01-01 00:00",  "0999-12-31 23:59",
      "999-12-31 23:59",       "10000-01-01 00:00", "32768-01-01 00:00", "-2026-01-01 00:00",
      "+2026-+12-+22 +09:+05", "2026- 12-22 09:05", "2026-12-22 09: 05", "2026-12-22 09:05 x",
      "2026-12-22 -9:05",      "2026-12-22 09:005", "2026-12-22T09:05", "2026-12-22 25:61"};
  for (const char* text : bad) EXPECT_FALSE(ParseClockText(text).has_value()) << text;
}

}  // namespace
}  // namespace bronquel
