// Text files of the working folder: read line by line (CR LF, a lone CR or
// LF ends a line; Ctrl-Z or the physical end ends the file), or written with
// CR LF line ends. Failures the caller does not test end the program with a
// run-time error report.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

namespace bronquel {

class TextFileReader {
 public:
  // Returns false when the file cannot be opened; `ErrorNumber` then says why.
  bool Open(const std::string& name);
  bool AtEnd() const;
  // The next line, of which the first `keep` characters are returned.
  std::string ReadLine(std::size_t keep);
  int ErrorNumber() const { return errorNumber_; }

 private:
  std::string contents_;
  std::size_t position_ = 0;
  int errorNumber_ = 0;
};

// Writes a file that replaces any file of the name only once it is whole:
// the lines go to a temporary file in the same folder, which is flushed to
// the disk and renamed over the old one. When any step fails the old file
// stays as it was, the temporary file is removed, and the program ends with
// the run-time error report.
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
  std::string target_;     // the file replaced (a link's target)
  std::string temporary_;  // while it exists
  int descriptor_ = -1;
};

// The DOS error number for the errno of a failed open of `name`.
int DosErrorFromErrno(int error, const std::string& name);

}  // namespace bronquel
