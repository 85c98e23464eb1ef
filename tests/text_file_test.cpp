// Text files: line ends, Ctrl-Z, kept widths, and the run-time error report
// that ends the program when a failure is not the caller's to handle.
#include "screen/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace bronquel
