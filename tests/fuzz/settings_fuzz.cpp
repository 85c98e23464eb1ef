// The settings recall over a file's bytes: the four texts are the file's
// first four lines cut to their field lengths (empty past a short file's
// end), every number is finite, elevation and window size start at 30 and 3,
// and the zone offset is the code's.
#include <cmath>

#include "fuzz_support.h"
#include "parameters/view_parameters.h"
#include "shell/settings_file.h"

using namespace bronquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InScratchFolder inScratch;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::WriteFile("BRONQUEL.SET", bytes);
  ViewParameters = ViewParameterSet{};

  int status = -1;
  fuzz::KeyAnsweringBackend backend;
  try {
    RecallViewSettings();
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  FUZZ_CHECK(status == -1);
  FUZZ_CHECK(backend.waits == 0);

  const ViewParameterSet& p = ViewParameters;
  const auto lines = fuzz::ModelLines(bytes, 255, 4);
  const auto line = [&](std::size_t i, std::size_t length) {
    return i < lines.size() ? lines[i].substr(0, length) : std::string();
  };
  FUZZ_CHECK(p.LatitudeText == line(0, field_length::kLatitudeText));
  FUZZ_CHECK(p.LongitudeText == line(1, field_length::kLongitudeText));
  // The zone line whole when it names a zone, else its first three characters.
  const std::string zoneLine = line(2, field_length::kZoneText);
  FUZZ_CHECK(p.ZoneText == (ParseZoneText(zoneLine) ? zoneLine : line(2, 3)));
  FUZZ_CHECK(p.AzimuthText == line(3, field_length::kAzimuthText));
  FUZZ_CHECK(p.ElevationText == "30");
  FUZZ_CHECK(p.WindowSizeText == "3");
  FUZZ_CHECK(p.Elevation == 30);
  FUZZ_CHECK(p.WindowScale == 0.3);
  for (const double value : {p.Latitude, p.Longitude, p.Azimuth}) {
    FUZZ_CHECK(std::isfinite(value));
  }
  FUZZ_CHECK(p.ZoneOffset == LookUpZone(p.ZoneText));
  return 0;
}
