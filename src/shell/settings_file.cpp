#include "shell/settings_file.h"

#include "machine/host.h"
#include "parameters/view_parameters.h"
#include "parameters/zones.h"
#include "screen/console.h"
#include "screen/number_entry.h"
#include "screen/text_file.h"

namespace bronquel {

namespace {

constexpr const char* kSettingsFileName = "BRONQUEL.SET";
// The place, zone and direction when there is no settings file, and the
// elevation and window size every recall starts from. The zone is the
// machine's own; EST only when no zone text can say the machine's offset.
constexpr std::string_view kDefaultLatitudeText = "27.2";
constexpr std::string_view kDefaultLongitudeText = "82.5";
constexpr std::string_view kFallbackZoneText = "EST";
constexpr std::string_view kDefaultAzimuthText = "0";
constexpr std::string_view kStartElevationText = "30";
constexpr int kStartWindowSize = 3;

// The next line's first `keep` characters; past the end of a short file an
// empty text.
std::string NextText(TextFileReader& file, std::size_t keep) {
  return file.AtEnd() ? std::string() : file.ReadLine(keep);
}

// The zone line: the whole of it (up to the field) when it names a zone, as
// a saved "UTC+5:30" does; otherwise its first three characters, as a line
// holding a table code and more ("CSTX") has always been read.
std::string ZoneTextOfLine(const std::string& line) {
  if (ParseZoneText(line)) return line;
  return line.substr(0, kZoneCodeLength);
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
  // The host keeps the file too (the web page in the browser's storage), or
  // the save has failed as a full disk fails.
  if (!ReportFileWritten(kSettingsFileName)) {
    RunTimeError(dos_error::kDiskWriteError, kSettingsFileName);
  }
}

void RecallViewSettings() {
  std::string latitude(kDefaultLatitudeText);
  std::string longitude(kDefaultLongitudeText);
  std::string zone;
  std::string azimuth(kDefaultAzimuthText);
  TextFileReader file;
  if (file.Open(kSettingsFileName)) {
    latitude = NextText(file, field_length::kLatitudeText);
    longitude = NextText(file, field_length::kLongitudeText);
    zone = ZoneTextOfLine(NextText(file, field_length::kZoneText));
    azimuth = NextText(file, field_length::kAzimuthText);
  } else {
    zone = SystemZoneText(kFallbackZoneText);
  }
  // The texts as they stand; a text that is no number reads as 0.
  SetLatitude(latitude, ReadDecimalNumber(latitude));
  SetLongitude(longitude, ReadDecimalNumber(longitude));
  SetAzimuth(azimuth, ReadDecimalNumber(azimuth));
  SetElevation(kStartElevationText, ReadDecimalNumber(kStartElevationText));
  SetWindowSize(kStartWindowSize);
  SetZone(zone);
}

}  // namespace bronquel
