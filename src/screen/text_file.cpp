#include "screen/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "screen/console.h"

namespace bronquel {

namespace {

constexpr char kCtrlZ = 26;
#ifdef BRONQUEL_READ_BUFFER_BYTES
constexpr std::size_t kReadBufferBytes = BRONQUEL_READ_BUFFER_BYTES;  // the fuzz build's
#else
constexpr std::size_t kReadBufferBytes = 64 * 1024;
#endif

// The first CR, LF or Ctrl-Z in [begin, end), or end. memchr runs many
// times faster than a loop over the bytes of a long line; each search looks
// only before the end found so far.
const char* FindLineEnd(const char* begin, const char* end) {
  for (const char c : {'\n', '\r', kCtrlZ}) {
    const void* found = std::memchr(begin, c, static_cast<std::size_t>(end - begin));
    if (found != nullptr) end = static_cast<const char*>(found);
  }
  return end;
}

}  // namespace

namespace {

// Whether the folder part of `name` (the working folder when it has none)
// is there: a working folder that was removed has no links left.
bool FolderExists(const std::string& name) {
  std::filesystem::path folder = std::filesystem::path(name).parent_path();
  if (folder.empty()) folder = std::filesystem::path(".");
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_nlink > 0;
}

}  // namespace

int DosErrorFromErrno(int error, const std::string& name) {
  switch (error) {
    case ENOENT:
      // DOS tells a missing file from a missing folder.
      return FolderExists(name) ? dos_error::kFileNotFound : dos_error::kPathNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return dos_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return dos_error::kAccessDenied;
    case ENOSPC:  // no room, or no free inode
    case EDQUOT:
    case EFBIG:
    case EIO:
      return dos_error::kDiskWriteError;
    default:
      return dos_error::kFileNotFound;
  }
}

TextFileReader::~TextFileReader() {
  Close();
}

void TextFileReader::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  position_ = 0;
  filled_ = 0;
}

bool TextFileReader::Open(const std::string& name) {
  Close();
  name_ = name;
  errno = 0;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    errorNumber_ = DosErrorFromErrno(errno, name);
    return false;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    errorNumber_ = dos_error::kAccessDenied;  // a folder, FIFO or device is no file to read
    return false;
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  descriptor_ = descriptor;
  buffer_.resize(kReadBufferBytes);
  errorNumber_ = 0;
  return true;
}

void TextFileReader::Fill() {
  if (descriptor_ < 0) RunTimeError(dos_error::kFileNotOpen, name_);
  position_ = 0;
  filled_ = 0;
  for (;;) {
    const ssize_t count = ::read(descriptor_, buffer_.data(), buffer_.size());
    if (count >= 0) {
      filled_ = static_cast<std::size_t>(count);
      return;
    }
    if (errno != EINTR) RunTimeError(dos_error::kDiskReadError, name_);
  }
}

int TextFileReader::Peek() {
  if (position_ == filled_) Fill();
  return position_ < filled_ ? static_cast<unsigned char>(buffer_[position_]) : -1;
}

bool TextFileReader::AtEnd() {
  const int next = Peek();
  return next < 0 || next == kCtrlZ;
}

std::string TextFileReader::ReadLine(std::size_t keep) {
  std::string line;
  for (;;) {
    if (position_ == filled_) {
      Fill();
      if (filled_ == 0) return line;  // the physical end also ends the line
    }
    const char* begin = buffer_.data() + position_;
    const char* end = buffer_.data() + filled_;
    const char* stop = FindLineEnd(begin, end);
    const auto length = static_cast<std::size_t>(stop - begin);
    line.append(begin, std::min(length, keep - line.size()));
    position_ += length;
    if (stop != end) break;
  }
  // A Ctrl-Z stays, so that AtEnd sees it; CR, LF or CR LF is taken.
  if (Peek() == '\r') ++position_;
  if (Peek() == '\n') ++position_;
  return line;
}

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel follows at most

// The file a name stands for after every symbolic link, also a link whose
// target does not exist yet: saving writes that file, and the links stay.
// Empty, with errno set, when the links cannot be followed.
std::string FollowLinks(const std::string& name) {
  std::string path = name;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) {
      errno = ec.value();
      return {};
    }
    path = target.is_absolute() ? target.string()
                                : (std::filesystem::path(path).parent_path() / target).string();
  }
  errno = ELOOP;
  return {};
}

// Whether the file at `path` may be replaced, `old` being its status (null
// when nothing is there yet): a regular file only (never a folder, device,
// FIFO or socket), and not a read-only one. A file whose owner may not write
// it is read-only, as a file with DOS's read-only attribute, even to root,
// whom access() would let write anything.
bool MayReplace(const std::string& path, const struct stat* old) {
  if (old == nullptr) return true;
  return S_ISREG(old->st_mode) && (old->st_mode & S_IWUSR) != 0 &&
         ::access(path.c_str(), W_OK) == 0;
}

// The mode a new file gets: the old file's (`old`, null when there is
// none), else what the umask leaves.
mode_t NewFileMode(const struct stat* old) {
  if (old != nullptr) return old->st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // The owner may always read and write the file back, whatever the mask
  // (the browser's file system starts with a mask of 0777).
  return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

}  // namespace

TextFileWriter::~TextFileWriter() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void TextFileWriter::Fail(int errorNumber) {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  RunTimeError(errorNumber, name_);
}

void TextFileWriter::Create(const std::string& name) {
  name_ = name;
  target_ = FollowLinks(name);
  if (target_.empty()) Fail(DosErrorFromErrno(errno, name));
  // One look at what is there serves both the check and the new file's mode.
  struct stat info {};
  const struct stat* old = ::stat(target_.c_str(), &info) == 0 ? &info : nullptr;
  if (!MayReplace(target_, old)) Fail(dos_error::kAccessDenied);
  std::string pattern = target_ + ".XXXXXX";
  errno = 0;
  descriptor_ = ::mkstemp(pattern.data());
  if (descriptor_ < 0) Fail(DosErrorFromErrno(errno, target_));
  temporary_ = pattern;
  if (::fchmod(descriptor_, NewFileMode(old)) != 0) Fail(DosErrorFromErrno(errno, target_));
}

void TextFileWriter::WriteLine(std::string_view line) {
  if (descriptor_ < 0) Fail(dos_error::kFileNotOpen);
  std::string bytes(line);
  bytes += "\r\n";
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(dos_error::kDiskWriteError);
    written += static_cast<std::size_t>(n);
  }
}

void TextFileWriter::Close() {
  if (descriptor_ < 0) Fail(dos_error::kFileNotOpen);
  if (::fsync(descriptor_) != 0) Fail(dos_error::kDiskWriteError);
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) Fail(dos_error::kDiskWriteError);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = DosErrorFromErrno(errno, target_);
    Fail(error == dos_error::kFileNotFound ? dos_error::kDiskWriteError : error);
  }
  temporary_.clear();
}

}  // namespace bronquel
