// The headless backend: runs the program against a scripted session with no
// window. A script line is taken only when the program is idle: at a blocking
// key read that finds the buffer empty, or at a poll when no key is waiting
// and neither of the two reads before it took a line. So every line has its
// whole effect before the next is taken, and a snap shows that screen.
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

  // Thrown when the script is used up and the program reads input again.
  struct ScriptEnded {};

 private:
  void Snap(const std::string& name);
  void Apply(const ReplayEvent& event);
  bool Idle(PumpReason reason) const;

  std::vector<ReplayEvent> events_;
  std::size_t next_ = 0;
  std::string outDirectory_;
  bool failed_ = false;
  bool usedUp_ = false;
  // Whether each of the last two reads took a line, the latest first.
  bool tookAtLastRead_ = false;
  bool tookAtReadBefore_ = false;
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

// The runner's own status when --strict and the script was used up first.
constexpr int kExitScriptUsedUp = 3;

// The whole runner: returns the exit status of the replay.
int RunReplay(const ReplayOptions& options);

}  // namespace bronquel
