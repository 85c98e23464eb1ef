// The one call upward from the virtual PC: when the machine must wait for or
// poll input, it asks the backend to pump events. Also how a backend hears
// that the program wrote a file, and the way a run ends.
#pragma once

#include <string>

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
  // The program wrote and closed the file `name` in the working folder.
  // False when the host could not keep it (the web page's storage refused
  // it): the write has then failed.
  virtual bool FileWritten(const std::string& name);
};

// The backend of no host: pumping does nothing, and a written file stays as
// it is. In use whenever no other backend is (plain unit tests).
class NullBackend final : public Backend {
 public:
  void Pump(PumpReason) override {}
};

// The backend in use until ClearBackend brings back the null backend.
void SetBackend(Backend& backend);
void ClearBackend();
void PumpHost(PumpReason reason);
// Tells the backend that the program wrote `name`; false when the host
// could not keep it.
bool ReportFileWritten(const std::string& name);

// Thrown to end the program with an exit status; caught by RunWithBackend.
struct ProgramExit {
  int status;
};

[[noreturn]] void EndProgram(int status);

// Runs `program` with `backend` in use and returns the exit status it ends
// with; the null backend is in use again afterwards, also when another
// exception leaves `program`.
int RunWithBackend(Backend& backend, void (*program)());

// Exit statuses of the program's start-up failures. Orderly ends give 0 and
// a run-time error gives its DOS error number (2, 3, 5, 100, 101, 103).
constexpr int kExitGraphicsError = 10;
constexpr int kExitNoMouse = 11;
constexpr int kExitNoStarFile = 12;

}  // namespace bronquel
