// Text files: line ends, Ctrl-Z, kept widths, and the run-time error report
// that ends the program when a failure is not the caller's to handle.
#include "screen/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "machine/host.h"
#include "machine/video.h"
#include "screen/console.h"
#include "test_support.h"

namespace bronquel {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetVirtualPc(); }
  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
  void Write(const std::string& name, const std::string& contents) const {
    std::ofstream(PathOf(name), std::ios::binary) << contents;
  }
  // Runs `action`, which must end the program, and returns its status.
  template <typename Action>
  static int ExitStatusOf(Action action) {
    try {
      action();
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }

  ScratchFolder folder_{"text"};
};

TEST_F(TextFileTest, ReadsLinesByAnyLineEndUpToCtrlZ) {
  Write("lines", "first line\r\nsecond\nthird\rfourth\r\n\r\nlast\x1Anever read\r\n");
  TextFileReader file;
  ASSERT_TRUE(file.Open(PathOf("lines")));
  std::vector<std::string> lines;
  while (!file.AtEnd()) lines.push_back(file.ReadLine(5));
  const std::vector<std::string> expected = {"first", "secon", "third", "fourt", "", "last"};
  EXPECT_EQ(lines, expected);
}

TEST_F(TextFileTest, OpeningTellsAMissingFileFromAMissingFolderOrAFolder) {
  TextFileReader file;
  EXPECT_FALSE(file.Open(PathOf("absent")));
  EXPECT_EQ(file.ErrorNumber(), dos_error::kFileNotFound);
  EXPECT_FALSE(file.Open(PathOf("no-folder/absent")));
  EXPECT_EQ(file.ErrorNumber(), dos_error::kPathNotFound);
  EXPECT_FALSE(file.Open(folder_.path().string()));
  EXPECT_EQ(file.ErrorNumber(), dos_error::kAccessDenied);
}

// Lines of every length from empty to several hundred characters, with every
// kind of line end, so that line ends fall on every boundary the reader's
// buffering may have.
TEST_F(TextFileTest, ReadsLongFilesLineByLineWithWhatIsKept) {
  const char* const ends[] = {"\r\n", "\n", "\r"};
  std::string contents;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string line(static_cast<std::size_t>(i * 37 % 301), static_cast<char>('a' + i % 26));
    contents += line + ends[i % 3];
    expected.push_back(line.substr(0, 40));
  }
  Write("long", contents);
  TextFileReader file;
  ASSERT_TRUE(file.Open(PathOf("long")));
  std::vector<std::string> lines;
  while (!file.AtEnd()) lines.push_back(file.ReadLine(40));
  EXPECT_EQ(lines, expected);
}

// Peak resident memory of this process, in kilobytes.
long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(TextFileTest, ALongLineIsSkippedWithoutBeingStored) {
  // A 64 MB line of NUL bytes (a hole in a sparse file), then a short one.
  constexpr off_t kLongLineBytes = 64 << 20;
  constexpr long kAllowedGrowthKilobytes = 16 << 10;
  {
    std::ofstream out(PathOf("holes"), std::ios::binary);
    out.seekp(kLongLineBytes);
    out << "\r\nshort\r\n";
  }
  const long peakBefore = PeakResidentKilobytes();
  TextFileReader file;
  ASSERT_TRUE(file.Open(PathOf("holes")));
  EXPECT_EQ(file.ReadLine(3), std::string(3, '\0'));
  EXPECT_EQ(file.ReadLine(28), "short");
  EXPECT_TRUE(file.AtEnd());
  EXPECT_LT(PeakResidentKilobytes() - peakBefore, kAllowedGrowthKilobytes);
}

TEST_F(TextFileTest, AReadErrorEndsWithTheRunTimeErrorReport) {
  // Reading the process's own memory at offset 0 fails with EIO.
  std::filesystem::create_symlink("/proc/self/mem", PathOf("mem"));
  TextFileReader file;
  EXPECT_EQ(ExitStatusOf([&] {
              if (file.Open(PathOf("mem")) && !file.AtEnd()) file.ReadLine(28);
            }),
            dos_error::kDiskReadError);
  EXPECT_EQ(ScreenRow(Video.cursorRow).substr(0, 34), "Runtime error 100: disk read error");
}

