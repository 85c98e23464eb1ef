// The settings file: save and recall, hand-written files, and a save that
// fails, after which the old file must be there byte for byte.
#include "shell/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "machine/clock.h"
#include "parameters/view_parameters.h"
#include "screen/console.h"
#include "test_support.h"

namespace bronquel {
namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    ViewParameters = ViewParameterSet{};
  }
  void Write(const std::string& contents) const {
    std::ofstream(folder_.PathOf("BRONQUEL.SET"), std::ios::binary) << contents;
  }
  ScratchFolder folder_{"settings", true};
};

TEST_F(SettingsFileTest, WithoutAFileTheDefaultsAreSet) {
  const MachineClockIn newYork("America/New_York", ClockReading{2026, 12, 22, 21, 0});
  ViewParameters.ElevationText = "45";
  ViewParameters.Elevation = 45;
  RecallViewSettings();
  EXPECT_EQ(ViewParameters.LatitudeText, "27.2");
  EXPECT_EQ(ViewParameters.LongitudeText, "82.5");
  EXPECT_EQ(ViewParameters.ZoneText, "EST");
  EXPECT_EQ(ViewParameters.ZoneOffset, 5);
  EXPECT_EQ(ViewParameters.AzimuthText, "0");
  EXPECT_DOUBLE_EQ(ViewParameters.Latitude, 27.2);
  EXPECT_DOUBLE_EQ(ViewParameters.Longitude, 82.5);
  EXPECT_EQ(ViewParameters.ElevationText, "30");  // every recall starts here
  EXPECT_EQ(ViewParameters.Elevation, 30);
  EXPECT_EQ(ViewParameters.WindowSizeText, "3");
  EXPECT_DOUBLE_EQ(ViewParameters.WindowScale, 0.3);
}

