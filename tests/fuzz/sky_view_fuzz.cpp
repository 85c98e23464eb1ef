// A settings file's bytes through recall, save, recall again and a sky view:
// the second recall gives the texts and numbers of the first, and drawing
// the sky with them ends, with every plotted object inside the window.
#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/sidereal_time.h"
#include "fuzz_support.h"
#include "parameters/view_parameters.h"
#include "shell/settings_file.h"
#include "skyview/sky_chart.h"

using namespace bronquel;

namespace {

// A star every 30 degrees of right ascension and declination, then the
// solar-system records.
void FillCatalogue() {
  RecordCount = 0;
  for (int dec = -75; dec <= 75; dec += 30) {
    for (int ra = 0; ra < 24; ra += 2) {
      Catalogue[++RecordCount] = {"GRIDSR", ra * std::numbers::pi / 12,
                                  dec * std::numbers::pi / 180, 2.5, 0.5};
    }
  }
  RecordCount = static_cast<std::int16_t>(RecordCount + kSolarSystemRecords);
}

// Recalls the settings; the program must not end.
void Recall() {
  try {
    RecallViewSettings();
  } catch (const ProgramExit&) {
    FUZZ_CHECK(false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InScratchFolder inScratch;
  fuzz::WriteFile("BRONQUEL.SET", fuzz::Bytes(data, size));
  fuzz::ResetMachine();
  fuzz::KeyAnsweringBackend backend;
  ViewParameters = ViewParameterSet{};
  Recall();
  const ViewParameterSet first = ViewParameters;
  try {
    SaveViewSettings();
  } catch (const ProgramExit&) {
    FUZZ_CHECK(false);
  }
  ViewParameters = ViewParameterSet{};
  Recall();
  const ViewParameterSet& p = ViewParameters;
  FUZZ_CHECK(p.LatitudeText == first.LatitudeText && p.LongitudeText == first.LongitudeText);
  FUZZ_CHECK(p.ZoneText == first.ZoneText && p.AzimuthText == first.AzimuthText);
  FUZZ_CHECK(p.Latitude == first.Latitude && p.Longitude == first.Longitude);
  FUZZ_CHECK(p.Azimuth == first.Azimuth && p.ZoneOffset == first.ZoneOffset);

  ViewParameters.Year = 1992;
  ViewParameters.Month = 4;
  ViewParameters.Day = 12;
  SetClockTime(21, 30);
  FillCatalogue();
  PlaceSolarSystemBodies();
  setgraphmode(kEgaHighMode);
  DrawSkyView();
  DrawHorizon();
  const double offset = ComputeSiderealOffset();
  FUZZ_CHECK(offset >= 0 && offset < 2 * std::numbers::pi);
  FUZZ_CHECK(PlottedCount <= static_cast<std::uint32_t>(RecordCount));
  for (std::uint32_t k = 1; k <= PlottedCount; ++k) {
    const PlottedObject& object = IdentificationTable[k];
    FUZZ_CHECK(object.x >= 0 && object.x <= 638 && object.y >= -24 && object.y <= 373);
  }
  FUZZ_CHECK(backend.waits == 0);
  return 0;
}
