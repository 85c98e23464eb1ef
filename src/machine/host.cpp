#include "machine/host.h"

namespace bronquel {

namespace {
Backend* currentBackend = nullptr;
}

void SetBackend(Backend* backend) {
  currentBackend = backend;
}

void PumpHost(PumpReason reason) {
  if (currentBackend != nullptr) currentBackend->Pump(reason);
}

void EndProgram(int status) {
  throw ProgramExit{status};
}

}  // namespace bronquel