TEST_F(TextFileTest, OnlyRegularFilesAreOpened) {
  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", PathOf("device"));
  std::filesystem::create_symlink(folder_.path(), PathOf("folder-link"));
  std::filesystem::create_symlink(PathOf("loop"), PathOf("loop"));
  for (const char* name : {"fifo", "device", "folder-link", "loop"}) {
    SCOPED_TRACE(name);
    TextFileReader file;
    auto opening = std::async(std::launch::async, [&] { return file.Open(PathOf(name)); });
    if (opening.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << "open blocked";
      // A writer lets an open() blocked on the FIFO return.
      const int writer = ::open(PathOf(name).c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    EXPECT_FALSE(opening.get());
    EXPECT_NE(file.ErrorNumber(), 0);
  }
}

TEST_F(TextFileTest, WritesLinesWithCrLf) {
  TextFileWriter file;
  file.Create(PathOf("out"));
  file.WriteLine("27.2");
  file.WriteLine("");
  file.Close();
  std::ifstream in(PathOf("out"), std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  EXPECT_EQ(contents.str(), "27.2\r\n\r\n");
}

TEST_F(TextFileTest, AFailedCreateEndsWithARunTimeErrorReport) {
  TextFileWriter file;
  EXPECT_EQ(ExitStatusOf([&] { file.Create(PathOf("no-folder/BRONQUEL.SET")); }),
            dos_error::kPathNotFound);
  EXPECT_EQ(ExitStatusOf([&] { file.Create(folder_.path().string()); }), dos_error::kAccessDenied);
  // The report is one line on the text screen that names the error and the file.
  const std::string row = ScreenRow(Video.cursorRow);
  EXPECT_EQ(row.substr(0, 36), "Runtime error 5: file access denied ");
  EXPECT_NE(row.find(folder_.path().filename().string()), std::string::npos);
  TextFileWriter unopened;
  EXPECT_EQ(ExitStatusOf([&] { unopened.WriteLine("x"); }), dos_error::kFileNotOpen);
}

TEST_F(TextFileTest, ErrorNumbersNameTheFailure) {
  struct Case {
    int error;
    std::string name;
    int dosError;
  };
  const Case cases[] = {
      {ENOENT, PathOf("absent"), dos_error::kFileNotFound},
      {ENOENT, PathOf("no-folder/absent"), dos_error::kPathNotFound},
      {ENOTDIR, PathOf("absent"), dos_error::kPathNotFound},
      {ELOOP, PathOf("absent"), dos_error::kPathNotFound},
      {EMFILE, PathOf("absent"), dos_error::kTooManyOpenFiles},
      {EACCES, PathOf("absent"), dos_error::kAccessDenied},
      {EROFS, PathOf("absent"), dos_error::kAccessDenied},
      {ENOSPC, PathOf("absent"), dos_error::kDiskWriteError},  // no room or no inode
      {EDQUOT, PathOf("absent"), dos_error::kDiskWriteError},
      {EFBIG, PathOf("absent"), dos_error::kDiskWriteError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosErrorFromErrno(c.error, c.name), c.dosError) << std::strerror(c.error);
  }
}

// With the working folder removed, creating a file fails on the folder.
TEST_F(TextFileTest, ACreateInARemovedWorkingFolderIsAPathNotFound) {
  const std::filesystem::path gone = folder_.path() / "gone";
  std::filesystem::create_directory(gone);
  const auto previous = std::filesystem::current_path();
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  std::filesystem::remove(gone);
  TextFileWriter file;
  const int status = ExitStatusOf([&] { file.Create("BRONQUEL.SET"); });
  std::filesystem::current_path(previous);
  EXPECT_EQ(status, dos_error::kPathNotFound);
}

}  // namespace
}  // namespace bronquel
