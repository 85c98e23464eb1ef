/*
 * Keeps one current backend, never null, to which pumps and file reports go. RunWithBackend
 * installs a backend around the program, and EndProgram leaves by exception, so destructors on the
 * way out run.
 */
#include "machine/host.h"

namespace bronquel {

namespace {
NullBackend nullBackend;
Backend* currentBackend = &nullBackend;

// Brings back the null backend when a run ends, however it ends.
struct BackendInUse {
  explicit BackendInUse(Backend& backend) { SetBackend(backend); }
  ~BackendInUse() { ClearBackend(); }
  BackendInUse(const BackendInUse&) = delete;
  BackendInUse& operator=(const BackendInUse&) = delete;
};
}  // namespace

bool Backend::FileWritten(const std::string&) {
  return true;
}

void SetBackend(Backend& backend) {
  currentBackend = &backend;
}

void ClearBackend() {
  currentBackend = &nullBackend;
}

void PumpHost(PumpReason reason) {
  currentBackend->Pump(reason);
}

bool ReportFileWritten(const std::string& name) {
  return currentBackend->FileWritten(name);
}

void EndProgram(int status) {
  throw ProgramExit{status};
}

int RunWithBackend(Backend& backend, void (*program)()) {
  // Stands outside the try, so the null backend returns on every way out, uncaught exceptions
  // included.
  const BackendInUse inUse(backend);
  try {
    program();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return 0;
}

}  // namespace bronquel
