// The whole star loader, as the start-up runs it, over a file's bytes: a regular file always loads,
// to at most 1601 stars with the notice and its one key wait when there are more; RecordCount is
// the stars plus the nine solar-system records; each star is its line's parse; and the notice's key
// is taken whole.
#include "catalogue/catalogue.h"
#include "catalogue/star_file.h"
#include "fuzz_support.h"
#include "shell/startup.h"

using namespace bronquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InScratchFolder inScratch;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::WriteFile("STARS.DAT", bytes);
  fuzz::ResetMachine();
  RecordCount = 0;

  int status = -1;
  fuzz::KeyAnsweringBackend backend;
  try {
    LoadStarsWithCount();
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  FUZZ_CHECK(status == -1);  // the file is there and readable

  const auto lines = fuzz::ModelLines(bytes, kStarLineWidth, kMaxStars + 1);
  const bool tooMany = lines.size() > static_cast<std::size_t>(kMaxStars);
  const int stars = tooMany ? kMaxStars : static_cast<int>(lines.size());
  FUZZ_CHECK(RecordCount == stars + kSolarSystemRecords);
  FUZZ_CHECK(SolarSystemSlots == kSolarSystemRecords);
  FUZZ_CHECK(backend.waits == (tooMany ? 1 : 0));
  FUZZ_CHECK(!TakePendingScanCode());
  FUZZ_CHECK(KeyBufferEmpty());
  for (int i = 1; i <= stars; ++i) {
    const CatalogueRecord want = ParseStarLine(lines[static_cast<std::size_t>(i - 1)]);
    const CatalogueRecord& got = Catalogue[static_cast<std::size_t>(i)];
    FUZZ_CHECK(got.Name == want.Name);
    FUZZ_CHECK(got.RightAscension == want.RightAscension);
    FUZZ_CHECK(got.Declination == want.Declination);
    FUZZ_CHECK(got.Magnitude == want.Magnitude);
    FUZZ_CHECK(got.ColourIndex == want.ColourIndex);
  }
  return 0;
}
