#include "screen/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>

#include "screen/console.h"

namespace bronquel {

namespace {
constexpr char kCtrlZ = 26;
}

int DosErrorFromErrno(int error, const std::string& name) {
  switch (error) {
    case ENOENT: {
      // DOS tells a missing file from a missing folder.
      std::error_code ec;
      const auto folder = std::filesystem::path(name).parent_path();
      const bool folderExists = folder.empty() || std::filesystem::is_directory(folder, ec);
      return folderExists ? dos_error::kFileNotFound : dos_error::kPathNotFound;
    }
    case ENOTDIR:
      return dos_error::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return dos_error::kAccessDenied;
    default:
      return dos_error::kFileNotFound;
  }
}

bool TextFileReader::Open(const std::string& name) {
  contents_.clear();
  position_ = 0;
  std::error_code ec;
  if (std::filesystem::is_directory(name, ec)) {
    errorNumber_ = dos_error::kAccessDenied;  // a folder is no file to read
    return false;
  }
  errno = 0;
  std::ifstream stream(name, std::ios::binary);
  if (!stream) {
    errorNumber_ = DosErrorFromErrno(errno, name);
    return false;
  }
  contents_.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  if (stream.bad()) RunTimeError(dos_error::kDiskReadError, name);
  errorNumber_ = 0;
  return true;
}

bool TextFileReader::AtEnd() const {
  return position_ >= contents_.size() || contents_[position_] == kCtrlZ;
}

std::string TextFileReader::ReadLine(std::size_t keep) {
  std::size_t end = position_;
  while (end < contents_.size() && contents_[end] != '\r' && contents_[end] != '\n' &&
         contents_[end] != kCtrlZ) {
    ++end;
  }
  std::string line = contents_.substr(position_, std::min(end - position_, keep));
  position_ = end;
  if (position_ < contents_.size() && contents_[position_] == '\r') ++position_;
  if (position_ < contents_.size() && contents_[position_] == '\n') ++position_;
  return line;
}

namespace {

// The file a name stands for: a symbolic link is followed, so that saving
// replaces the file it points to and the link stays.
std::string ReplacedFile(const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(name, ec)) return name;
  const auto target = std::filesystem::weakly_canonical(name, ec);
  return ec ? name : target.string();
}

// The mode a new file gets: the old file's, else what the umask leaves.
mode_t NewFileMode(const std::string& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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
  target_ = ReplacedFile(name);
  std::error_code ec;
  if (std::filesystem::is_directory(target_, ec)) Fail(dos_error::kAccessDenied);
  std::string pattern = target_ + ".XXXXXX";
  errno = 0;
  descriptor_ = ::mkstemp(pattern.data());
  if (descriptor_ < 0) Fail(DosErrorFromErrno(errno, target_));
  temporary_ = pattern;
  if (::fchmod(descriptor_, NewFileMode(target_)) != 0) Fail(DosErrorFromErrno(errno, target_));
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
    Fail(errno == EACCES || errno == EPERM || errno == EISDIR || errno == EROFS
             ? dos_error::kAccessDenied
             : dos_error::kDiskWriteError);
  }
  temporary_.clear();
}

}  // namespace bronquel
