// The star-file reader: the column table, malformed fields, and loading
// STARS.DAT with its running count and its limits.
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "screen/console.h"
#include "test_support.h"

namespace bronquel {
namespace {

constexpr double kRadianTolerance = 1e-7;

struct LineCase {
  const char* line;
  const char* name;
  double rightAscension, declination, magnitude, colourIndex;
};

// Reference values are the conversions worked by hand from the columns.
TEST(ParseStarLine, ConvertsByTheColumnTable) {
  const LineCase cases[] = {
      {"ALPAND 00084 2905  2.1 -0.11", "ALPAND", 0.0366519, 0.5075999, 2.1, -0.11},
      // The declination sign covers degrees and minutes together.
      {"TEST   00000-0030  0.0  0.00", "TEST  ", 0, -0.0087266, 0, 0},
      // Magnitude sign in column 19; the fifth colour-index character is never read.
      {"ALPCMA 06451-1643 -1.5  0.001", "ALPCMA", 1.7675822, -0.2917609, -1.5, 0.0},
      // A stray character or a trailing blank makes a field read as 0.
      {"BAD    1x300 4x00  4 5  1.0 ", "BAD   ", 0.1308997, 0, 0, 0},
      // Exponents and a fraction without an integer part.
      {"EXP    00000 0000   .5  1E-1", "EXP   ", 0, 0, 0.5, 0.1},
      // A short line: fields beyond its end are taken as far as it goes.
      {"SHORT  12", "SHORT ", 3.1415927, 0, 0, 0},
      {"", "", 0, 0, 0, 0},
  };
  for (const LineCase& c : cases) {
    const CatalogueRecord record = ParseStarLine(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(record.Name, c.name);
    EXPECT_NEAR(record.RightAscension, c.rightAscension, kRadianTolerance);
    EXPECT_NEAR(record.Declination, c.declination, kRadianTolerance);
    EXPECT_DOUBLE_EQ(record.Magnitude, c.magnitude);
    EXPECT_DOUBLE_EQ(record.ColourIndex, c.colourIndex);
  }
}

class LoadStarFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    TextAttribute = 47;
    ClearScreen();
  }
  static void WriteStarFile(const std::string& contents) {
    std::ofstream("STARS.DAT", std::ios::binary) << contents;
  }
  static std::string Row(int row) { return TrimmedRow(row); }

  ScratchFolder folder_{"stars", true};  // STARS.DAT is read from the working folder
};

TEST_F(LoadStarFileTest, StoresEveryLineAndShowsTheCountAtColumn33) {
  // An empty last line is a record; text after Ctrl-Z is never read.
  WriteStarFile(
      "ALPAND 00084 2905  2.1 -0.11\r\nBETORI 05145-0812  0.1 -0.03\r\n\r\n\x1AGAMORI\r\n");
  LoadStarFile();
  EXPECT_EQ(RecordCount, 3 + 9);
  EXPECT_EQ(SolarSystemSlots, 9);
  EXPECT_EQ(Catalogue[1].Name, "ALPAND");
  EXPECT_EQ(Catalogue[2].Name, "BETORI");
  EXPECT_EQ(Catalogue[3].Name, "");
  EXPECT_EQ(Row(23), "         Reading in star data - 3");
  EXPECT_EQ(WhereX(), 37);  // after the count and its three blanks
}

TEST_F(LoadStarFileTest, AnEmptyFileGivesOnlyTheSolarSystemSlots) {
  WriteStarFile("");
  LoadStarFile();
  EXPECT_EQ(RecordCount, 9);
  EXPECT_EQ(Row(23), "         Reading in star data -");
}

TEST_F(LoadStarFileTest, ALastLineWithoutLineEndIsRead) {
  WriteStarFile("ALPAND 00084 2905  2.1 -0.11\r\nBETORI 05145-0812  0.1 -0.03");
  LoadStarFile();
  EXPECT_EQ(RecordCount, 2 + 9);
  EXPECT_DOUBLE_EQ(Catalogue[2].ColourIndex, -0.03);
}

// Bytes this process has read from files so far (the kernel's count).
long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string label;
  long bytes = -1;
  while (io >> label >> bytes) {
    if (label == "rchar:") return bytes;
  }
  return -1;
}

TEST_F(LoadStarFileTest, StopsAtTheCatalogueLimitWithANoticeAndReadsNoFurther) {
  // More lines than the catalogue holds, then a 256 MB hole that must not be read.
  constexpr long kTailBytes = 256L << 20;
  constexpr long kAllowedReadBytes = 1L << 20;
  std::string contents;
  for (int i = 0; i < kMaxStars + 5; ++i) contents += "12 AND 01000+1000  5.0  0.50\r\n";
  {
    std::ofstream out("STARS.DAT", std::ios::binary);
    out << contents;
    out.seekp(static_cast<std::streamoff>(contents.size() + kTailBytes));
    out << "\r\n";
  }
  PressKey(scan::kUp);  // answers the notice; its scan code must not be left over
  Catalogue[kMaxStars + 1].Name = "KEEP";
  const long readBefore = BytesReadSoFar();
  LoadStarFile();
  EXPECT_LT(BytesReadSoFar() - readBefore, kAllowedReadBytes);
  EXPECT_EQ(RecordCount, CatalogueCapacity);
  EXPECT_EQ(Catalogue[kMaxStars + 1].Name, "KEEP");  // nothing beyond the stars was written
  EXPECT_FALSE(KeyPressed());                        // the notice took the whole key
}

// The exit status LoadStarFile ends the program with, or -1 when it returns.
int LoadStatus() {
  try {
    LoadStarFile();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

TEST_F(LoadStarFileTest, AMissingFileIsReportedAndEndsTheProgram) {
  PressKey(scan::kDown);
  EXPECT_EQ(LoadStatus(), kExitNoStarFile);
  EXPECT_FALSE(KeyPressed());  // the wait took the whole key, scan code included
  // The message stood after the reading text until the key; then the screen
  // is cleared in light grey on black.
  EXPECT_EQ(TextAttribute, 7);
  EXPECT_EQ(CellAt(0, 22).attribute, 7);
  EXPECT_EQ(Row(23), "");
}

TEST_F(LoadStarFileTest, AFolderOrADeviceIsAMissingFile) {
  std::filesystem::create_symlink("/dev/null", "device");
  for (const char* target : {".", "device"}) {
    SCOPED_TRACE(target);
    std::filesystem::remove("STARS.DAT");
    std::filesystem::create_symlink(target, "STARS.DAT");
    ResetVirtualPc();
    PressKey(scan::kEnter);
    EXPECT_EQ(LoadStatus(), kExitNoStarFile);
    EXPECT_FALSE(KeyPressed());
  }
}

TEST_F(LoadStarFileTest, AReadErrorEndsWithTheRunTimeErrorReport) {
  std::filesystem::create_symlink("/proc/self/mem", "STARS.DAT");
  EXPECT_EQ(LoadStatus(), dos_error::kDiskReadError);
  EXPECT_EQ(Row(Video.cursorRow).substr(0, 34), "Runtime error 100: disk read error");
}

}  // namespace
}  // namespace bronquel
