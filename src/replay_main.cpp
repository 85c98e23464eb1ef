// bronquel-replay: runs Bronquel headless against a scripted session.
#include <cstdio>
#include <string>

#include "backends/replay.h"
#include "cli/command_line.h"
#include "ephemeris/sky_places.h"
#include "shell/startup.h"

namespace {

using namespace bronquel;

constexpr const char* kProgram = "bronquel-replay";

// ApplyOption matches a parsed option's rule against these values, so the enumerators must stand
// in the order of the rows of kOptions: kClock is 4 and "clock" is row 4, counted from 0. A new
// option needs its place in both lists.
enum Option {
  kHelp,
  kVersion,
  kDir,
  kOut,
  kClock,
  kNoMouse,
  kNoGraphics,
  kStrict,
  kAccurate,
  kView
};
// The last field is true on the rows whose option carries a value, which ApplyOption then reads
// from option.value.
constexpr OptionRule kOptions[] = {
    {"help", 0, false}, {"version", 0, false},  {"dir", 0, true},          {"out", 0, true},
    {"clock", 0, true}, {"no-mouse", 0, false}, {"no-graphics", 0, false}, {"strict", 0, false},
    kAccurateOption,    {"view", 0, true},
};

constexpr const char* kHelpText =
    "Usage: bronquel-replay [OPTION]... SCRIPT\n"
    "Runs Bronquel with no window against the session in SCRIPT, one command a\n"
    "line (key, type, move, cell, press, release, click, snap), and writes the\n"
    "snapshots it asks for: NAME.png as the window shows it and NAME.txt.\n"
    "\n"
    "      --dir=DIR         run the program in DIR (default: the current folder)\n"
    "      --out=DIR         write the snapshots in DIR (default: the current folder)\n"
    "      --clock=\"YYYY-MM-DD HH:MM\"\n"
    "                        the clock's reading at start (default: the system clock)\n"
    "      --no-mouse        no mouse driver answers\n"
    "      --no-graphics     the graphics screen cannot be had\n"
    "      --strict          exit 3 when the script is used up before the program ends\n"
    "      --accurate        draw the true sky instead of the classic one\n"
    "      --view=VIEW       start with the chart of VIEW, as bronquel --view does\n"
    "      --help            show this help and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "Exit status: the program's own when it ends; 0 when the script is used up\n"
    "first (3 with --strict); 1 when a snapshot cannot be written; 2 for a\n"
    "usage error, a bad script or a folder that cannot be entered.\n"
    "See bronquel-replay(1).\n";

// ReadCommandLine fills this in; main hands only `replay` on to RunReplay.
struct Settings {
  bool help = false;
  bool version = false;
  ReplayOptions replay;
};

// Stores one option and returns false, with `error` set, when its value cannot be read. An option
// given twice simply overwrites the earlier value.
bool ApplyOption(const ParsedOption& option, Settings& settings, std::string& error) {
  switch (option.rule) {
    case kHelp:
      settings.help = true;
      break;
    case kVersion:
      settings.version = true;
      break;
    case kDir:
      settings.replay.directory = option.value;
      break;
    case kOut:
      settings.replay.outDirectory = option.value;
      break;
    case kClock:
      settings.replay.clock = ParseClockText(option.value);
      if (!settings.replay.clock) {
        error = "--clock wants \"YYYY-MM-DD HH:MM\", not '" + option.value + "'";
        return false;
      }
      break;
    case kNoMouse:
      settings.replay.noMouse = true;
      break;
    case kNoGraphics:
      settings.replay.noGraphics = true;
      break;
    case kStrict:
      settings.replay.strict = true;
      break;
    case kView:
      // ParseViewString is handed `error` to fill in, so no message is put together here as it is
      // for --clock.
      settings.replay.view = ParseViewString(option.value, error);
      if (!settings.replay.view) return false;
      // The view is applied at once as well as stored, so its choices take effect while later
      // options are still being read.
      ApplyViewChoices(*settings.replay.view);
      break;
    case kAccurate:
      // The sky model is a program-wide setting, not a part of Settings.
      ChosenSkyModel = SkyModel::kAccurate;
      break;
    default:
      break;
  }
  return true;
}

// Options are applied in command-line order and the first bad one stops the reading, even when
// --help follows it.
bool ReadCommandLine(int argc, char** argv, Settings& settings, std::string& error) {
  const ParsedCommandLine line = ParseCommandLine(argc, argv, kOptions);
  if (!line.error.empty()) {
    error = line.error;
    return false;
  }
  for (const ParsedOption& option : line.options) {
    if (!ApplyOption(option, settings, error)) return false;
  }
  // Help and version need no script, so this comes before the operand checks.
  if (settings.help || settings.version) return true;
  // The message names the first surplus operand: for "a b c" it is 'b'.
  if (line.operands.size() > 1) {
    error = "unexpected argument '" + line.operands[1] + "'";
    return false;
  }
  if (line.operands.empty()) {
    error = "no SCRIPT given";
    return false;
  }
  settings.replay.script = line.operands.front();
  return true;
}

}  // namespace

// StartProgram gets ReadCommandLine as a callback that fills `settings`. A status from it ends the
// program before any replay; without one, RunReplay runs the script.
int main(int argc, char** argv) {
  Settings settings;
  if (const auto end = StartProgram(kProgram, kHelpText, argc, argv, settings, ReadCommandLine))
    return *end;
  // What keeps the replay from starting is a fault of the command line.
  return RunReplay(settings.replay).value_or(kExitUsage);
}
