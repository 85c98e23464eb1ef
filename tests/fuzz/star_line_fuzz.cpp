// The star-file line parser: only the first 28 characters count, the name is
// the first six of them as they stand, and every value is finite and within
// what the columns' digits can say.
#include <cmath>

#include "catalogue/star_file.h"
#include "fuzz_support.h"

using namespace bronquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line = fuzz::Bytes(data, size);
  const CatalogueRecord record = ParseStarLine(line);

  FUZZ_CHECK(record.Name == line.substr(0, std::min<std::size_t>(size, 6)));
  for (const double value :
       {record.RightAscension, record.Declination, record.Magnitude, record.ColourIndex}) {
    FUZZ_CHECK(std::isfinite(value));
  }
  // Two digits of hours and three of tenths of a minute; two of degrees and
  // two of minutes; a sign column, then three and four characters of a
  // decimal number, an exponent allowed (9E9, 9E99).
  FUZZ_CHECK(std::fabs(record.RightAscension) <= (99 + 999 / 600.0) * 0.2617993878 + 1e-9);
  FUZZ_CHECK(std::fabs(record.Declination) <= (99 + 99 / 60.0) * 0.0174532925 + 1e-9);
  FUZZ_CHECK(std::fabs(record.Magnitude) <= 9e9);
  FUZZ_CHECK(std::fabs(record.ColourIndex) <= 9e99);

  if (size > kStarLineWidth) {
    const CatalogueRecord cut = ParseStarLine(line.substr(0, kStarLineWidth));
    FUZZ_CHECK(cut.Name == record.Name);
    FUZZ_CHECK(cut.RightAscension == record.RightAscension);
    FUZZ_CHECK(cut.Declination == record.Declination);
    FUZZ_CHECK(cut.Magnitude == record.Magnitude);
    FUZZ_CHECK(cut.ColourIndex == record.ColourIndex);
  }
  return 0;
}
