// The headless backend: runs the program against a scripted session, one
// script event at each input read, deterministically and with no window.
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
  // Writes the snaps still in the script and then snap "final".
  void FinishSnaps();
  bool Failed() const { return failed_; }

  // Thrown when the script is used up and the program reads input again.
  struct ScriptEnded {};

 private:
  void Snap(const std::string& name);
  void Apply(const ReplayEvent& event);

  std::vector<ReplayEvent> events_;
  std::size_t next_ = 0;
  std::string outDirectory_;
  bool failed_ = false;
};

struct ReplayOptions {
  std::string directory = ".";
  std::optional<ClockReading> clock;
  bool noMouse = false;
  bool noGraphics = false;
  std::string outDirectory = ".";
  std::string script;
};

// The whole runner: returns the exit status of the replay.
int RunReplay(const ReplayOptions& options);

}  // namespace bronquel
