// The replay runner's refusals: a script it cannot read, an --out it cannot
// use, found before the program starts, and a snapshot it cannot write. Each
// is a message on standard error; the runner does not start (its program
// then exits with the usage status) or ends with a status of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "backends/replay.h"
#include "backends/snapshot.h"
#include "test_support.h"

namespace bronquel {
namespace {

class ReplayRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    std::ofstream(folder_.PathOf("script")) << "key Enter\n";
    options_.script = folder_.PathOf("script");
    options_.outDirectory = folder_.PathOf("out");
    // No run gets as far as the program: the working folder does not exist.
    options_.directory = folder_.PathOf("absent");
  }
  // Runs the replay; returns its status, nothing when it did not start, and
  // sets `errors_` to what it wrote on standard error.
  std::optional<int> Run() {
    testing::internal::CaptureStderr();
    const std::optional<int> status = RunReplay(options_);
    errors_ = testing::internal::GetCapturedStderr();
    return status;
  }

  ScratchFolder folder_{"runner"};
  ReplayOptions options_;
  std::string errors_;
};

TEST_F(ReplayRunnerTest, AScriptThatCannotBeReadKeepsTheRunFromStarting) {
  std::filesystem::create_symlink("/proc/self/mem", folder_.PathOf("unreadable"));
  for (const std::string& script :
       {folder_.path().string(), folder_.PathOf("unreadable"), folder_.PathOf("missing")}) {
    SCOPED_TRACE(script);
    options_.script = script;
    EXPECT_EQ(Run(), std::nullopt);
    EXPECT_EQ(errors_.rfind("bronquel-replay: cannot read the script " + script + ": ", 0), 0u)
        << errors_;
  }
}

TEST_F(ReplayRunnerTest, AnOutFolderThatCannotBeUsedKeepsTheRunFromStarting) {
  std::ofstream(folder_.PathOf("file")) << "x";
  for (const std::string& out :
       {std::string(), folder_.PathOf("file"), folder_.PathOf("file/below")}) {
    SCOPED_TRACE(out);
    options_.outDirectory = out;
    EXPECT_EQ(Run(), std::nullopt);
    EXPECT_EQ(errors_.rfind("bronquel-replay: --out ", 0), 0u) << errors_;
  }
}

TEST_F(ReplayRunnerTest, AMissingOutFolderIsCreatedWithItsParents) {
  options_.outDirectory = folder_.PathOf("new/deeper/out");
  EXPECT_EQ(Run(), std::nullopt);
  EXPECT_EQ(errors_, "bronquel-replay: cannot enter " + options_.directory + "\n");
  EXPECT_TRUE(std::filesystem::is_directory(options_.outDirectory));
}

TEST(Snapshot, ATextDumpThatCannotBeWrittenIsAFailure) {
  ResetVirtualPc();
  ScratchFolder out("snap");
  // The PNG is written; the text's bytes reach the full disk only at close.
  std::filesystem::create_symlink("/dev/full", out.PathOf("full.txt"));
  EXPECT_FALSE(WriteSnapshot(out.path().string(), "full"));
  EXPECT_TRUE(WriteSnapshot(out.path().string(), "fine"));
  // The runner reports it and fails.
  std::string error;
  auto script = ReplayScript::Parse("snap full\n", error);
  ASSERT_TRUE(script.has_value()) << error;
  ReplayBackend backend(std::move(*script), out.path().string());
  testing::internal::CaptureStderr();
  EXPECT_THROW(backend.Pump(PumpReason::kWaitKey), ReplayBackend::ScriptEnded);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(backend.Failed());
  EXPECT_EQ(errors, "bronquel-replay: cannot write snapshot full in " + out.path().string() + "\n");
}

}  // namespace
}  // namespace bronquel
