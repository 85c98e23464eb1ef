// The headless backend: runs the program against a scripted session with no
// window. A script line is taken only when the program is idle: at a blocking
// key read that finds the buffer empty, or at a poll when neither of the two
// pumps before it took a line or read a key. So every line has its whole
// effect before the next is taken, and a snap shows that screen; and a poll
// loop that reads no keys (a wait for a button's release) still gets the
// lines after a key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/clock.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "parameters/view_string.h"

namespace bronquel {

struct ReplayEvent {
  enum class Kind { kKey, kMove, kCell, kPress, kRelease, kSnap };
  Kind kind = Kind::kKey;
  KeyPress key{};            // kKey
  int x = 0, y = 0;          // kMove (driver units) or kCell (column, row)
  std::uint16_t button = 0;  // kPress, kRelease
  std::string name;          // kSnap
  int line = 0;              // script line, for messages
};

// A checked script, read one line at a time as its events are taken, so
// that it costs little more than its text however many keys it gives.
class ReplayScript {
 public:
  // Checks every line of `text`; on a bad line returns nothing and sets
  // `error` to a message naming the line.
  static std::optional<ReplayScript> Parse(std::string text, std::string& error);
  // The next event, or nullptr when the script is used up.
  const ReplayEvent* Peek();
  // Moves past the event Peek gave.
  void Take();

 private:
  explicit ReplayScript(std::string text) : text_(std::move(text)) {}

  std::string text_;
  std::size_t nextLine_ = 0;  // offset of the first line not yet read
  int lineNumber_ = 0;        // of the last line read
  // The characters of a `type` line still to give, as offsets in text_.
  std::size_t typingAt_ = 0, typingEnd_ = 0;
  std::optional<ReplayEvent> release_;  // a click's, still to give
  std::optional<ReplayEvent> next_;     // what Peek gave and Take drops
};

// Every event of a script at once, for checks of the parser; on a bad line
// returns nothing and sets `error` as ReplayScript::Parse does.
std::optional<std::vector<ReplayEvent>> ParseReplayScript(const std::string& text,
                                                          std::string& error);

// Parses "YYYY-MM-DD HH:MM".
std::optional<ClockReading> ParseClockText(const std::string& text);

class ReplayBackend : public Backend {
 public:
  ReplayBackend(ReplayScript script, std::string outDirectory);
  void Pump(PumpReason reason) override;
  // Writes the snaps still in the script and then snap "final".
  void FinishSnaps();
  bool Failed() const { return failed_; }

  // Thrown when the script is used up and the program waits for input again;
  // names what it waits for.
  struct ScriptEnded {
    const char* waitingFor;
  };

 private:
  void Snap(const std::string& name);
  void Apply(const ReplayEvent& event);
  bool Idle(PumpReason reason) const;

  ReplayScript script_;
  std::string outDirectory_;
  bool failed_ = false;
  // Pumps since a line was taken or a key read, counted up to the number
  // that makes a poll idle.
  static constexpr int kQuietPumpsBeforeIdle = 2;
  int quietPumps_ = kQuietPumpsBeforeIdle;
};

struct ReplayOptions {
  std::string directory = ".";
  std::optional<ClockReading> clock;
  bool noMouse = false;
  bool noGraphics = false;
  bool strict = false;             // a script used up before the program ends exits 3
  std::string outDirectory = ".";  // created with its parents when missing
  std::string script;
  std::optional<ViewString> view;  // the chart to start with
};

// The runner's own statuses: a snapshot that cannot be written, and a script
// used up before the program ends, under --strict.
constexpr int kExitSnapshotFailed = 1;
constexpr int kExitScriptUsedUp = 3;

// The whole runner: returns the exit status of the replay, or nothing when
// it cannot start (a script that cannot be read or has a bad line, an --out
// that cannot be used, a --dir that cannot be entered), said on standard
// error.
std::optional<int> RunReplay(const ReplayOptions& options);

}  // namespace bronquel
