#include "backends/replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "backends/snapshot.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"
#include "parameters/calendar.h"
#include "shell/startup.h"

namespace bronquel {

namespace {

struct NamedKey {
  const char* name;
  std::uint8_t scanCode;
  bool keypad;
};
constexpr NamedKey kNamedKeys[] = {
    {"Esc", scan::kEscape, false},
    {"Enter", scan::kEnter, false},
    {"Backspace", scan::kBackspace, false},
    {"Tab", scan::kTab, false},
    {"Space", scan::kSpace, false},
    {"Up", scan::kUp, false},
    {"Down", scan::kDown, false},
    {"Left", scan::kLeft, false},
    {"Right", scan::kRight, false},
    {"Home", scan::kHome, false},
    {"End", scan::kEnd, false},
    {"PgUp", scan::kPageUp, false},
    {"PgDn", scan::kPageDown, false},
    {"Ins", scan::kInsert, false},
    {"Del", scan::kDelete, false},
    {"KP8", scan::kUp, true},
    {"KP2", scan::kDown, true},
};

// The scripted keyboard has NumLock on, as a PC's usually is.
constexpr ShiftState kScriptShifts{.shift = false, .capsLock = false, .numLock = true};

std::optional<KeyPress> CharacterKey(char c) {
  const auto key = FindKeyForCharacter(c);
  if (!key) return std::nullopt;
  ShiftState shifts = kScriptShifts;
  shifts.shift = key->shift;
  return TranslateKey(key->scanCode, shifts);
}

std::optional<KeyPress> NamedKeyPress(const std::string& name) {
  if (name.size() == 1) return CharacterKey(name[0]);
  for (const NamedKey& key : kNamedKeys) {
    if (name == key.name) return TranslateKey(key.scanCode, kScriptShifts, key.keypad);
  }
  if (name.size() >= 2 && name[0] == 'F') {
    const int number = std::atoi(name.c_str() + 1);
    if (number >= 1 && number <= 10 && name.substr(1) == std::to_string(number)) {
      return TranslateKey(static_cast<std::uint8_t>(scan::kF1 + number - 1), kScriptShifts);
    }
  }
  return std::nullopt;
}

std::optional<std::uint16_t> ButtonNamed(const std::string& name) {
  if (name == "left") return kLeftButton;
  if (name == "right") return kRightButton;
  if (name == "middle") return kMiddleButton;
  return std::nullopt;
}

bool ReadTwoNumbers(std::istringstream& in, int& a, int& b) {
  std::string rest;
  return static_cast<bool>(in >> a >> b) && !(in >> rest);
}

// A snap name is a file name of the out folder: no folder part, and no
// control character (a NUL would cut the name short).
bool ValidSnapName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || byte < 0x20 || byte == 0x7F;
  });
}

// A run of `minDigits` to `maxDigits` decimal digits at `at`, which moves
// past it; nothing when the run is shorter or longer.
std::optional<int> TakeNumber(std::string_view text, std::size_t& at, std::size_t minDigits,
                              std::size_t maxDigits) {
  std::size_t end = at;
  int value = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
    if (end - at == maxDigits) return std::nullopt;
    value = value * 10 + (text[end] - '0');
    ++end;
  }
  if (end - at < minDigits) return std::nullopt;
  at = end;
  return value;
}

bool TakeCharacter(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// Driver units of a 1-based text cell, computed wide and kept within int,
// so that a cell far off the screen stops at the driver's limits as a move
// there does.
int CellToDriverUnits(int cell) {
  const long long units = (static_cast<long long>(cell) - 1) * kDriverUnitsPerCell;
  return static_cast<int>(std::clamp<long long>(units, INT_MIN, INT_MAX));
}

// A script is read whole, but one that would fill memory is refused.
constexpr std::size_t kMaxScriptBytes = 64 << 20;

// Reads the script at `path` into `text`; false with the reason in `error`.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    error = std::strerror(EISDIR);
    return false;
  }
  char chunk[4096];
  for (;;) {
    const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
    if (count == 0) break;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 || text.size() + static_cast<std::size_t>(count) > kMaxScriptBytes) {
      error = count < 0 ? std::strerror(errno) : "longer than 64 MB";
      ::close(descriptor);
      return false;
    }
    text.append(chunk, static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  return true;
}

