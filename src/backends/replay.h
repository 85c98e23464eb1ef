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

// Parses a script; on a bad line returns nothing and sets `error` to a
// message naming the line.
std::optional<std::vector<ReplayEvent>> ParseReplayScript(const std::string& text,
                                                          std::string& error);

// Parses "YYYY-MM-DD HH:MM".
std::optional<ClockReading> ParseClockText(const std::string& text);

class ReplayBackend : public Backend {
 public:
  ReplayBackend(std::vector<ReplayEvent> events, std::string outDirectory);
  void Pump(PumpReason reason) override;
  // True when the script was used up while the program still waited for input.
  bool ScriptUsedUp() const { return usedUp_; }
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

  std::vector<ReplayEvent> events_;
  std::size_t next_ = 0;
  std::string outDirectory_;
  bool failed_ = false;
  bool usedUp_ = false;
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
};

// The runner's own status when --strict and the script was used up first.
constexpr int kExitScriptUsedUp = 3;

// The whole runner: returns the exit status of the replay.
int RunReplay(const ReplayOptions& options);

}  // namespace bronquel
