#include "backends/replay.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/snapshot.h"
#include "machine/fonts.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"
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

bool ValidSnapName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos;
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
      error = "line " + std::to_string(number) + ": " + why + ": " + line;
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
  ClockReading reading;
  char dash1 = 0, dash2 = 0, colon = 0;
  std::istringstream in(text);
  std::string rest;
  if (!(in >> reading.year >> dash1 >> reading.month >> dash2 >> reading.day >> reading.hour >>
        colon >> reading.minute) ||
      (in >> rest) || dash1 != '-' || dash2 != '-' || colon != ':') {
    return std::nullopt;
  }
  if (reading.month < 1 || reading.month > 12 || reading.day < 1 || reading.day > 31 ||
      reading.hour < 0 || reading.hour > 23 || reading.minute < 0 || reading.minute > 59) {
    return std::nullopt;
  }
  return reading;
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
      MouseHostMoveTo((event.x - 1) * 8, (event.y - 1) * 8);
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
  std::ifstream scriptFile(options.script, std::ios::binary);
  if (!scriptFile) {
    std::fprintf(stderr, "bronquel-replay: cannot read the script %s\n", options.script.c_str());
    return 2;
  }
  std::stringstream text;
  text << scriptFile.rdbuf();
  std::string error;
  auto events = ParseReplayScript(text.str(), error);
  if (!events) {
    std::fprintf(stderr, "bronquel-replay: %s: %s\n", options.script.c_str(), error.c_str());
    return 2;
  }
  std::error_code ec;
  const std::string outDirectory = std::filesystem::absolute(options.outDirectory, ec).string();
  if (!LoadRomFonts(error)) {
    std::fprintf(stderr, "bronquel-replay: %s\n", error.c_str());
    return 1;
  }
  if (chdir(options.directory.c_str()) != 0) {
    std::fprintf(stderr, "bronquel-replay: cannot enter %s\n", options.directory.c_str());
    return 2;
  }
  SetClockReading(options.clock);
  MouseDriver.installed = !options.noMouse;
  Video.graphicsAvailable = !options.noGraphics;

  ReplayBackend backend(std::move(*events), outDirectory);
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
