/*
 * Gives a finished file its final name by a hard link, or by a copy where links are not supported.
 * Either way the name must be free, since link() and O_EXCL both fail with EEXIST otherwise.
 * Clean-up calls can overwrite errno, so it is saved around them for the caller.
 */
#include "machine/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace bronquel {

int (*HardLink)(const char* from, const char* to) = ::link;

namespace {

// True for the errors of a file system that has no hard links.
bool NoHardLinks(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace

bool CopyAll(int from, int to) {
  std::array<char, kCopyChunkBytes> buffer{};
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    // Zero bytes is the end of the file and thus success; a negative count is a failed read.
    if (got <= 0) return got == 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno != EINTR) return false;
      if (put > 0) done += put;
    }
  }
}

namespace {

// The copy into a name created exclusively, which is thus ours to remove
// when the copy fails.
bool CopyIntoNewName(const std::string& temporary, const std::string& name) {
  const int from = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  struct stat info {};
  if (::fstat(from, &info) != 0) {
    const int saved = errno;
    ::close(from);
    errno = saved;
    return false;
  }
  const int to = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777);
  if (to < 0) {
    const int saved = errno;
    ::close(from);
    errno = saved;
    return false;
  }
  bool ok = CopyAll(from, to) && ::fsync(to) == 0;
  int saved = errno;
  // close() stands before the && so that the descriptor is closed even when the copy has failed.
  ok = ::close(to) == 0 && ok;
  if (!ok) {
    if (saved == 0) saved = errno;
    ::unlink(name.c_str());
  }
  ::close(from);
  errno = saved;
  return ok;
}

}  // namespace

bool PlaceNewFile(const std::string& temporary, const std::string& name) {
  if (HardLink(temporary.c_str(), name.c_str()) == 0) return true;
  // Other errors, EEXIST among them, are final and reach the caller in errno.
  if (!NoHardLinks(errno)) return false;
  return CopyIntoNewName(temporary, name);
}

}  // namespace bronquel
