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

// A snap name is a file name of the out folder: no folder part, and no
// control character (a NUL would cut the name short).
bool ValidSnapName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || byte < 0x20 || byte == 0x7F;
  });
}

// The words of a script line, read as a stream reads them: blanks are
// the C locale's white space.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}

  // The next word, or an empty one at the line's end.
  std::string_view Next() {
    SkipBlanks();
    std::size_t end = 0;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    const std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return word;
  }

  // The next number: an optional sign and decimal digits, within int, which
  // may end where anything but a digit starts.
  std::optional<int> Number() {
    SkipBlanks();
    std::size_t at = 0;
    const bool negative = !rest_.empty() && rest_[0] == '-';
    if (!rest_.empty() && (rest_[0] == '-' || rest_[0] == '+')) ++at;
    const std::size_t digitsAt = at;
    long long value = 0;
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    while (at < rest_.size() && rest_[at] >= '0' && rest_[at] <= '9') {
      value = std::min(value * 10 + (rest_[at] - '0'), kLimit + 1);
      ++at;
    }
    if (at == digitsAt) return std::nullopt;
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    rest_.remove_prefix(at);
    return static_cast<int>(value);
  }

  bool AtEnd() {
    SkipBlanks();
    return rest_.empty();
  }

 private:
  static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }
  void SkipBlanks() {
    while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
  }

  std::string_view rest_;
};

// One script line, checked: its event, or for `type` the characters it
// types (the event then is their first key) and for `click` its press.
struct ScriptLine {
  bool blank = false;  // empty or a comment
  ReplayEvent event;
  std::string_view typed;
  bool click = false;
};

// The line's first word is its command; the rest must fit the command.
bool ParseLine(std::string_view line, int number, ScriptLine& parsed, std::string& error) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  parsed = ScriptLine{};
  if (line.find_first_not_of(" \t") == std::string_view::npos || line[0] == '#') {
    parsed.blank = true;
    return true;
  }
  Words words(line);
  const std::string_view command = words.Next();
  ReplayEvent& event = parsed.event;
  event.line = number;
  const auto fail = [&](const char* why) {
    error = "line " + std::to_string(number) + ": " + why + ": ";
    error += line;
    return false;
  };
  if (command == "key") {
    const auto press = NamedKeyPress(std::string(words.Next()));
    if (!press || !words.AtEnd()) return fail("unknown key");
    event.kind = ReplayEvent::Kind::kKey;
    event.key = *press;
  } else if (command == "type") {
    constexpr std::string_view kType = "type ";
    if (line.size() <= kType.size() || line.substr(0, kType.size()) != kType) {
      return fail("nothing to type");
    }
    parsed.typed = line.substr(kType.size());
    for (const char c : parsed.typed) {
      if (!FindKeyForCharacter(c)) return fail("no key types this character");
    }
    event.kind = ReplayEvent::Kind::kKey;
    event.key = *CharacterKey(parsed.typed.front());
  } else if (command == "move" || command == "cell") {
    const auto x = words.Number();
    const auto y = x ? words.Number() : std::nullopt;
    if (!y || !words.AtEnd()) return fail("expected two numbers");
    event.kind = command == "move" ? ReplayEvent::Kind::kMove : ReplayEvent::Kind::kCell;
    event.x = *x;
    event.y = *y;
  } else if (command == "press" || command == "release" || command == "click") {
    const auto button = ButtonNamed(std::string(words.Next()));
    if (!button || !words.AtEnd()) return fail("expected left, right or middle");
    event.button = *button;
    event.kind = command == "release" ? ReplayEvent::Kind::kRelease : ReplayEvent::Kind::kPress;
    parsed.click = command == "click";
  } else if (command == "snap") {
    event.name = words.Next();
    if (!ValidSnapName(event.name) || !words.AtEnd()) return fail("expected one snapshot name");
    event.kind = ReplayEvent::Kind::kSnap;
  } else {
    return fail("unknown command");
  }
  return true;
}

