/*
 * Parses long and short options against a table of OptionRule and prints the programs' common
 * messages. ParseCommandLine walks the arguments once and hands each option to ParseLong or
 * ParseShort, which share its Cursor so that either can take the next argument as a value. Parsed
 * options keep the order they were given in and name their rule by its index in the table. Parsing
 * stops at the first error, so `error` must be tested before the options are used.
 */
#include "cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace bronquel {

namespace {

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

// The one reading position for all the parsers: an argument taken as a value is not read again as
// an option. Take does no check, so HasMore must hold before it.
struct Cursor {
  int argc;
  const char* const* argv;
  int next;  // the index of the next argument to read
  bool HasMore() const { return next < argc; }
  std::string Take() { return argv[next++]; }
};

// Finds a long option by its full name or a unique abbreviation; returns
// rules.size() when none matches and sets `error` when it is ambiguous.
std::size_t FindLong(std::string_view name, std::span<const OptionRule> rules, std::string& error) {
  std::size_t found = rules.size();
  int prefixMatches = 0;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const std::string_view candidate = rules[i].longName;
    if (candidate.empty()) continue;
    // A full match wins at once, even when it also begins a longer name: with "zone" and "zones"
    // in the table, --zone is not ambiguous but --zon is.
    if (candidate == name) return i;
    if (candidate.starts_with(name)) {
      found = i;
      ++prefixMatches;
    }
  }
  if (prefixMatches > 1) {
    error = "option " + Quoted("--" + std::string(name)) + " is ambiguous";
    return rules.size();
  }
  return found;
}

// One "--name" or "--name=value" argument.
bool ParseLong(const std::string& arg, Cursor& cursor, std::span<const OptionRule> rules,
               ParsedCommandLine& result) {
  // The split is at the first equals sign, so --name=a=b gives the value a=b.
  const std::size_t equals = arg.find('=');
  const std::string name =
      arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
  const std::size_t index = FindLong(name, rules, result.error);
  // An ambiguous name also yields rules.size(), so this test must come before the one for an
  // unknown option, whose message would replace the first.
  if (!result.error.empty()) return false;
  if (index == rules.size()) {
    result.error = "unrecognized option " + Quoted(arg);
    return false;
  }
  const std::string full = "--" + std::string(rules[index].longName);
  ParsedOption option{index, {}};
  if (equals != std::string::npos) {
    if (!rules[index].takesValue) {
      result.error = "option " + Quoted(full) + " doesn't allow an argument";
      return false;
    }
    option.value = arg.substr(equals + 1);
  } else if (rules[index].takesValue) {
    if (!cursor.HasMore()) {
      result.error = "option " + Quoted(full) + " requires an argument";
      return false;
    }
    // The next argument is taken whatever it looks like, so a negative number such as -33.5 can
    // follow as a value.
    option.value = cursor.Take();
  }
  result.options.push_back(std::move(option));
  return true;
}

// One "-abc" cluster of short options; a value runs to the end of the
// argument or is the next argument.
bool ParseShort(const std::string& arg, Cursor& cursor, std::span<const OptionRule> rules,
                ParsedCommandLine& result) {
  for (std::size_t at = 1; at < arg.size(); ++at) {
    std::size_t index = rules.size();
    for (std::size_t i = 0; i < rules.size(); ++i) {
      // A short name of 0 marks a rule that has just a long form.
      if (rules[i].shortName != 0 && rules[i].shortName == arg[at]) index = i;
    }
    if (index == rules.size()) {
      result.error = "unrecognized option " + Quoted(std::string("-") + arg[at]);
      return false;
    }
    ParsedOption option{index, {}};
    if (rules[index].takesValue) {
      // For an option -o with a value, -ofile gives "file", and a bare -o takes the next argument.
      // Either way the cluster ends here.
      if (at + 1 < arg.size()) {
        option.value = arg.substr(at + 1);
      } else if (cursor.HasMore()) {
        option.value = cursor.Take();
      } else {
        result.error = "option " + Quoted(std::string("-") + arg[at]) + " requires an argument";
        return false;
      }
      result.options.push_back(std::move(option));
      return true;
    }
    result.options.push_back(std::move(option));
  }
  return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv,
                                   std::span<const OptionRule> rules) {
  ParsedCommandLine result;
  // Starts at 1 because argv[0] is the program's name.
  Cursor cursor{argc, argv, 1};
  bool optionsEnded = false;
  while (cursor.HasMore()) {
    const std::string arg = cursor.Take();
    // A lone dash and an empty argument count as operands, as does everything after "--". The test
    // for an empty argument must precede the look at arg[0].
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      result.operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg.starts_with("--")) {
      if (!ParseLong(arg, cursor, rules, result)) return result;
    } else if (!ParseShort(arg, cursor, rules, result)) {
      return result;
    }
  }
  return result;
}

std::optional<std::vector<ParsedOption>> ParseOptions(int argc, const char* const* argv,
                                                      std::span<const OptionRule> rules,
                                                      std::string& error) {
  // For programs that take no operands: a parsing error is reported ahead of a stray argument.
  ParsedCommandLine line = ParseCommandLine(argc, argv, rules);
  if (!line.error.empty()) {
    error = line.error;
    return std::nullopt;
  }
  if (!line.operands.empty()) {
    error = "unexpected argument '" + line.operands.front() + "'";
    return std::nullopt;
  }
  return std::move(line.options);
}

std::string UsageErrorLine(std::string_view program, std::string_view error) {
  const std::string name(program);
  return name + ": " + std::string(error) + " (try '" + name + " --help')\n";
}

std::string VersionText(std::string_view program) {
  return std::string(program) +
         " " BRONQUEL_VERSION
         "\n"
         "Copyright (C) 2026 The Bronquel developers.\n"
         "MIT License: you may use, change and pass it on; it comes with no warranty.\n";
}

int PrintToStandardOutput(std::string_view program, std::string_view text) {
  // Cleared so that an old error is not reported as this one; if the library sets none, EIO stands
  // in below.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // The flush runs even after a short write. Buffered text may fail only here, for example on a
  // full disk, so fwrite's count alone does not prove success.
  if (std::fflush(stdout) == 0 && written) return 0;
  const std::string name(program);
  std::fprintf(stderr, "%s: write error: %s\n", name.c_str(),
               std::strerror(errno != 0 ? errno : EIO));
  return 1;
}

}  // namespace bronquel
