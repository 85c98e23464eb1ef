#include "shell/settings_file.h"

#include "parameters/view_parameters.h"
#include "screen/number_entry.h"
#include "screen/text_file.h"

namespace bronquel {

namespace {

constexpr const char* kSettingsFileName = "BRONQUEL.SET";

// The place, zone and direction when there is no settings file, and the
// elevation and window size every recall starts from.
struct DefaultText {
  std::string ViewParameterSet::*field;
  std::string_view text;
};
constexpr DefaultText kDefaultTexts[] = {
    {&ViewParameterSet::LatitudeText, "27.2"},
    {&ViewParameterSet::LongitudeText, "82.5"},
    {&ViewParameterSet::ZoneText, "EST"},
    {&ViewParameterSet::AzimuthText, "0"},
};
constexpr std::string_view kStartElevationText = "30";
constexpr std::string_view kStartWindowSizeText = "3";

void SetDefaultTexts() {
  for (const DefaultText& entry : kDefaultTexts) {
    ViewParameters.*entry.field = std::string(entry.text);
  }
  ViewParameters.ZoneOffset = 5;
}

// The next line's first `keep` characters; past the end of a short file an
// empty text.
std::string NextText(TextFileReader& file, std::size_t keep) {
  return file.AtEnd() ? std::string() : file.ReadLine(keep);
}

}  // namespace

void SaveViewSettings() {
  TextFileWriter file;
  file.Create(kSettingsFileName);
  file.WriteLine(ViewParameters.LatitudeText);
  file.WriteLine(ViewParameters.LongitudeText);
  file.WriteLine(ViewParameters.ZoneText);
  file.WriteLine(ViewParameters.AzimuthText);
  file.Close();
}

void RecallViewSettings() {
  TextFileReader file;
  if (file.Open(kSettingsFileName)) {
    ViewParameters.LatitudeText = NextText(file, field_length::kLatitudeText);
    ViewParameters.LongitudeText = NextText(file, field_length::kLongitudeText);
    ViewParameters.ZoneText = NextText(file, field_length::kZoneText);
    ViewParameters.AzimuthText = NextText(file, field_length::kAzimuthText);
  } else {
    SetDefaultTexts();
  }
  ViewParameters.ElevationText = std::string(kStartElevationText);
  ViewParameters.WindowSizeText = std::string(kStartWindowSizeText);
  ViewParameters.Latitude = ReadDecimalNumber(ViewParameters.LatitudeText);
  ViewParameters.Longitude = ReadDecimalNumber(ViewParameters.LongitudeText);
  ViewParameters.Azimuth = ReadDecimalNumber(ViewParameters.AzimuthText);
  ViewParameters.Elevation = ReadDecimalNumber(ViewParameters.ElevationText);
  ViewParameters.WindowScale =
      ReadDecimalNumber(ViewParameters.WindowSizeText) / kWindowSizesPerScale;
  ViewParameters.ZoneOffset = LookUpZone(ViewParameters.ZoneText);
}

}  // namespace bronquel
