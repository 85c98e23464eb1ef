// bronquel-replay: runs Bronquel headless against a scripted session.
#include <cstdio>
#include <cstring>
#include <string>

#include "backends/replay.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: bronquel-replay [--dir DIR] [--clock \"YYYY-MM-DD HH:MM\"] [--no-mouse]\n"
               "                       [--no-graphics] [--strict] [--out DIR] SCRIPT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bronquel::ReplayOptions options;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--dir" && hasValue) {
      options.directory = argv[++i];
    } else if (arg == "--out" && hasValue) {
      options.outDirectory = argv[++i];
    } else if (arg == "--clock" && hasValue) {
      options.clock = bronquel::ParseClockText(argv[++i]);
      if (!options.clock) {
        std::fprintf(stderr, "bronquel-replay: --clock wants \"YYYY-MM-DD HH:MM\"\n");
        return 2;
      }
    } else if (arg == "--no-mouse") {
      options.noMouse = true;
    } else if (arg == "--no-graphics") {
      options.noGraphics = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (!haveScript && (arg.empty() || arg[0] != '-')) {
      options.script = arg;
      haveScript = true;
    } else {
      return Usage();
    }
  }
  if (!haveScript) return Usage();
  return bronquel::RunReplay(options);
}
