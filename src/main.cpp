// Bronquel: the star finder, in an SDL window.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "backends/sdl_window.h"
#include "backends/window_fit.h"
#include "cli/command_line.h"
#include "cli/working_folder.h"
#include "ephemeris/sky_places.h"
#include "machine/host.h"
#include "parameters/view_string.h"
#include "shell/startup.h"

namespace {

using namespace bronquel;

constexpr const char* kProgram = "bronquel";

// The enumerators stand in the order of the rows of kOptions (kAspect and the "aspect" row are
// both number 4), and ReadCommandLine switches on option.rule with them. A new option goes into
// both lists at the same place.
enum Option { kHelp, kVersion, kDirectory, kUser, kAspect, kAccurate, kView };
constexpr OptionRule kOptions[] = {
    {"help", 0, false},  {"version", 0, false}, {"directory", 'C', true}, {"user", 0, false},
    {"aspect", 0, true}, kAccurateOption,       {"view", 0, true},
};
// Set from two places: by --accurate and by a view that asks for the accurate sky.
constexpr const char* kAccurateTitle = "Bronquel (accurate sky)";

// Written out apart from kOptions and the exit codes, so a new option or status has to be added
// here as well.
constexpr const char* kHelpText =
    "Usage: bronquel [-C DIR | --user] [--aspect=SHAPE] [--accurate] [--view=VIEW]\n"
    "Bronquel, a star finder: draws the sky of a time and place in a window.\n"
    "It works in the current folder: it reads STARS.DAT and mirvalen.hlp there\n"
    "and saves its settings in BRONQUEL.SET there.\n"
    "\n"
    "  -C, --directory=DIR  work in DIR instead\n"
    "      --user           work in the per-user folder $XDG_DATA_HOME/bronquel\n"
    "                       (~/.local/share/bronquel), which on first use gets\n"
    "                       a copy of the installed STARS.DAT, help file and\n"
    "                       document; files already there are never replaced\n"
    "      --aspect=SHAPE   1:1 for square pixels (the default), 4:3 for the\n"
    "                       shape of an EGA monitor\n"
    "      --accurate       draw the true sky (ERFA and libnova: within 1' of the\n"
    "                       real sky from 1900 to 2100, for the years 1000 to\n"
    "                       3000) instead of the classic one\n"
    "      --view=VIEW      start with the chart of VIEW, e.g.\n"
    "                       2026-12-24T21:00,EST,40.7N,74.0W,az90,el30,w1\n"
    "                       (fields left out come from BRONQUEL.SET and the\n"
    "                       clock; nothing is saved); see bronquel(1)\n"
    "      --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "\n"
    "In the window F9 cycles the palette (screen, night, print), F11 toggles\n"
    "full screen and F12 saves the picture as bronquel-YYYYMMDD-HHMMSS.png in\n"
    "the working folder.\n"
    "\n"
    "Exit status: 0 at an orderly end, 1 when the display is lost, 2 for a\n"
    "usage error or a folder that cannot be used,\n"
    "10 when no window can be opened, 11 with no mouse, 12 without STARS.DAT,\n"
    "or the number of a run-time error (2, 3, 5, 100, 101, 103).\n"
    "See bronquel(1) for more.\n";

// What the command line chose for this run. The sky model is not kept here: --accurate sets the
// global ChosenSkyModel at once.
struct Settings {
  bool help = false;
  bool version = false;
  FolderChoice where;
  WindowOptions window;
  std::optional<ViewString> view;
};

// Works through the options in the order given and stops at the first bad one, returning false
// with the reason in error. Choices made before that stay set, so settings are complete only after
// true.
bool ReadCommandLine(int argc, char** argv, Settings& settings, std::string& error) {
  const auto options = ParseOptions(argc, argv, kOptions, error);
  if (!options) return false;
  for (const ParsedOption& option : *options) {
    switch (option.rule) {
      case kHelp:
        settings.help = true;
        break;
      case kVersion:
        settings.version = true;
        break;
      case kDirectory:
        // Each folder is kept, not just the last, so that CheckFolderChoice sees them all.
        settings.where.folders.push_back(option.value);
        break;
      case kUser:
        settings.where.user = true;
        break;
      case kAccurate:
        ChosenSkyModel = SkyModel::kAccurate;
        settings.window.title = kAccurateTitle;
        break;
      case kAspect:
        // An unknown shape is an error; the default is not quietly used instead.
        if (const auto aspect = ParsePixelAspect(option.value)) {
          settings.window.aspect = *aspect;
        } else {
          error = "--aspect wants 1:1 or 4:3, not '" + option.value + "'";
          return false;
        }
        break;
      case kView:
        settings.view = ParseViewString(option.value, error);
        if (!settings.view) return false;
        // Comes after the test above because the view may be dereferenced only once it has parsed.
        ApplyViewChoices(*settings.view);
        // Only ever turns the accurate title on, so a view that does not ask for it leaves the
        // title of an earlier --accurate in place.
        if (settings.view->accurate) settings.window.title = kAccurateTitle;
        break;
      default:
        break;
    }
  }
  // Waits until the loop is done because --user and --directory may come in either order and are
  // judged together.
  return CheckFolderChoice(settings.where, error);
}

// The window is a local object, so it lasts for the whole run and is gone when this returns,
// before main writes its hint to the terminal.
int RunInWindow(const WindowOptions& options, const std::optional<ViewString>& view) {
  std::string error;
  SdlWindowBackend window;
  if (!window.Open(error, options)) {
    // No window means no screen to show the message on and no key to wait for.
    std::fprintf(stderr, "Graphics error:\n%s\nProgram aborted...\n", error.c_str());
    return kExitGraphicsError;
  }
  // RunBronquel is handed over without arguments, so the view goes by way of this global, which
  // must be set before the run starts. It is empty when no --view was given.
  StartView = view;
  return RunWithBackend(window, RunBronquel);
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  // A value here is the exit status of a run that ends already; without one the program goes on
  // with the settings.
  if (const auto end = StartProgram(kProgram, kHelpText, argc, argv, settings, ReadCommandLine))
    return *end;
  // The folder is entered before the window opens, so a folder that cannot be used ends the
  // program without a window. It also has to come before the data files are looked for, as they
  // are read from the current folder.
  if (!EnterChosenFolder(kProgram, settings.where)) return kExitUsage;
  const int status = RunInWindow(settings.window, settings.view);
  // The screen said that STARS.DAT is missing; the terminal says where from.
  if (status == kExitNoStarFile) {
    // With an error code current_path does not throw: if the folder cannot be told, the path is
    // empty and the hint is still printed.
    std::error_code ec;
    const std::string hint =
        StarFileHint(std::filesystem::current_path(ec), settings.where.user, InstalledDataFolder());
    std::fprintf(stderr, "%s: %s\n", kProgram, hint.c_str());
  }
  return status;
}