// The line of `text` that starts at `at`, without its line end; moves `at`
// past it.
std::string_view TakeLine(std::string_view text, std::size_t& at) {
  const std::size_t end = std::min(text.find('\n', at), text.size());
  const std::string_view line = text.substr(at, end - at);
  at = end < text.size() ? end + 1 : end;
  return line;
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

// A script is read whole, but one that would fill memory is refused; it is
// kept as text and its lines are parsed as they are taken.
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
  // A file's own size, when it fits, saves the copies of a growing string.
  if (S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::uintmax_t>(info.st_size) <= kMaxScriptBytes) {
    text.reserve(static_cast<std::size_t>(info.st_size));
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

std::optional<ReplayScript> ReplayScript::Parse(std::string text, std::string& error) {
  ScriptLine parsed;
  std::size_t at = 0;
  for (int number = 1; at < text.size(); ++number) {
    if (!ParseLine(TakeLine(text, at), number, parsed, error)) return std::nullopt;
  }
  return ReplayScript(std::move(text));
}

const ReplayEvent* ReplayScript::Peek() {
  if (next_) return &*next_;
  if (typingAt_ < typingEnd_) {
    next_.emplace();
    next_->key = *CharacterKey(text_[typingAt_++]);
    next_->line = lineNumber_;
    return &*next_;
  }
  if (release_) {
    next_.swap(release_);
    return &*next_;
  }
  ScriptLine parsed;
  std::string error;
  while (nextLine_ < text_.size()) {
    ++lineNumber_;
    // Parse checked every line, so this one parses too.
    ParseLine(TakeLine(text_, nextLine_), lineNumber_, parsed, error);
    if (parsed.blank) continue;
    next_ = std::move(parsed.event);
    if (!parsed.typed.empty()) {
      typingAt_ = static_cast<std::size_t>(parsed.typed.data() - text_.data()) + 1;
      typingEnd_ = typingAt_ - 1 + parsed.typed.size();
    }
    if (parsed.click) {
      release_ = next_;
      release_->kind = ReplayEvent::Kind::kRelease;
    }
    return &*next_;
  }
  return nullptr;
}

void ReplayScript::Take() {
  next_.reset();
}

std::optional<std::vector<ReplayEvent>> ParseReplayScript(const std::string& text,
                                                          std::string& error) {
  auto script = ReplayScript::Parse(text, error);
  if (!script) return std::nullopt;
  std::vector<ReplayEvent> events;
  for (const ReplayEvent* event = script->Peek(); event != nullptr; event = script->Peek()) {
    events.push_back(*event);
    script->Take();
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

ReplayBackend::ReplayBackend(ReplayScript script, std::string outDirectory)
    : script_(std::move(script)), outDirectory_(std::move(outDirectory)) {}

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
  return quietPumps_ >= kQuietPumpsBeforeIdle;
}

void ReplayBackend::Pump(PumpReason reason) {
  const bool idle = Idle(reason);
  // A key read is the program acting on its input, as a line taken is.
  quietPumps_ =
      reason == PumpReason::kReadKey ? 0 : std::min(quietPumps_ + 1, kQuietPumpsBeforeIdle);
  if (!idle) return;
  // Snaps show the screen as it stands once every earlier line has had its
  // whole effect; then one line is taken.
  const ReplayEvent* event = script_.Peek();
  for (; event != nullptr && event->kind == ReplayEvent::Kind::kSnap; event = script_.Peek()) {
    Apply(*event);
    script_.Take();
  }
  if (event == nullptr) {
    Snap("final");
    throw ScriptEnded{reason == PumpReason::kWaitKey ? "a key" : "a key or the mouse"};
  }
  Apply(*event);
  script_.Take();
  quietPumps_ = 0;
}

void ReplayBackend::FinishSnaps() {
  for (const ReplayEvent* event = script_.Peek(); event != nullptr; event = script_.Peek()) {
    if (event->kind == ReplayEvent::Kind::kSnap) Apply(*event);
    script_.Take();
  }
  Snap("final");
}

std::optional<int> RunReplay(const ReplayOptions& options) {
  std::string text, error;
  if (!ReadScriptFile(options.script, text, error)) {
    std::fprintf(stderr, "bronquel-replay: cannot read the script %s: %s\n", options.script.c_str(),
                 error.c_str());
    return std::nullopt;
  }
  auto script = ReplayScript::Parse(std::move(text), error);
  if (!script) {
    std::fprintf(stderr, "bronquel-replay: %s: %s\n", options.script.c_str(), error.c_str());
    return std::nullopt;
  }
  if (options.outDirectory.empty()) {
    std::fprintf(stderr, "bronquel-replay: --out needs a folder name\n");
    return std::nullopt;
  }
  // Resolved before the working folder changes, as the user meant it.
  const auto outDirectory = PrepareOutDirectory(options.outDirectory, error);
  if (!outDirectory) {
    std::fprintf(stderr, "bronquel-replay: --out %s: %s\n", options.outDirectory.c_str(),
                 error.c_str());
    return std::nullopt;
  }
  if (chdir(options.directory.c_str()) != 0) {
    std::fprintf(stderr, "bronquel-replay: cannot enter %s\n", options.directory.c_str());
    return std::nullopt;
  }
  SetClockReading(options.clock);
  MouseDriver.installed = !options.noMouse;
  Video.graphicsAvailable = !options.noGraphics;

  ReplayBackend backend(std::move(*script), *outDirectory);
  int status = 0;
  try {
    StartView = options.view;
    status = RunWithBackend(backend, RunBronquel);
    backend.FinishSnaps();
  } catch (const ReplayBackend::ScriptEnded& end) {
    // Without --strict this is the usual end of a session, and quiet.
    if (options.strict) {
      std::fprintf(stderr, "bronquel-replay: %s: used up while the program waits for %s\n",
                   options.script.c_str(), end.waitingFor);
    }
    status = options.strict ? kExitScriptUsedUp : 0;
  }
  return backend.Failed() && status == 0 ? kExitSnapshotFailed : status;
}

}  // namespace bronquel
