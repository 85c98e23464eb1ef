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

class TextFileWriter {
 public:
  // Creates or overwrites the file; a failure ends the program.
  void Create(const std::string& name);
  void WriteLine(std::string_view line);
  void Close();

 private:
  std::string name_;
  std::ofstream stream_;
};

// The DOS error number for the errno of a failed open of `name`.
int DosErrorFromErrno(int error, const std::string& name);

}  // namespace bronquel
