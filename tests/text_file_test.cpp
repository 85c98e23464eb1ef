// Text files: line ends, Ctrl-Z, kept widths, and the run-time error report
// that ends the program when a failure is not the caller's to handle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "machine/host.h"
#include "machine/video.h"
#include "screen/console.h"
#include "screen/text_file.h"

namespace bronquel {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("bronquel-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    Video = VideoState{};
    ActiveWindow = TextWindow{};
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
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

  std::filesystem::path folder_;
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
  EXPECT_FALSE(file.Open(folder_.string()));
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
  EXPECT_EQ(ExitStatusOf([&] { file.Create(folder_.string()); }), dos_error::kAccessDenied);
  // The report is one line on the text screen that names the error and the file.
  std::string row;
  for (int column = 0; column < kTextColumns; ++column) row += static_cast<char>(CellAt(column, Video.cursorRow - 1).character);
  EXPECT_EQ(row.substr(0, 36), "Runtime error 5: file access denied ");
  EXPECT_NE(row.find(folder_.filename().string()), std::string::npos);
  TextFileWriter unopened;
  EXPECT_EQ(ExitStatusOf([&] { unopened.WriteLine("x"); }), dos_error::kFileNotOpen);
}

}  // namespace
}  // namespace bronquel
