// Command lines the GNU way, for both programs: long options as --name VALUE
// or --name=VALUE (a unique abbreviation will do), short options as -C DIR or
// -CDIR, "--" ending the options, and operands in any position.
#pragma once

#include <csignal>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bronquel {

struct OptionRule {
  std::string_view longName;  // without the leading "--"; empty for none
  char shortName;             // 0 for none
  bool takesValue;
};

struct ParsedOption {
  std::size_t rule;  // index into the table of OptionRule
  std::string value;
};

struct ParsedCommandLine {
  std::vector<ParsedOption> options;  // in command-line order
  std::vector<std::string> operands;
  std::string error;  // the first fault, e.g. "unrecognized option '--colour'"; empty if none
};

// --accurate, the same for every program that draws a chart: the true sky
// instead of the classic one.
constexpr OptionRule kAccurateOption = {"accurate", 0, false};

// Parses argv[1..argc-1] against `rules`; stops at the first fault.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv,
                                   std::span<const OptionRule> rules);

// The same for a program that takes no operands: its options in
// command-line order, or nothing with `error` set (the line's first fault,
// or "unexpected argument 'X'").
std::optional<std::vector<ParsedOption>> ParseOptions(int argc, const char* const* argv,
                                                      std::span<const OptionRule> rules,
                                                      std::string& error);

// The one line a usage error prints on standard error, with its line end:
// "PROGRAM: ERROR (try 'PROGRAM --help')".
std::string UsageErrorLine(std::string_view program, std::string_view error);

// What --version prints: "PROGRAM VERSION", the copyright and the licence.
std::string VersionText(std::string_view program);

// Prints `text` on standard output, as --help and --version do; returns the
// exit status: 0, or 1 with a line on standard error when it cannot be
// written (a full disk, a closed pipe).
int PrintToStandardOutput(std::string_view program, std::string_view text);

// The exit status of every usage error, for both programs.
constexpr int kExitUsage = 2;

// The start every program shares. A file-size limit is made to fail the
// write (EFBIG), which the program reports, instead of killing it with a
// temporary file left. Then `read` fills `settings` from the command line;
// a usage error gets its one line, and --help and --version are answered.
// Returns the exit status when the program ends there, nothing when it
// goes on.
template <typename Settings>
std::optional<int> StartProgram(std::string_view program, std::string_view helpText, int argc,
                                char** argv, Settings& settings,
                                bool (*read)(int, char**, Settings&, std::string&)) {
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  if (!read(argc, argv, settings, error)) {
    std::fputs(UsageErrorLine(program, error).c_str(), stderr);
    return kExitUsage;
  }
  if (settings.help) return PrintToStandardOutput(program, helpText);
  if (settings.version) return PrintToStandardOutput(program, VersionText(program));
  return std::nullopt;
}

}  // namespace bronquel
