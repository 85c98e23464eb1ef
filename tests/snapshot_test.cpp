// The picture F12 saves: named by the local time, never replacing another,
// without the mouse's cursor; and the reason when it cannot be written.
#include "backends/snapshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "machine/compose.h"
#include "screen/mouse.h"
#include "test_support.h"

namespace bronquel {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The PNG bytes of the current screen, composed with or without the mouse.
std::string PngOfScreen(const ScratchFolder& folder, MouseLayer mouse) {
  static RgbFrame frame;
  ComposeFrame(frame, true, mouse);
  const std::string path = folder.PathOf("expected.png");
  EXPECT_TRUE(WritePng(path, frame.data(), kSurfaceWidth, kSurfaceHeight));
  const std::string bytes = Contents(path);
  std::filesystem::remove(path);
  return bytes;
}

TEST(PictureFileName, IsTheLocalTimeWithANumberForLaterOnes) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 2;
  when.tm_hour = 7;
  when.tm_min = 5;
  when.tm_sec = 9;
  EXPECT_EQ(PictureFileName(when, 1), "bronquel-20261202-070509.png");
  EXPECT_EQ(PictureFileName(when, 2), "bronquel-20261202-070509-2.png");
}

TEST(SaveScreenPicture, LeavesOutTheMouseCursorAndReplacesNoPicture) {
  ResetVirtualPc();
  ScratchFolder folder("picture", true);
  ShowMouse();
  ASSERT_TRUE(MouseCursorVisible());
  const std::string withoutCursor = PngOfScreen(folder, MouseLayer::kLeftOut);
  ASSERT_NE(withoutCursor, PngOfScreen(folder, MouseLayer::kDrawn));

  const std::time_t now = 1800000000;
  std::tm local{};
  localtime_r(&now, &local);
  std::string first, second, error;
  ASSERT_TRUE(SaveScreenPicture(now, first, error)) << error;
  EXPECT_EQ(first, folder.PathOf(PictureFileName(local, 1)));
  EXPECT_EQ(Contents(first), withoutCursor);
  std::ofstream(first, std::ios::binary | std::ios::trunc) << "the user's own";
  ASSERT_TRUE(SaveScreenPicture(now, second, error)) << error;
  EXPECT_EQ(second, folder.PathOf(PictureFileName(local, 2)));
  EXPECT_EQ(Contents(first), "the user's own");
  EXPECT_EQ(Contents(second), withoutCursor);
  // No hidden file stays behind, and the picture may be read by all as any
  // new file.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename().string().rfind("bronquel-", 0), 0u) << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 2);
  const mode_t mask = umask(0);
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(second.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

// Where link() fails for want of hard links, the picture is created under
// its name exclusively: still never over another file.
TEST(SaveScreenPicture, WithoutHardLinksCreatesTheNameExclusively) {
  for (const int error : {EPERM, ENOTSUP}) {
    SCOPED_TRACE(std::strerror(error));
    ResetVirtualPc();
    ScratchFolder folder("picture-no-links", true);
    const std::string expected = PngOfScreen(folder, MouseLayer::kLeftOut);
    const WithoutHardLinks noLinks(error);
    const std::time_t now = 1800000000;
    std::tm local{};
    localtime_r(&now, &local);
    std::ofstream(folder.PathOf(PictureFileName(local, 1)), std::ios::binary) << "the user's own";
    std::string path, reason;
    ASSERT_TRUE(SaveScreenPicture(now, path, reason)) << reason;
    EXPECT_EQ(path, folder.PathOf(PictureFileName(local, 2)));
    EXPECT_EQ(Contents(path), expected);
    EXPECT_EQ(Contents(folder.PathOf(PictureFileName(local, 1))), "the user's own");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      ++files;
    }
    EXPECT_EQ(files, 2);  // no hidden file left
  }
}

TEST(SaveScreenPicture, NamesTheReasonWhenTheFolderIsGone) {
  ResetVirtualPc();
  ScratchFolder folder("picture-gone", true);
  // Gone even for root, who may write anywhere else.
  std::filesystem::remove_all(folder.path());
  std::string path, error;
  EXPECT_FALSE(SaveScreenPicture(std::time(nullptr), path, error));
  EXPECT_EQ(error, "cannot save a picture in the working folder: No such file or directory");
}

}  // namespace
}  // namespace bronquel
