#include "screen/text_file.h"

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

void TextFileWriter::Create(const std::string& name) {
  name_ = name;
  errno = 0;
  std::error_code ec;
  if (std::filesystem::is_directory(name, ec)) RunTimeError(dos_error::kAccessDenied, name);
  stream_.open(name, std::ios::binary | std::ios::trunc);
  if (!stream_) RunTimeError(DosErrorFromErrno(errno, name), name);
}

void TextFileWriter::WriteLine(std::string_view line) {
  if (!stream_.is_open()) RunTimeError(dos_error::kFileNotOpen, name_);
  stream_ << line << "\r\n";
  if (!stream_) RunTimeError(dos_error::kDiskWriteError, name_);
}

void TextFileWriter::Close() {
  if (!stream_.is_open()) RunTimeError(dos_error::kFileNotOpen, name_);
  stream_.close();
  if (!stream_) RunTimeError(dos_error::kDiskWriteError, name_);
}

}  // namespace bronquel
