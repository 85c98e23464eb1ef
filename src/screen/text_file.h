// Text files of the working folder: read line by line (CR LF, a lone CR or
// LF ends a line; Ctrl-Z or the physical end ends the file), or written with
// CR LF line ends. Failures the caller does not test end the program with a
// run-time error report.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace bronquel {

// Reads through a small buffer, so a file's size costs time, never memory:
// of each line only the characters kept are stored.
class TextFileReader {
 public:
  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens a regular file, after links; a folder, FIFO or device is no text
  // file and is refused without waiting. Returns false when the file cannot
  // be opened; `ErrorNumber` then says why.
  bool Open(const std::string& name);
  void Close();
  // True at the physical end or at a Ctrl-Z. A read failure ends the program.
  bool AtEnd();
  // The next line, of which the first `keep` characters are returned; the
  // rest is skipped. A read failure ends the program.
  std::string ReadLine(std::size_t keep);
  int ErrorNumber() const { return errorNumber_; }

 private:
  // The next byte without taking it, or -1 at the physical end.
  int Peek();
  void Fill();

  int descriptor_ = -1;
  std::string name_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;  // the next byte in buffer_
  std::size_t filled_ = 0;    // bytes of buffer_ in use
  int errorNumber_ = 0;
};

// Writes a file that replaces any file of the name only once it is whole:
// the lines go to a temporary file in the same folder, which is flushed to
// the disk and renamed over the old one. When any step fails the old file
// stays as it was, the temporary file is removed, and the program ends with
// the run-time error report. Links are followed, also to a file not there
// yet; only a regular file that can be written is replaced (a read-only one,
// a folder, device or FIFO is refused as access denied).
class TextFileWriter {
 public:
  TextFileWriter() = default;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  ~TextFileWriter();

  void Create(const std::string& name);
  void WriteLine(std::string_view line);
  void Close();

 private:
  [[noreturn]] void Fail(int errorNumber);

  std::string name_;       // as the program names it, for the report
  std::string target_;     // the file replaced (after the links)
  std::string temporary_;  // while it exists
  int descriptor_ = -1;
};

// The DOS error number that names the errno of a failed open or create of
// `name`: 2 only for a missing file in a folder that is there, 3 for a
// missing folder (the working folder removed too), 101 for a full disk, no
// free inode or a file-size limit.
int DosErrorFromErrno(int error, const std::string& name);

}  // namespace bronquel
