// Bronquel: the star finder, in an SDL window.
#include <cstdio>
#include <string>

#include "backends/sdl_window.h"
#include "machine/fonts.h"
#include "machine/host.h"
#include "shell/startup.h"

int main() {
  std::string error;
  if (!bronquel::LoadRomFonts(error)) {
    std::fprintf(stderr, "bronquel: %s\n", error.c_str());
    return 1;
  }
  bronquel::SdlWindowBackend window;
  if (!window.Open(error)) {
    // No window means no screen to show the message on and no key to wait for.
    std::fprintf(stderr, "Graphics error:\n%s\nProgram aborted... Press any key ..\n",
                 error.c_str());
    return bronquel::kExitGraphicsError;
  }
  bronquel::SetBackend(&window);
  int status = 0;
  try {
    bronquel::RunBronquel();
  } catch (const bronquel::ProgramExit& exit) {
    status = exit.status;
  }
  bronquel::SetBackend(nullptr);
  return status;
}
