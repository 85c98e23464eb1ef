// The markers that make a record a planet or the Moon, and the star-file
// reader: the column table, malformed fields, what it reports while it reads,
// and loading STARS.DAT as the start-up shows it, with its running count and
// its limits.
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/name_tables.h"
#include "catalogue/star_file.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "screen/console.h"
#include "shell/startup.h"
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

TEST(CatalogueMarkers, TellPlanetsAndTheMoonFromStars) {
  struct Case {
    double magnitude, colourIndex;
    bool planet, moon;
    int planetNumber;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {-3, 5, true, false, 1},          {-3, 12, true, false, 8},    {-3, 12.9, true, false, 8},
      {-3.0000001, 5, false, false, 1}, {-4, 13, false, true, 0},    {-4.1, 13, false, false, 0},
      {2.5, 0.65, false, false, 0},     {-3, 4.9, true, false, 0},   {-3, 13, true, false, 0},
      {-3, -5, true, false, 0},         {nan, nan, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.magnitude << " " << c.colourIndex);
    const CatalogueRecord record{"X", 0, 0, c.magnitude, c.colourIndex};
    EXPECT_EQ(IsPlanet(record), c.planet);
    EXPECT_EQ(IsMoon(record), c.moon);
    EXPECT_EQ(PlanetNumberOf(record), c.planetNumber);
  }
}

// A slot that held a star becomes the body: the chart and the identification
// read it as that body, and its place is left for the caller.
TEST(CatalogueMarkers, MarkSolarSystemRecordMakesTheSlotThatBody) {
  const char* const shownNames[] = {"Mercury", "Venus",   "Mars",  "Jupiter", "Saturn",
                                    "Uranus",  "Neptune", "Pluto", "Moon"};
  for (int body = 1; body <= kMoonBody; ++body) {
    SCOPED_TRACE(body);
    CatalogueRecord slot{"ALPLYR", 4.87, 0.68, 0.03, 0};
    MarkSolarSystemRecord(slot, body);
    EXPECT_EQ(FindProperName(slot.Name).value_or(""), shownNames[body - 1]);
    EXPECT_TRUE(HasSolarSystemMark(slot.Name));
    EXPECT_EQ(IsPlanet(slot), body != kMoonBody);
    EXPECT_EQ(IsMoon(slot), body == kMoonBody);
    EXPECT_EQ(PlanetNumberOf(slot), body == kMoonBody ? 0 : body);
    EXPECT_EQ(slot.RightAscension, 4.87);
    EXPECT_EQ(slot.Declination, 0.68);
  }
}

// What the reader reports, in order: "line n" before each line is read,
// "too long" when more lines follow than the catalogue holds.
class ProgressLog : public StarFileProgress {
 public:
  void LineStarted(int count) override { events.push_back("line " + std::to_string(count)); }
  void FileTooLong() override { events.push_back("too long"); }
  std::vector<std::string> events;
};

class StarFileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    ClearScreen();
  }
  ScratchFolder folder_{"reader", true};  // STARS.DAT is read from the working folder
};

TEST_F(StarFileReaderTest, ReportsEachLineAndWritesNothingOnTheScreen) {
  std::ofstream("STARS.DAT", std::ios::binary) << "ALPAND 00084 2905  2.1 -0.11\r\nBETORI\r\n";
  ProgressLog log;
  EXPECT_TRUE(LoadStarFile(log));
  EXPECT_EQ(log.events, (std::vector<std::string>{"line 1", "line 2"}));
  EXPECT_EQ(RecordCount, 2 + 9);
  EXPECT_EQ(Catalogue[2].Name, "BETORI");
  for (int row = 1; row <= kTextRows; ++row) EXPECT_EQ(TrimmedRow(row), "") << row;
}

TEST_F(StarFileReaderTest, ReportsAFileTooLongOnceAndStopsAtTheLimit) {
  std::string contents;
  for (int i = 0; i < kMaxStars + 2; ++i) contents += "12 AND 01000+1000  5.0  0.50\r\n";
  std::ofstream("STARS.DAT", std::ios::binary) << contents;
  ProgressLog log;
  EXPECT_TRUE(LoadStarFile(log));
  ASSERT_EQ(log.events.size(), static_cast<std::size_t>(kMaxStars + 1));
  EXPECT_EQ(log.events[kMaxStars - 1], "line " + std::to_string(kMaxStars));
  EXPECT_EQ(log.events.back(), "too long");
  EXPECT_EQ(RecordCount, CatalogueCapacity);
}

TEST_F(StarFileReaderTest, AMissingFileChangesNothingAndReportsNothing) {
  RecordCount = 42;
  SolarSystemSlots = 7;
  ProgressLog log;
  EXPECT_FALSE(LoadStarFile(log));
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(RecordCount, 42);
  EXPECT_EQ(SolarSystemSlots, 7);
  EXPECT_EQ(TrimmedRow(23), "");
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
  LoadStarsWithCount();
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
  LoadStarsWithCount();
  EXPECT_EQ(RecordCount, 9);
  EXPECT_EQ(Row(23), "         Reading in star data -");
}

