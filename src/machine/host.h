// The one call upward from the virtual PC: when the machine must wait for or
// poll input, it asks the backend to pump events. Also the way a run ends.
#pragma once

namespace bronquel {

enum class PumpReason {
  kReadKey,    // a blocking key read found a key in the buffer
  kWaitKey,    // a blocking key read found the buffer empty
  kPollKey,    // "is a key waiting?"
  kPollMouse,  // the mouse driver's position and buttons, or its release query
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Deliver pending host events to the machine. For kWaitKey the backend may
  // sleep until something arrives; for the polls it returns soon, and for
  // kReadKey at once.
  virtual void Pump(PumpReason reason) = 0;
};

// The backend in use; none is set in plain unit tests, where pumping does
// nothing.
void SetBackend(Backend* backend);
void PumpHost(PumpReason reason);

// Thrown to end the program with an exit status; caught by the mains.
struct ProgramExit {
  int status;
};

[[noreturn]] void EndProgram(int status);

// Exit statuses of the program's start-up failures. Orderly ends give 0 and
// a run-time error gives its DOS error number (2, 3, 5, 100, 101, 103).
constexpr int kExitGraphicsError = 10;
constexpr int kExitNoMouse = 11;
constexpr int kExitNoStarFile = 12;

}  // namespace bronquel
