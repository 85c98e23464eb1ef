// The web page's backend (built only with Emscripten): the virtual PC's
// screen on a <canvas>, the page's key and mouse events queued by the page's
// script, a sleep (under ASYNCIFY) that yields to the browser until an event
// arrives, and a written file stored in the browser's storage.
#pragma once

#include <cstdint>
#include <string>

#include "machine/live_backend.h"

namespace bronquel {

class WebPageBackend : public LiveBackend {
 public:
  WebPageBackend();
  ~WebPageBackend() override;
  WebPageBackend(const WebPageBackend&) = delete;
  WebPageBackend& operator=(const WebPageBackend&) = delete;
  bool FileWritten(const std::string& name) override;
  // The whole picture is shown again at the next chance (a new palette).
  void RedrawSoon() { Redraw(); }

 protected:
  void CollectEvents() override;
  void SleepUntilEvent(int ms) override;
  std::uint64_t NowMs() override;
  void ShowFrame(const RgbFrame& frame) override;
  bool PollsSleepUntilEvent() const override { return true; }
  bool ShowFrameSkipsUnchanged() const override { return true; }

 private:
  std::uint32_t shownChange_ = ~0U;  // Video.changeCount when a frame was last shown
};

}  // namespace bronquel
