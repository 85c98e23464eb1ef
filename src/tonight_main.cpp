// bronquel-tonight: the plan of one night at one place, from the true sky.
#include <cmath>
#include <string>

#include "charts/tonight.h"
#include "charts/view_options.h"
#include "cli/command_line.h"
#include "cli/working_folder.h"
#include "parameters/view_string.h"
#include "screen/number_entry.h"

namespace {

using namespace bronquel;

// Turns the command line into a plan request and hands it to RunTonight. ReadCommandLine parses
// the arguments against kOptions and passes each parsed option to ApplyOption, which stores it in
// the one Settings object that main owns. A failure travels back as false with its text in the
// shared error string. Only after the options are accepted does main enter the chosen folder and
// run the plan, whose result becomes the exit status.
constexpr const char* kProgram = "bronquel-tonight";

// The values index kOptions, so both must keep the same order. kDate to kLongitude must also stay
// adjacent and in the order of kFieldOf.
enum Option {
  kHelp,
  kVersion,
  kDirectory,
  kUser,
  kView,
  kDate,
  kZone,
  kLatitude,
  kLongitude,
  kMinAltitude,
  kFormat,
};
// Each row holds the long name, the short letter (0 for none) and whether a value follows.
constexpr OptionRule kOptions[] = {
    {"help", 0, false}, {"version", 0, false},     {"directory", 'C', true}, {"user", 0, false},
    {"view", 0, true},  {"date", 0, true},         {"zone", 0, true},        {"lat", 0, true},
    {"lon", 0, true},   {"min-altitude", 0, true}, {"format", 0, true},
};
// Indexed by option minus kDate: --lat is rule 7 and kDate is 5, so entry 2 gives
// ViewField::kLatitude.
constexpr ViewField kFieldOf[] = {ViewField::kDate, ViewField::kZone, ViewField::kLatitude,
                                  ViewField::kLongitude};
// Bounds the size of the altitude, so -90 and 90 themselves are accepted. The error message spells
// the range out separately and must change with it.
constexpr double kMaxAltitudeDeg = 90;

// Written by hand apart from kOptions, so an option added or renamed there needs its line here
// too.
constexpr const char* kHelpText =
    "Usage: bronquel-tonight [OPTION]...\n"
    "Prints the plan of one night at one place: sunset, the ends of civil,\n"
    "nautical and astronomical twilight and the same before dawn; the Moon's\n"
    "rise, transit and set with its phase and lit fraction; and each planet and\n"
    "each named star of STARS.DAT above the horizon in the dark hours, with its\n"
    "rise, transit (altitude and compass direction) and set, sorted by transit.\n"
    "It always uses the true sky (ERFA and libnova): the classic theory has no\n"
    "Sun. The night is the evening of the date to the next morning (local noon\n"
    "to noon); times are on the zone's clock. The date comes from the clock and\n"
    "the place and zone from BRONQUEL.SET in the working folder, unless given.\n"
    "\n"
    "  -C, --directory=DIR    work in DIR (STARS.DAT, BRONQUEL.SET)\n"
    "      --user             work in the per-user folder, as bronquel --user\n"
    "      --view=VIEW        a view string (see bronquel(1)); its date, zone and\n"
    "                         place are used\n"
    "      --date=YYYY-MM-DD  the evening's date\n"
    "      --zone=CODE        a U.S. zone code such as EST or PDT\n"
    "      --lat=DEG          latitude: 40.7N, 33.5S or -33.5\n"
    "      --lon=DEG          longitude: 74.0W, 151.2E, or degrees west 0 to 360\n"
    "      --min-altitude=DEG list the stars that reach this altitude in the\n"
    "                         dark hours (default 0)\n"
    "      --format=FORMAT    text (default), csv or json\n"
    "      --help             show this help and exit\n"
    "      --version          show the version and exit\n"
    "\n"
    "Exit status: 0 when done, 1 when the plan cannot be written, 2 for a usage\n"
    "error, a folder that cannot be used, a zone not in the table or a year the\n"
    "true sky does not cover (1000 to 3000), 12 without STARS.DAT.\n"
    "See bronquel-tonight(1).\n";

struct Settings {
  bool help = false;
  bool version = false;
  FolderChoice where;
  PlanRequest request;
};

// Applies one option, returning false with `error` set when its value is refused. Repeats of
// --format or --min-altitude overwrite, so the last one wins, while --directory values accumulate
// in order.
bool ApplyOption(const ParsedOption& option, Settings& settings, std::string& error) {
  switch (option.rule) {
    case kHelp:
      settings.help = true;
      return true;
    case kVersion:
      settings.version = true;
      return true;
    case kDirectory:
      settings.where.folders.push_back(option.value);
      return true;
    case kUser:
      settings.where.user = true;
      return true;
    case kView: {
      const auto view = ParseViewString(option.value, error);
      if (!view) return false;
      MergeViewString(settings.request.view, *view);
      return true;
    }
    case kMinAltitude: {
      const auto degrees = ParseDecimalNumber(option.value);
      if (!degrees || std::abs(*degrees) > kMaxAltitudeDeg) {
        error = "--min-altitude wants degrees -90 to 90, not '" + option.value + "'";
        return false;
      }
      settings.request.minAltitudeDeg = *degrees;
      return true;
    }
    case kFormat:
      if (option.value == "text") {
        settings.request.format = PlanFormat::kText;
      } else if (option.value == "csv") {
        settings.request.format = PlanFormat::kCsv;
      } else if (option.value == "json") {
        settings.request.format = PlanFormat::kJson;
      } else {
        error = "--format wants text, csv or json, not '" + option.value + "'";
        return false;
      }
      return true;
    default:
      // Keeps the kFieldOf index within 0..3; a rule without a case of its own is accepted without
      // effect.
      if (option.rule < kDate || option.rule > kLongitude) return true;
      return ApplyViewFieldOption(kOptions[option.rule].longName, kFieldOf[option.rule - kDate],
                                  option.value, settings.request.view, error);
  }
}

// Options take effect in the order parsed, and the first refused one stops the reading, leaving
// the earlier ones already stored in `settings`.
bool ReadCommandLine(int argc, char** argv, Settings& settings, std::string& error) {
  const auto options = ParseOptions(argc, argv, kOptions, error);
  if (!options) return false;
  for (const ParsedOption& option : *options) {
    if (!ApplyOption(option, settings, error)) return false;
  }
  // Checked after the loop because --user and --directory may come in either order.
  return CheckFolderChoice(settings.where, error);
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  // A value here is the exit status of a run that ends before any folder is entered.
  if (const auto end = StartProgram(kProgram, kHelpText, argc, argv, settings, ReadCommandLine))
    return *end;
  // Must precede RunTonight, since STARS.DAT and BRONQUEL.SET are looked up in the working folder.
  if (!EnterChosenFolder(kProgram, settings.where)) return kExitUsage;
  return RunTonight(settings.request);
}
