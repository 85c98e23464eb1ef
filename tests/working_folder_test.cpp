// The per-user folder: where it is, and how a first start fills it (the
// second starts are checked on the installed tree by tests/install).
#include "cli/working_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support.h"

namespace bronquel {
namespace {

TEST(UserDataFolder, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;  // nullptr: none will do
  };
  const Case cases[] = {
      {"/data", "/home/ann", "/data/bronquel"},
      {nullptr, "/home/ann", "/home/ann/.local/share/bronquel"},
      {"", "/home/ann", "/home/ann/.local/share/bronquel"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/bronquel"},  // to be ignored
      {nullptr, nullptr, nullptr},
      {nullptr, "home", nullptr},
  };
  for (const Case& c : cases) {
    const auto folder = UserDataFolder(c.xdg, c.home);
    if (c.folder == nullptr) {
      EXPECT_FALSE(folder) << *folder;
    } else {
      ASSERT_TRUE(folder) << c.folder;
      EXPECT_EQ(folder->string(), c.folder);
    }
  }
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FillUserFolder, CopiesWhatItCanAndSaysWhatItCannot) {
  ScratchFolder scratch("user-folder");
  const auto source = scratch.path() / "installed";
  std::filesystem::create_directories(source);
  std::ofstream(source / "STARS.DAT", std::ios::binary) << "stars\r\n";
  std::filesystem::create_directories(source / "mirvalen.hlp");  // a folder is no file
  const auto folder = scratch.path() / "deep/down/bronquel";
  std::vector<std::string> warnings;
  std::string error;
  ASSERT_TRUE(FillUserFolder(folder, source, kUserFolderFiles, warnings, error)) << error;
  EXPECT_EQ(Contents(folder / "STARS.DAT"), "stars\r\n");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("mirvalen.hlp"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("MIRVALEN.DOC"), std::string::npos) << warnings[1];
  // Neither a failed copy nor its temporary file is left behind.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"STARS.DAT"});
}

// Where link() fails for want of hard links, each file is copied into a
// name created exclusively; a file already there, even a broken link, stays.
TEST(FillUserFolder, WithoutHardLinksCopiesAndReplacesNothing) {
  ScratchFolder scratch("user-folder-no-links");
  const auto source = scratch.path() / "installed";
  std::filesystem::create_directories(source);
  for (const std::string& name : kUserFolderFiles) {
    std::ofstream(source / name, std::ios::binary) << "installed " << name;
  }
  const auto folder = scratch.path() / "bronquel";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "STARS.DAT", std::ios::binary) << "the user's own";
  std::filesystem::create_symlink("nowhere", folder / "MIRVALEN.DOC");
  const WithoutHardLinks noLinks(EPERM);
  std::vector<std::string> warnings;
  std::string error;
  ASSERT_TRUE(FillUserFolder(folder, source, kUserFolderFiles, warnings, error)) << error;
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(Contents(folder / "STARS.DAT"), "the user's own");
  EXPECT_EQ(Contents(folder / "mirvalen.hlp"), "installed mirvalen.hlp");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "MIRVALEN.DOC"));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 3);  // no temporary file left
}

}  // namespace
}  // namespace bronquel
