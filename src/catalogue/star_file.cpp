/*
 * Fills the catalogue's star records from fixed-column text. LoadStarFile goes through the file
 * line by line, tells the progress object before each read and has ParseStarLine cut and convert
 * the columns. Only after the last line does it set the two counts, on which the places of the
 * solar-system records depend.
 */
#include "catalogue/star_file.h"

#include <algorithm>
#include <string>

#include "machine/units.h"
#include "screen/number_entry.h"
#include "screen/text_file.h"

namespace bronquel {

namespace {

constexpr const char* kStarFileName = "STARS.DAT";
constexpr double kTenthsPerHour = 600;  // RA minutes are given in tenths
constexpr double kArcMinutesPerDegree = 60;

// Columns from..to (1-based, inclusive), cut where the line ends.
std::string_view Field(std::string_view line, std::size_t from, std::size_t to) {
  // A start beyond the end would make substr throw, so a line that is too short gives an empty
  // field instead.
  if (line.size() < from) return {};
  return line.substr(from - 1, std::min(to, line.size()) - from + 1);
}

bool IsMinus(std::string_view line, std::size_t column) {
  return line.size() >= column && line[column - 1] == '-';
}

}  // namespace

CatalogueRecord ParseStarLine(std::string_view line) {
  line = line.substr(0, std::min(line.size(), kStarLineWidth));
  CatalogueRecord record;
  record.Name = std::string(Field(line, 1, 6));
  const double hours = static_cast<double>(ReadWholeNumber(Field(line, 8, 9)));
  const double tenths = static_cast<double>(ReadWholeNumber(Field(line, 10, 12)));
  // 05 hours and 300 tenths of a minute make 5 + 300 / 600 = 5.5 hours.
  record.RightAscension = (hours + tenths / kTenthsPerHour) * kTruncatedRadiansPerHour;
  const double degrees = static_cast<double>(ReadWholeNumber(Field(line, 14, 15)));
  const double minutes = static_cast<double>(ReadWholeNumber(Field(line, 16, 17)));
  record.Declination = (degrees + minutes / kArcMinutesPerDegree) * kTruncatedRadiansPerDegree;
  // The sign goes on the finished sum, so that minus 00 degrees 30 minutes gives -0.5 degrees; on
  // the degrees alone it would be lost.
  if (IsMinus(line, 13)) record.Declination = -record.Declination;
  record.Magnitude = ReadDecimalNumber(Field(line, 20, 22));
  if (IsMinus(line, 19)) record.Magnitude = -record.Magnitude;
  record.ColourIndex = ReadDecimalNumber(Field(line, 25, 28));
  if (IsMinus(line, 24)) record.ColourIndex = -record.ColourIndex;
  return record;
}

void StarFileProgress::LineStarted(int /*count*/) {}
void StarFileProgress::FileTooLong() {}

bool LoadStarFile(StarFileProgress& progress) {
  TextFileReader file;
  if (!file.Open(kStarFileName)) return false;
  int n = 0;
  while (!file.AtEnd()) {
    // Checked before the read, so a file of exactly 1601 lines ends without the warning, and the
    // last nine records stay free for the planets and the Moon.
    if (n == kMaxStars) {
      progress.FileTooLong();
      break;
    }
    ++n;
    progress.LineStarted(n);
    Catalogue[n] = ParseStarLine(file.ReadLine(kStarLineWidth));
  }
  file.Close();
  SolarSystemSlots = kSolarSystemRecords;
  RecordCount = static_cast<std::int16_t>(n + SolarSystemSlots);
  return true;
}

}  // namespace bronquel
