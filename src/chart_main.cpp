// bronquel-chart: draws one view of the sky straight to a PNG file, or lists
// what it plots, with no window and no script.
#include <string>

#include "charts/chart.h"
#include "charts/view_options.h"
#include "cli/command_line.h"
#include "cli/working_folder.h"
#include "parameters/view_string.h"

namespace {

using namespace bronquel;

constexpr const char* kProgram = "bronquel-chart";

// The values double as indexes into kOptions, so both lists must keep the same order. kDate to
// kSize must also stay together and in the order of kFieldOf, which is indexed by the distance
// from kDate.
enum Option {
  kHelp,
  kVersion,
  kDirectory,
  kUser,
  kView,
  kDate,
  kTime,
  kZone,
  kLatitude,
  kLongitude,
  kAzimuth,
  kElevation,
  kSize,
  kAccurate,
  kOutput,
  kScale,
  kPalette,
  kList,
  kFormat,
};
// The middle field is the short letter, 0 for none, and the last says whether the option takes a
// value. A new option needs a row here, an enumerator at the same position and a case in
// ApplyOption, whose default accepts other rules without doing anything.
constexpr OptionRule kOptions[] = {
    {"help", 0, false},   {"version", 0, false}, {"directory", 'C', true}, {"user", 0, false},
    {"view", 0, true},    {"date", 0, true},     {"time", 0, true},        {"zone", 0, true},
    {"lat", 0, true},     {"lon", 0, true},      {"az", 0, true},          {"el", 0, true},
    {"size", 0, true},    kAccurateOption,       {"output", 'o', true},    {"scale", 0, true},
    {"palette", 0, true}, {"list", 0, false},    {"format", 0, true},
};

constexpr const char* kHelpText =
    "Usage: bronquel-chart [OPTION]... -o FILE.png\n"
    "  or:  bronquel-chart [OPTION]... --list\n"
    "Draws one view of the sky as Bronquel's sky view draws it, straight to a\n"
    "PNG file, and lists the objects it plots; no window, no script.\n"
    "Fields not given come from BRONQUEL.SET in the working folder and from the\n"
    "clock, as the program's own defaults do.\n"
    "\n"
    "  -C, --directory=DIR  work in DIR (STARS.DAT, BRONQUEL.SET)\n"
    "      --user           work in the per-user folder, as bronquel --user\n"
    "      --view=VIEW      a whole view, e.g.\n"
    "                       2026-12-24T21:00,EST,40.7N,74.0W,az90,el30,w1\n"
    "                       (see bronquel(1)); the options below go over it\n"
    "      --date=YYYY-MM-DD\n"
    "      --time=HH:MM     the local clock time, 00:00 to 24:00\n"
    "      --zone=CODE      a U.S. zone code such as EST or PDT\n"
    "      --lat=DEG        latitude: 40.7N, 33.5S or -33.5\n"
    "      --lon=DEG        longitude: 74.0W, 151.2E, or degrees west 0 to 360\n"
    "      --az=DEG         azimuth of the view's centre, 0 to 360\n"
    "      --el=DEG         elevation of the view's centre, -90 to 90\n"
    "      --size=N         window size 1 (widest) to 10\n"
    "      --accurate       the true sky (ERFA and libnova) instead of the\n"
    "                       classic one, as bronquel --accurate\n"
    "  -o, --output=FILE    write the chart as a PNG file\n"
    "      --scale=N        each pixel as N x N pixels, 1 to 8 (default 1)\n"
    "      --palette=NAME   screen (default), night or print\n"
    "      --list           print every plotted object, one a line: name,\n"
    "                       constellation, magnitude, RA, Dec, altitude,\n"
    "                       azimuth, pixel x and y\n"
    "      --format=FORMAT  of the list: tsv (default), csv or json\n"
    "      --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "\n"
    "Exit status: 0 when done, 1 when the file or the list cannot be written,\n"
    "2 for a usage error (a bad view or value) or a folder that cannot be used,\n"
    "12 without STARS.DAT, or a run-time error's number when BRONQUEL.SET cannot\n"
    "be read. See bronquel-chart(1).\n";

// What the command line decides, filled in option by option. The folder choice is kept apart from
// the chart request because main uses it up before RunChart starts.
struct Settings {
  bool help = false;
  bool version = false;
  FolderChoice where;
  ChartRequest request;
};

// The option rules of the view's fields, in their order.
constexpr ViewField kFieldOf[] = {ViewField::kDate,      ViewField::kTime,      ViewField::kZone,
                                  ViewField::kLatitude,  ViewField::kLongitude, ViewField::kAzimuth,
                                  ViewField::kElevation, ViewField::kSize};

// Returns false with the reason in `error` for a value it refuses. Settings made by earlier
// options stay as they are then, but ReadCommandLine gives up at once.
bool ApplyOption(const ParsedOption& option, Settings& settings, std::string& error) {
  ChartRequest& request = settings.request;
  switch (option.rule) {
    case kHelp:
      settings.help = true;
      return true;
    case kVersion:
      settings.version = true;
      return true;
    case kDirectory:
      // Repeated folders are all kept, in order; whether they make a usable choice is left to
      // CheckFolderChoice, once every option has been applied.
      settings.where.folders.push_back(option.value);
      return true;
    case kUser:
      settings.where.user = true;
      return true;
    case kView: {
      // The text is parsed whole before anything is merged, so a bad view leaves request.view as
      // it was.
      const auto view = ParseViewString(option.value, error);
      if (!view) return false;
      MergeViewString(request.view, *view);
      return true;
    }
    case kAccurate:
      request.view.accurate = true;
      return true;
    case kOutput:
      // An empty name has to be refused here, since an empty `output` later means that no PNG was
      // asked for: together with --list it would be dropped without a word.
      if (option.value.empty()) {
        error = "-o wants a file name";
        return false;
      }
      request.output = option.value;
      return true;
    case kScale:
      // One digit: the scales run 1 to 8.
      if (option.value.size() == 1 && option.value[0] >= '0' + kMinChartScale &&
          option.value[0] <= '0' + kMaxChartScale) {
        // Length and range are checked by now, so '4' - '0' gives 4; "04", "9" and an empty value
        // go on to the error below.
        request.scale = option.value[0] - '0';
        return true;
      }
      error = "--scale wants a whole number 1 to 8, not '" + option.value + "'";
      return false;
    case kPalette:
      if (const auto palette = PaletteNamed(option.value)) {
        request.view.palette = *palette;
        return true;
      }
      error = "--palette wants screen, night or print, not '" + option.value + "'";
      return false;
    case kList:
      request.list = true;
      return true;
    case kFormat:
      if (option.value == "tsv") {
        request.format = ListFormat::kTsv;
      } else if (option.value == "csv") {
        request.format = ListFormat::kCsv;
      } else if (option.value == "json") {
        request.format = ListFormat::kJson;
      } else {
        error = "--format wants tsv, csv or json, not '" + option.value + "'";
        return false;
      }
      return true;
    default:
      // The eight view fields share this path: --lat is rule 8 and kDate is 5, so index 3 of
      // kFieldOf gives kLatitude. The range test keeps that index inside the array.
      if (option.rule < kDate || option.rule > kSize) return true;
      return ApplyViewFieldOption(kOptions[option.rule].longName, kFieldOf[option.rule - kDate],
                                  option.value, request.view, error);
  }
}

bool ReadCommandLine(int argc, char** argv, Settings& settings, std::string& error) {
  const auto options = ParseOptions(argc, argv, kOptions, error);
  if (!options) return false;
  for (const ParsedOption& option : *options) {
    if (!ApplyOption(option, settings, error)) return false;
  }
  // Help and version need no chart, so they skip the folder and output checks. A bad option
  // elsewhere on the line has already failed in the loop above, even beside --help.
  if (settings.help || settings.version) return true;
  if (!CheckFolderChoice(settings.where, error)) return false;
  // Either one is enough, and both may be given: RunChart then writes the PNG first and prints the
  // list after it.
  if (settings.request.output.empty() && !settings.request.list) {
    error = "nothing to do: give -o FILE.png or --list";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  // The test is whether there is a status, not what it is, so a status of 0 also ends the program
  // here.
  if (const auto end = StartProgram(kProgram, kHelpText, argc, argv, settings, ReadCommandLine))
    return *end;
  // Must come before RunChart, because LoadStarFile opens STARS.DAT by its bare name in the
  // working folder.
  if (!EnterChosenFolder(kProgram, settings.where)) return kExitUsage;
  return RunChart(settings.request);
}
