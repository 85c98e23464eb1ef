/*
 * Works out which folder the program runs in and moves it there with chdir. EnterChosenFolder
 * either walks the -C folders in turn, or has the per-user folder derived from the environment,
 * created, given the data files it lacks and entered. Failures travel upward as a false result
 * with a text in `error`, while a file that cannot be copied only adds a warning. Inside, the
 * cause of a failed copy is carried in errno, so the copy helpers set or restore it before they
 * return.
 */
#include "cli/working_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "machine/new_file.h"

namespace bronquel {

namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateFolderMode = 0700;  // what the XDG base directories ask for
constexpr mode_t kCopiedFileMode = 0644;

std::string Reason() {
  return std::strerror(errno);
}

// Creates each missing folder along `folder`, parents first.
bool MakeFolders(const fs::path& folder, std::string& error) {
  // Grows by one component a pass: "/", "/home", "/home/u" and so on. EEXIST lets the folders that
  // are already there through.
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    if (mkdir(partial.c_str(), kPrivateFolderMode) == 0 || errno == EEXIST) continue;
    error = "cannot create " + partial.string() + ": " + Reason();
    return false;
  }
  // mkdir also reports EEXIST for a plain file of that name, so the finished path is checked once
  // more. stat follows links, so a link to a folder will do.
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    error = "cannot use " + folder.string() + ": " + Reason();
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "cannot use " + folder.string() + ": not a folder";
    return false;
  }
  return true;
}

// Opens the installed file for reading: a regular file only, after links.
int OpenSource(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    // An fstat that succeeds leaves errno alone, so a folder or a device needs a reason set by
    // hand.
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// Copies into a temporary file beside the target, then puts it in under
// the target's name, which never replaces: a file that appeared in the
// meantime stays. Returns false with errno set.
bool CopyNew(const fs::path& source, const fs::path& target) {
  const int from = OpenSource(source);
  if (from < 0) return false;
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string temporary = target.parent_path() / hidden;
  // Replaces the X's in place, so `temporary` holds the real name from here on.
  const int to = mkostemp(temporary.data(), O_CLOEXEC);
  if (to < 0) {
    const int saved = errno;
    close(from);
    errno = saved;
    return false;
  }
  // mkostemp creates the file with mode 0600, hence the fchmod. The fsync comes before the
  // target's name exists, so that a crash cannot leave that name on a half-written copy.
  bool ok = CopyAll(from, to) && fchmod(to, kCopiedFileMode) == 0 && fsync(to) == 0;
  int saved = errno;
  ok = close(to) == 0 && ok;
  if (ok && !PlaceNewFile(temporary, target)) {
    ok = false;
    saved = errno;
  }
  close(from);
  unlink(temporary.c_str());
  // The clean-up calls may change errno, and FillUserFolder reads it twice: for its EEXIST test
  // and for the warning text.
  errno = saved;
  return ok;
}

// lstat does not follow links, so a broken link counts as present.
bool Exists(const fs::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

const std::vector<std::string> kUserFolderFiles = {"STARS.DAT", "mirvalen.hlp", "MIRVALEN.DOC"};

// A relative name counts from the present working folder, so calls add up: "a" and then "b" end in
// a/b.
bool EnterFolder(const std::string& folder, std::string& error) {
  if (chdir(folder.c_str()) == 0) return true;
  error = "cannot enter " + folder + ": " + Reason();
  return false;
}

std::optional<fs::path> UserDataFolder(const char* xdgDataHome, const char* home) {
  // Relative paths in the XDG variables are to be ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / "bronquel";
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local/share/bronquel";
  return std::nullopt;
}

fs::path InstalledDataFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  // Takes the ".." out by text alone: /opt/x/bin/../share/bronquel becomes /opt/x/share/bronquel.
  return (program.parent_path() / BRONQUEL_DATA_FROM_BIN).lexically_normal();
}

std::string StarFileHint(const fs::path& folder, bool userFolder, const fs::path& installedData) {
  const std::string head = "STARS.DAT cannot be opened in " + folder.string();
  if (userFolder) {
    return head + ", the --user folder, which gets it from " + installedData.string() +
           " only when it is missing";
  }
  return head +
         "; bronquel --user works in a folder of your own, with a copy of the star data in " +
         installedData.string();
}

bool FillUserFolder(const fs::path& folder, const fs::path& source,
                    std::span<const std::string> names, std::vector<std::string>& warnings,
                    std::string& error) {
  if (!MakeFolders(folder, error)) return false;
  for (const std::string& name : names) {
    const fs::path target = folder / name;
    if (Exists(target)) continue;
    // EEXIST means that the file appeared after the Exists test; it is kept, and no warning is
    // due.
    if (!CopyNew(source / name, target) && errno != EEXIST) {
      warnings.push_back("cannot copy " + (source / name).string() + " to " + folder.string() +
                         ": " + Reason());
    }
  }
  return true;
}

bool EnterUserFolder(std::vector<std::string>& warnings, std::string& error) {
  const auto folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!folder) {
    error = "--user needs XDG_DATA_HOME or HOME set to an absolute path";
    return false;
  }
  return FillUserFolder(*folder, InstalledDataFolder(), kUserFolderFiles, warnings, error) &&
         EnterFolder(folder->string(), error);
}

bool CheckFolderChoice(const FolderChoice& choice, std::string& error) {
  if (choice.user && !choice.folders.empty()) {
    error = "-C and --user cannot be used together";
    return false;
  }
  return true;
}

bool EnterChosenFolder(std::string_view program, const FolderChoice& choice) {
  const auto say = [program](const std::string& line) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 line.c_str());
  };
  std::string error;
  // Stays true when neither --user nor -C was given: the program remains where it was started.
  bool entered = true;
  if (choice.user) {
    std::vector<std::string> warnings;
    entered = EnterUserFolder(warnings, error);
    for (const std::string& warning : warnings) say(warning);
  } else {
    // Stops at the first folder that fails; those entered before it are not left again.
    for (const std::string& folder : choice.folders) {
      entered = EnterFolder(folder, error);
      if (!entered) break;
    }
  }
  if (!entered) say(error);
  return entered;
}

}  // namespace bronquel
