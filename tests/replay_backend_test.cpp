// When the replay backend takes a script line: at every pump of the program,
// by what the program has done since the last line (a key wait, key and
// mouse polls, key reads), and how it ends when the script is used up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "backends/replay.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "test_support.h"

namespace bronquel {
namespace {

// Runs `pumps` against `script`, one letter a pump: W a key wait with the
// buffer empty, R a key read (the key then leaves the buffer), K a key poll,
// M a mouse poll. Returns, after each pump, the mouse's x: the scripts move
// it one unit further with each line they give.
std::string XAfterEachPump(const std::string& script, const std::string& pumps) {
  ResetVirtualPc();
  MouseDriver.x = 0;  // no line given yet
  ScratchFolder out("pumps");
  std::string error;
  auto parsed = ReplayScript::Parse(script, error);
  EXPECT_TRUE(parsed.has_value()) << error;
  ReplayBackend backend(std::move(*parsed), out.path().string());
  std::string xs;
  for (const char pump : pumps) {
    switch (pump) {
      case 'W':
        backend.Pump(PumpReason::kWaitKey);
        break;
      case 'R':
        backend.Pump(PumpReason::kReadKey);
        EXPECT_FALSE(KeyBufferEmpty()) << "a read needs a key";
        BiosReadKey();  // no backend is set, so this pumps nothing
        break;
      case 'K':
        backend.Pump(PumpReason::kPollKey);
        break;
      default:
        backend.Pump(PumpReason::kPollMouse);
        break;
    }
    xs += std::to_string(MouseDriver.x);
  }
  return xs;
}

TEST(ReplayBackend, TakesALineOnlyWhenTheProgramIsIdle) {
  const std::string moves = "move 1 0\nmove 2 0\nmove 3 0\nmove 4 0\n";
  const std::string keyThenMoves = "key a\nmove 1 0\nmove 2 0\nmove 3 0\n";
  struct Case {
    const char* what;
    std::string script;
    const char* pumps;
    const char* xs;
  } cases[] = {
      {"a key wait with the buffer empty is always idle", moves, "WWW", "123"},
      {"a poll is idle after two quiet pumps", moves, "KMKMMMM", "1112223"},
      {"a key wait after a poll loop takes at once", moves, "KW", "12"},
      // Escape read on the chart: the poll after the read is still the
      // program at work on the key, and so is the one after that.
      {"a key read is the program acting on its input", keyThenMoves, "KRMMKMMM", "00001112"},
      // A wait for a button's release polls only the mouse: a key it leaves
      // in the buffer holds no later line back.
      {"a key left unread holds back no line", keyThenMoves, "MMMMMMMMMM", "0001112223"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XAfterEachPump(c.script, c.pumps), c.xs) << c.what;
  }
}

TEST(ReplayBackend, AUsedUpScriptSaysWhatTheProgramWaitsFor) {
  ResetVirtualPc();
  ScratchFolder out("used-up");
  std::string error;
  auto script = ReplayScript::Parse("snap last\n", error);
  ASSERT_TRUE(script.has_value()) << error;
  ReplayBackend backend(std::move(*script), out.path().string());
  try {
    backend.Pump(PumpReason::kPollMouse);
    FAIL() << "the script did not end";
  } catch (const ReplayBackend::ScriptEnded& end) {
    EXPECT_STREQ(end.waitingFor, "a key or the mouse");
  }
  // The snaps still in the script come first, then the final one.
  EXPECT_TRUE(std::filesystem::exists(out.PathOf("last.txt")));
  EXPECT_TRUE(std::filesystem::exists(out.PathOf("final.txt")));
  try {
    backend.Pump(PumpReason::kWaitKey);
    FAIL() << "the script did not end";
  } catch (const ReplayBackend::ScriptEnded& end) {
    EXPECT_STREQ(end.waitingFor, "a key");
  }
}

// The whole runner, on the title screen of a folder with no star file, which
// waits for a key.
TEST(ReplayRunner, AUsedUpScriptEndsQuietlyOrUnderStrictWithALineAnd3) {
  ScratchFolder folder("used-up-run");
  std::filesystem::create_directory(folder.PathOf("dir"));
  std::ofstream(folder.PathOf("script")) << "# nothing but a comment\n";
  const std::filesystem::path previous = std::filesystem::current_path();
  for (const bool strict : {false, true}) {
    ResetVirtualPc();
    ReplayOptions options;
    options.script = folder.PathOf("script");
    options.directory = folder.PathOf("dir");
    options.outDirectory = folder.PathOf("out");
    options.strict = strict;
    testing::internal::CaptureStderr();
    const std::optional<int> status = RunReplay(options);
    const std::string errors = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(previous);  // the runner entered dir
    EXPECT_EQ(status, strict ? kExitScriptUsedUp : 0);
    EXPECT_EQ(errors, strict ? "bronquel-replay: " + options.script +
                                   ": used up while the program waits for a key\n"
                             : "");
    EXPECT_TRUE(std::filesystem::exists(folder.PathOf("out/final.txt")));
  }
}

}  // namespace
}  // namespace bronquel