// Makes `out` a folder to write snapshots in, creating it with its parents;
// returns its absolute path, or nothing with the reason in `error`.
std::optional<std::string> PrepareOutDirectory(const std::string& out, std::string& error) {
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(out, ec);
  if (!ec) std::filesystem::create_directories(path, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  if (!std::filesystem::is_directory(path, ec)) {
    error = "not a folder";
    return std::nullopt;
  }
  if (::access(path.c_str(), W_OK | X_OK) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return path.string();
}

}  // namespace

std::optional<std::vector<ReplayEvent>> ParseReplayScript(const std::string& text,
                                                          std::string& error) {
  std::vector<ReplayEvent> events;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    std::istringstream in(line);
    std::string command;
    in >> command;
    ReplayEvent event;
    event.line = number;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number);
      error += ": " + why;
      error += ": " + line;
      return std::nullopt;
    };
    if (command == "key") {
      std::string name, rest;
      in >> name;
      const auto press = NamedKeyPress(name);
      if (!press || (in >> rest)) return fail("unknown key");
      event.kind = ReplayEvent::Kind::kKey;
      event.key = *press;
      events.push_back(event);
    } else if (command == "type") {
      if (line.size() <= 5 || line.compare(0, 5, "type ") != 0) return fail("nothing to type");
      for (const char c : line.substr(5)) {
        const auto press = CharacterKey(c);
        if (!press) return fail("no key types this character");
        event.kind = ReplayEvent::Kind::kKey;
        event.key = *press;
        events.push_back(event);
      }
    } else if (command == "move" || command == "cell") {
      if (!ReadTwoNumbers(in, event.x, event.y)) return fail("expected two numbers");
      event.kind = command == "move" ? ReplayEvent::Kind::kMove : ReplayEvent::Kind::kCell;
      events.push_back(event);
    } else if (command == "press" || command == "release" || command == "click") {
      std::string name, rest;
      in >> name;
      const auto button = ButtonNamed(name);
      if (!button || (in >> rest)) return fail("expected left, right or middle");
      event.button = *button;
      event.kind = command == "release" ? ReplayEvent::Kind::kRelease : ReplayEvent::Kind::kPress;
      events.push_back(event);
      // A click is a press taken at one read and its release at the next.
      if (command == "click") {
        event.kind = ReplayEvent::Kind::kRelease;
        events.push_back(event);
      }
    } else if (command == "snap") {
      std::string rest;
      in >> event.name;
      if (!ValidSnapName(event.name) || (in >> rest)) return fail("expected one snapshot name");
      event.kind = ReplayEvent::Kind::kSnap;
      events.push_back(event);
    } else {
      return fail("unknown command");
    }
  }
  return events;
}

std::optional<ClockReading> ParseClockText(const std::string& text) {
  constexpr int kFirstYear = 1000, kLastYear = 9999;
  std::size_t at = 0;
  const auto year = TakeNumber(text, at, 4, 4);
  const bool dash1 = TakeCharacter(text, at, '-');
  const auto month = TakeNumber(text, at, 1, 2);
  const bool dash2 = TakeCharacter(text, at, '-');
  const auto day = TakeNumber(text, at, 1, 2);
  bool blank = false;
  while (TakeCharacter(text, at, ' ')) blank = true;
  const auto hour = TakeNumber(text, at, 1, 2);
  const bool colon = TakeCharacter(text, at, ':');
  const auto minute = TakeNumber(text, at, 1, 2);
  if (!year || !dash1 || !month || !dash2 || !day || !blank || !hour || !colon || !minute ||
      at != text.size()) {
    return std::nullopt;
  }
  if (*year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12 || *day < 1 ||
      *day > DaysInMonthGregorianRule(*year, *month) || *hour > 23 || *minute > 59) {
    return std::nullopt;
  }
  return ClockReading{
      .year = *year, .month = *month, .day = *day, .hour = *hour, .minute = *minute};
}

ReplayBackend::ReplayBackend(std::vector<ReplayEvent> events, std::string outDirectory)
    : events_(std::move(events)), outDirectory_(std::move(outDirectory)) {}