TEST_F(SettingsFileTest, SavedTextsComeBackAsTheyWere) {
  ViewParameters.LatitudeText = "-33.";
  ViewParameters.LongitudeText = "151.2";
  ViewParameters.ZoneText = "PST";
  ViewParameters.AzimuthText = "225";
  SaveViewSettings();
  EXPECT_EQ(Contents(folder_.PathOf("BRONQUEL.SET")), "-33.\r\n151.2\r\nPST\r\n225\r\n");
  ViewParameters = ViewParameterSet{};
  RecallViewSettings();
  EXPECT_EQ(ViewParameters.LatitudeText, "-33.");
  EXPECT_EQ(ViewParameters.Latitude, -33);
  EXPECT_EQ(ViewParameters.LongitudeText, "151.2");
  EXPECT_EQ(ViewParameters.ZoneOffset, 8);
  EXPECT_EQ(ViewParameters.Azimuth, 225);
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(SettingsFileTest, HandWrittenFilesAreReadAsTheyStand) {
  struct Case {
    std::string contents;
    std::string latitudeText;
    double latitude;
    const char* zoneText;
    int zoneOffset;
    const char* azimuthText;
  };
  const Case cases[] = {
      // A line longer than its field keeps its first characters.
      {"-33.5\r\n151.25\r\nest\r\n30\r\n", "-33.", -33, "est", -1, "30"},
      // A short file gives empty texts, which read as 0.
      {"40.7\r\n74.0\r\n", "40.7", 40.7, "", -1, ""},
      {"", "", 0, "", -1, ""},
      // LF line ends, garbage and a long line.
      {"abc\nx\nCSTX\n"
       "45678901234567890\n",
       "abc", 0, "CST", 6, "45678"},
      // Binary bytes and NULs are texts like any other.
      {std::string("\x01\x02\0\xFF\r\n", 6), std::string("\x01\x02\0\xFF", 4), 0, "", -1, ""},
  };
  for (const Case& c : cases) {
    Write(c.contents);
    RecallViewSettings();
    EXPECT_EQ(ViewParameters.LatitudeText, c.latitudeText) << c.contents;
    EXPECT_DOUBLE_EQ(ViewParameters.Latitude, c.latitude) << c.contents;
    EXPECT_EQ(ViewParameters.ZoneText, c.zoneText) << c.contents;
    EXPECT_EQ(ViewParameters.ZoneOffset, c.zoneOffset) << c.contents;
    EXPECT_EQ(ViewParameters.AzimuthText, c.azimuthText) << c.contents;
  }
  // A folder of that name cannot be opened: the defaults.
  std::filesystem::remove(folder_.PathOf("BRONQUEL.SET"));
  std::filesystem::create_directory(folder_.PathOf("BRONQUEL.SET"));
  RecallViewSettings();
  EXPECT_EQ(ViewParameters.LatitudeText, "27.2");
}

// Without a settings file the zone is the machine's: a code of the table
// with the clock's UTC offset (a daylight one on daylight time), else the
// offset written out, so the first chart is for now wherever the machine is.
TEST_F(SettingsFileTest, WithoutAFileTheZoneIsTheMachines) {
  struct Case {
    const char* timeZone;
    ClockReading clock;
    const char* zoneText;
    double zoneOffset;
  };
  const ClockReading winter{2026, 12, 22, 21, 0};
  const ClockReading summer{2026, 7, 1, 21, 0};
  const Case cases[] = {
      {"America/New_York", winter, "EST", 5},
      {"America/New_York", summer, "EDT", 4},
      {"America/Chicago", summer, "CDT", 5},
      {"America/Los_Angeles", winter, "PST", 8},
      {"America/Phoenix", summer, "MST", 7},  // no daylight time there
      {"Europe/Berlin", winter, "UTC+1", -1},
      {"Europe/Berlin", summer, "UTC+2", -2},
      {"Europe/London", winter, "GMT", 0},
      {"Europe/London", summer, "UTC+1", -1},
      {"UTC", winter, "GMT", 0},
      {"Asia/Kolkata", winter, "UTC+5:30", -5.5},
      {"Asia/Kathmandu", winter, "UTC+5:45", -5.75},
      {"Pacific/Kiritimati", winter, "UTC+14", -14},
      {"Pacific/Honolulu", winter, "UTC-10", 10},
      {"America/St_Johns", winter, "UTC-3:30", 3.5},
      // A local mean time of seconds no zone text can say: the classic EST.
      {"Europe/Amsterdam", ClockReading{1900, 1, 1, 12, 0}, "EST", 5},
  };
  for (const Case& c : cases) {
    const MachineClockIn machine(c.timeZone, c.clock);
    RecallViewSettings();
    EXPECT_EQ(ViewParameters.ZoneText, c.zoneText) << c.timeZone;
    EXPECT_EQ(ViewParameters.ZoneOffset, c.zoneOffset) << c.timeZone;
    EXPECT_EQ(ViewParameters.LatitudeText, "27.2");  // the rest stays
    EXPECT_EQ(ViewParameters.AzimuthText, "0");
  }
  // A settings file's zone wins over the machine's.
  const MachineClockIn berlin("Europe/Berlin", winter);
  Write("27.2\r\n82.5\r\nEST\r\n0\r\n");
  RecallViewSettings();
  EXPECT_EQ(ViewParameters.ZoneText, "EST");
}

TEST_F(SettingsFileTest, OffsetZonesAreSavedAndRecalledAsTyped) {
  struct Case {
    const char* line;
    const char* zoneText;
    double zoneOffset;
  };
  const Case cases[] = {
      {"UTC+5:30", "UTC+5:30", -5.5},
      {"GMT-3:45", "GMT-3:45", 3.75},
      {"UTC+14:45", "UTC+14:45", -14.75},
      {"UTC", "UTC", 0},
      // A line that names no zone whole keeps its first three characters,
      // as a line with a code and more always has.
      {"UTC+5:30x", "UTC", 0},
      {"UTC+15", "UTC", 0},
      {"GMT+1:15", "GMT", 0},
      {"utc+1", "utc", -1},
      {"PDT7", "PDT", 7},
  };
  for (const Case& c : cases) {
    Write(std::string("27.2\r\n82.5\r\n") + c.line + "\r\n0\r\n");
    RecallViewSettings();
    EXPECT_EQ(ViewParameters.ZoneText, c.zoneText) << c.line;
    EXPECT_EQ(ViewParameters.ZoneOffset, c.zoneOffset) << c.line;
  }
  SetZone("UTC-9:30");
  SaveViewSettings();
  EXPECT_EQ(Contents(folder_.PathOf("BRONQUEL.SET")), "27.2\r\n82.5\r\nUTC-9:30\r\n0\r\n");
  ViewParameters = ViewParameterSet{};
  RecallViewSettings();
  EXPECT_EQ(ViewParameters.ZoneText, "UTC-9:30");
  EXPECT_EQ(ViewParameters.ZoneOffset, 9.5);
}

// Runs a save in a child process that cannot write in the folder: as an
// unprivileged user in a read-only folder, or with no room for a single byte.
// Returns the child's exit status.
enum class Obstacle { kFolderNotWritable, kNoRoom };
int SaveInChild(const std::filesystem::path& folder, Obstacle obstacle) {
  const pid_t child = fork();
  if (child == 0) {
    if (obstacle == Obstacle::kFolderNotWritable) {
      ::chmod(folder.c_str(), 0555);
      // Root writes anywhere, so the child gives up root first.
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(90);
    } else {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit noRoom{0, 0};
      ::setrlimit(RLIMIT_FSIZE, &noRoom);
    }
    ViewParameters.LatitudeText = "51.5";
    ViewParameters.LongitudeText = "0.1";
    ViewParameters.ZoneText = "GMT";
    ViewParameters.AzimuthText = "90";
    _exit(EndStatus(SaveViewSettings));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ::chmod(folder.c_str(), 0755);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldFileByteForByte) {
  const std::string old = "27.2\r\n82.5\r\nEST\r\n0\r\n";
  Write(old);
  ::chmod(folder_.path().c_str(), 0755);  // others may enter, as the child must
  EXPECT_EQ(SaveInChild(folder_.path(), Obstacle::kFolderNotWritable), 5);  // access denied
  EXPECT_EQ(Contents(folder_.PathOf("BRONQUEL.SET")), old);
  EXPECT_EQ(SaveInChild(folder_.path(), Obstacle::kNoRoom), 101);  // disk write error
  EXPECT_EQ(Contents(folder_.PathOf("BRONQUEL.SET")), old);
  // No temporary file is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    EXPECT_EQ(entry.path().filename(), "BRONQUEL.SET");
  }
}

// A save may replace only a regular file that can be written: anything else
// ends with "file access denied" and stays as it was, even for root.
TEST_F(SettingsFileTest, OnlyAWritableRegularFileIsReplaced) {
  const std::string old = "1\r\n2\r\nEST\r\n0\r\n";
  struct Case {
    const char* what;
    std::function<bool()> make;  // false when this system cannot make it
    mode_t kind;                 // what BRONQUEL.SET leads to, before and after
  };
  const std::string target = folder_.PathOf("target");
  const auto linkToTarget = [&] {
    std::filesystem::create_symlink("target", folder_.PathOf("BRONQUEL.SET"));
  };
  const Case cases[] = {
      {"a read-only file",
       [&] {
         Write(old);
         return ::chmod(folder_.PathOf("BRONQUEL.SET").c_str(), 0444) == 0;
       },
       S_IFREG},
      {"a link to a read-only file",
       [&] {
         std::ofstream(target, std::ios::binary) << old;
         linkToTarget();
         return ::chmod(target.c_str(), 0444) == 0;
       },
       S_IFREG},
      {"a FIFO", [&] { return ::mkfifo(folder_.PathOf("BRONQUEL.SET").c_str(), 0644) == 0; },
       S_IFIFO},
      {"a link to a FIFO",
       [&] {
         linkToTarget();
         return ::mkfifo(target.c_str(), 0644) == 0;
       },
       S_IFIFO},
      {"a link to a device (the null device's numbers; root only)",
       [&] {
         linkToTarget();
         return ::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
       },
       S_IFCHR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder_.PathOf("BRONQUEL.SET"));
    std::filesystem::remove(target);
    if (!c.make()) {
      std::printf("skipped: cannot make %s here\n", c.what);
      continue;
    }
    ViewParameters.LatitudeText = "51.5";
    EXPECT_EQ(EndStatus(SaveViewSettings), dos_error::kAccessDenied);
    struct stat info {};
    ASSERT_EQ(::stat(folder_.PathOf("BRONQUEL.SET").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
    if (c.kind == S_IFREG) {
      EXPECT_EQ(Contents(folder_.PathOf("BRONQUEL.SET")), old);
      EXPECT_EQ(info.st_mode & 0777, 0444u);
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      names.insert(entry.path().filename().string());
    }
    EXPECT_TRUE(names <= (std::set<std::string>{"BRONQUEL.SET", "target"}));  // no temporary
  }
}

TEST_F(SettingsFileTest, ASavedLinkStaysALink) {
  Write("1\r\n2\r\nEST\r\n0\r\n");
  std::filesystem::rename(folder_.PathOf("BRONQUEL.SET"), folder_.PathOf("real.set"));
  std::filesystem::create_symlink("real.set", folder_.PathOf("BRONQUEL.SET"));
  ViewParameters.LatitudeText = "10.0";
  SaveViewSettings();
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.PathOf("BRONQUEL.SET")));
  EXPECT_EQ(Contents(folder_.PathOf("real.set")).substr(0, 6), "10.0\r\n");
}

// A link whose target does not exist yet is followed as any link: the save
// creates the target, here in a folder of its own, and the link stays.
TEST_F(SettingsFileTest, ASaveThroughADanglingLinkCreatesItsTarget) {
  std::filesystem::create_directory(folder_.PathOf("kept"));
  std::filesystem::create_symlink("kept/real.set", folder_.PathOf("BRONQUEL.SET"));
  ViewParameters.LatitudeText = "10.0";
  ViewParameters.LongitudeText = "20.0";
  ViewParameters.ZoneText = "PST";
  ViewParameters.AzimuthText = "45";
  SaveViewSettings();
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.PathOf("BRONQUEL.SET")));
  EXPECT_EQ(Contents(folder_.PathOf("kept/real.set")), "10.0\r\n20.0\r\nPST\r\n45\r\n");
}

}  // namespace
}  // namespace bronquel