TEST_F(LoadStarFileTest, ALastLineWithoutLineEndIsRead) {
  WriteStarFile("ALPAND 00084 2905  2.1 -0.11\r\nBETORI 05145-0812  0.1 -0.03");
  LoadStarsWithCount();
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
  LoadStarsWithCount();
  EXPECT_LT(BytesReadSoFar() - readBefore, kAllowedReadBytes);
  EXPECT_EQ(RecordCount, CatalogueCapacity);
  EXPECT_EQ(Catalogue[kMaxStars + 1].Name, "KEEP");  // nothing beyond the stars was written
  EXPECT_FALSE(KeyPressed());                        // the notice took the whole key
}

// The exit status the loading ends the program with, or -1 when it returns.
int LoadStatus() {
  try {
    LoadStarsWithCount();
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

// Files as people write or damage them: each line is a record, its first 28
// characters as they stand, whatever the bytes.
TEST_F(LoadStarFileTest, OddBytesAreReadAsTheyStand) {
  const std::string star = "ALPAND 00084 2905  2.1 -0.11";
  struct Case {
    const char* what;
    std::string contents;
    int stars;
    std::string lastName;
  };
  const Case cases[] = {
      {"LF line ends", star + "\n" + star + "\nBETORI\n", 3, "BETORI"},
      {"a Ctrl-Z mark", star + "\r\n\x1A" + star + "\r\n", 1, "ALPAND"},
      {"NUL bytes", std::string("AB\0\0EF 00084\r\n", 14), 1, std::string("AB\0\0EF", 6)},
      {"bytes 0x80 to 0xFF", "\x80\xE9\xFF\xFE\xFD\xFC 99999\r\n", 1, "\x80\xE9\xFF\xFE\xFD\xFC"},
      {"a short line and non-digits", "AB\r\nXY    ab c-de  x.y -q.rs\r\n", 2, "XY    "},
      {"a 10 MB line without a line end", star + "\r\n" + std::string(10 << 20, 'x'), 2, "xxxxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteStarFile(c.contents);
    EXPECT_EQ(LoadStatus(), -1);
    EXPECT_EQ(RecordCount, c.stars + 9);
    EXPECT_EQ(Catalogue[static_cast<std::size_t>(c.stars)].Name, c.lastName);
    for (int i = 1; i <= c.stars; ++i) {
      const CatalogueRecord& record = Catalogue[static_cast<std::size_t>(i)];
      EXPECT_TRUE(std::isfinite(record.RightAscension) && std::isfinite(record.Declination) &&
                  std::isfinite(record.Magnitude) && std::isfinite(record.ColourIndex));
    }
  }
  // Of the last file, the second line's fields are no numbers: each reads as 0.
  EXPECT_DOUBLE_EQ(Catalogue[2].Magnitude, 0);
  EXPECT_DOUBLE_EQ(Catalogue[2].ColourIndex, 0);
}

TEST_F(LoadStarFileTest, AFolderDeviceFifoOrLinkLoopIsAMissingFile) {
  std::filesystem::create_symlink("/dev/null", "device");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  std::filesystem::create_symlink("loop", "loop");
  for (const char* target : {".", "device", "fifo", "loop"}) {
    SCOPED_TRACE(target);
    std::filesystem::remove("STARS.DAT");
    std::filesystem::create_symlink(target, "STARS.DAT");
    ResetVirtualPc();
    PressKey(scan::kEnter);
    EXPECT_EQ(LoadStatus(), kExitNoStarFile);
    EXPECT_FALSE(KeyPressed());
  }
}

TEST_F(LoadStarFileTest, AFileWithoutReadPermissionIsAMissingFile) {
  WriteStarFile("ALPAND 00084 2905  2.1 -0.11\r\n");
  ASSERT_EQ(::chmod("STARS.DAT", 0200), 0);
  ::chmod(".", 0755);  // the child, no longer root, must enter the folder
  const pid_t child = fork();
  if (child == 0) {
    // Root reads anything, so the child gives up root first.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(90);
    PressKey(scan::kEnter);
    _exit(LoadStatus());
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kExitNoStarFile);
}

TEST_F(LoadStarFileTest, AReadErrorEndsWithTheRunTimeErrorReport) {
  std::filesystem::create_symlink("/proc/self/mem", "STARS.DAT");
  EXPECT_EQ(LoadStatus(), dos_error::kDiskReadError);
  EXPECT_EQ(Row(Video.cursorRow).substr(0, 34), "Runtime error 100: disk read error");
}

}  // namespace
}  // namespace bronquel