void ReplayBackend::Snap(const std::string& name) {
  if (!WriteSnapshot(outDirectory_, name)) {
    std::fprintf(stderr, "bronquel-replay: cannot write snapshot %s in %s\n", name.c_str(),
                 outDirectory_.c_str());
    failed_ = true;
  }
}

void ReplayBackend::Apply(const ReplayEvent& event) {
  switch (event.kind) {
    case ReplayEvent::Kind::kKey:
      PushKey(event.key);
      break;
    case ReplayEvent::Kind::kMove:
      MouseHostMoveTo(event.x, event.y);
      break;
    case ReplayEvent::Kind::kCell:
      MouseHostMoveTo(CellToDriverUnits(event.x), CellToDriverUnits(event.y));
      break;
    case ReplayEvent::Kind::kPress:
      MouseHostButton(event.button, true);
      break;
    case ReplayEvent::Kind::kRelease:
      MouseHostButton(event.button, false);
      break;
    case ReplayEvent::Kind::kSnap:
      Snap(event.name);
      break;
  }
}

bool ReplayBackend::Idle(PumpReason reason) const {
  switch (reason) {
    case PumpReason::kWaitKey:
      return true;
    case PumpReason::kReadKey:
      return false;
    case PumpReason::kPollKey:
    case PumpReason::kPollMouse:
      break;
  }
  return KeyBufferEmpty() && !tookAtLastRead_ && !tookAtReadBefore_;
}

void ReplayBackend::Pump(PumpReason reason) {
  const bool idle = Idle(reason);
  tookAtReadBefore_ = tookAtLastRead_;
  tookAtLastRead_ = false;
  if (!idle) return;
  // Snaps show the screen as it stands once every earlier line has had its
  // whole effect; then one line is taken.
  while (next_ < events_.size() && events_[next_].kind == ReplayEvent::Kind::kSnap) {
    Apply(events_[next_++]);
  }
  if (next_ == events_.size()) {
    usedUp_ = true;
    Snap("final");
    throw ScriptEnded{};
  }
  Apply(events_[next_++]);
  tookAtLastRead_ = true;
}

void ReplayBackend::FinishSnaps() {
  for (; next_ < events_.size(); ++next_) {
    if (events_[next_].kind == ReplayEvent::Kind::kSnap) Apply(events_[next_]);
  }
  Snap("final");
}

int RunReplay(const ReplayOptions& options) {
  std::string text, error;
  if (!ReadScriptFile(options.script, text, error)) {
    std::fprintf(stderr, "bronquel-replay: cannot read the script %s: %s\n", options.script.c_str(),
                 error.c_str());
    return 2;
  }
  auto events = ParseReplayScript(text, error);
  if (!events) {
    std::fprintf(stderr, "bronquel-replay: %s: %s\n", options.script.c_str(), error.c_str());
    return 2;
  }
  if (options.outDirectory.empty()) {
    std::fprintf(stderr, "bronquel-replay: --out needs a folder name\n");
    return 2;
  }
  // Resolved before the working folder changes, as the user meant it.
  const auto outDirectory = PrepareOutDirectory(options.outDirectory, error);
  if (!outDirectory) {
    std::fprintf(stderr, "bronquel-replay: --out %s: %s\n", options.outDirectory.c_str(),
                 error.c_str());
    return 2;
  }
  if (chdir(options.directory.c_str()) != 0) {
    std::fprintf(stderr, "bronquel-replay: cannot enter %s\n", options.directory.c_str());
    return 2;
  }
  SetClockReading(options.clock);
  MouseDriver.installed = !options.noMouse;
  Video.graphicsAvailable = !options.noGraphics;

  ReplayBackend backend(std::move(*events), *outDirectory);
  SetBackend(&backend);
  int status = 0;
  try {
    RunBronquel();
  } catch (const ReplayBackend::ScriptEnded&) {
    status = options.strict ? kExitScriptUsedUp : 0;
  } catch (const ProgramExit& exit) {
    backend.FinishSnaps();
    status = exit.status;
  }
  SetBackend(nullptr);
  return backend.Failed() && status == 0 ? 1 : status;
}

}  // namespace bronquel
