// The real program's backend: an SDL2 window showing the virtual PC's screen
// (resizable, never smaller than the picture at 1x, scaled by whole numbers
// and letterboxed), turning window events into key presses and mouse
// motion, and sleeping while nothing happens. F11 and F12 belong to the
// window: full screen, and saving the picture; the program never sees them.
#pragma once

#include <memory>
#include <string>

#include "backends/window_fit.h"
#include "machine/live_backend.h"

namespace bronquel {

struct WindowOptions {
  PixelAspect aspect = PixelAspect::kSquare;
  std::string title = "Bronquel";  // the window's title
};

class SdlWindowBackend : public LiveBackend {
 public:
  SdlWindowBackend();
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;
  // Opens the window; false with the reason when none can be opened.
  bool Open(std::string& error, const WindowOptions& options = {});
  // The settings file, the one file the program writes: the title says so
  // for a few seconds.
  bool FileWritten(const std::string& name) override;

 protected:
  void CollectEvents() override;
  void SleepUntilEvent(int ms) override;
  std::uint64_t NowMs() override;
  void ShowFrame(const RgbFrame& frame) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bronquel
