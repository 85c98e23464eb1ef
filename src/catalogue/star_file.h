// The reader of STARS.DAT: fixed-column text lines into the star records of
// the catalogue. It only reads; whoever calls it shows the progress.
#pragma once

#include <cstddef>
#include <string_view>

#include "catalogue/catalogue.h"

namespace bronquel {

constexpr std::size_t kStarLineWidth = 28;  // characters of a line that are read

// Converts the first 28 characters of one STARS.DAT line by its column table.
CatalogueRecord ParseStarLine(std::string_view line);

// What the star-file reader tells whoever shows its progress. Both do
// nothing unless overridden, so a plain StarFileProgress reads quietly.
class StarFileProgress {
 public:
  StarFileProgress() = default;
  StarFileProgress(const StarFileProgress&) = delete;
  StarFileProgress& operator=(const StarFileProgress&) = delete;
  virtual ~StarFileProgress() = default;
  // Line `count` (from 1) is about to be read.
  virtual void LineStarted(int count);
  // The file holds more lines than the catalogue has star records; reading
  // stops when this returns.
  virtual void FileTooLong();
};

// Reads STARS.DAT from the working folder into records 1..S, sets
// SolarSystemSlots and RecordCount, and returns true. Returns false, having
// changed nothing, when the file cannot be opened. A read failure ends the
// program with the run-time error report.
bool LoadStarFile(StarFileProgress& progress);

}  // namespace bronquel
