#include "backends/web_page.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/screen_text.h"
#include "machine/compose.h"
#include "machine/host_keys.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"

namespace bronquel {

namespace {

// The page's backend while the program runs; the script's calls queue their
// events on it.
WebPageBackend* page = nullptr;
std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight * 4);

// The bodies of EM_JS and EM_ASYNC_JS are JavaScript, not for clang-format.
// clang-format off
// Sleeps until the page queues an event (its script calls Module.bronquelWake)
// or `ms` have passed.
EM_ASYNC_JS(void, SleepInBrowser, (int ms), {
  await new Promise(resolve => {
    const done = () => {
      clearTimeout(timer);
      Module.bronquelWake = null;
      resolve();
    };
    const timer = setTimeout(done, ms);
    Module.bronquelWake = done;
  });
});

// The page gets a view of the pixels, not a copy: putImageData copies them.
EM_JS(void, ShowPicture, (const std::uint8_t* pixels, int width, int height), {
  Module.bronquelShow(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});

// Stores the working folder in the browser's storage and waits for the
// answer: 0 when it is stored.
EM_ASYNC_JS(int, StoreInBrowser, (), {
  return await new Promise(resolve => FS.syncfs(false, error => {
    if (error) {
      console.error("Bronquel: cannot store the settings:", error);
      resolve(1);
    } else {
      Module.bronquelPersisted = (Module.bronquelPersisted || 0) + 1;
      resolve(0);
    }
  }));
});

// clang-format on

// RGB words to the canvas's RGBA bytes.
void ToRgba(const RgbFrame& source, std::vector<std::uint8_t>& target) {
  for (std::size_t i = 0; i < source.size(); ++i) {
    const std::uint32_t colour = source[i];
    target[i * 4 + 0] = static_cast<std::uint8_t>(colour >> 16);
    target[i * 4 + 1] = static_cast<std::uint8_t>(colour >> 8);
    target[i * 4 + 2] = static_cast<std::uint8_t>(colour);
    target[i * 4 + 3] = 0xFF;
  }
}

}  // namespace

WebPageBackend::WebPageBackend() {
  page = this;
  PresentNow();
}

WebPageBackend::~WebPageBackend() {
  page = nullptr;
}

// The script's calls queue the page's events as they come; there is nothing
// more to collect.
void WebPageBackend::CollectEvents() {}

// The page's events arrive only while the program sleeps, and an event ends
// the sleep at once.
void WebPageBackend::SleepUntilEvent(int ms) {
  SleepInBrowser(ms);
}

std::uint64_t WebPageBackend::NowMs() {
  return static_cast<std::uint64_t>(emscripten_get_now());
}

void WebPageBackend::ShowFrame(const RgbFrame& frame) {
  ToRgba(frame, rgba);
  ShowPicture(rgba.data(), kSurfaceWidth, kSurfaceHeight);
}

// A written file goes to the browser's storage before the program goes on;
// when the browser will not keep it, the write has failed.
bool WebPageBackend::FileWritten(const std::string&) {
  return StoreInBrowser() == 0;
}

}  // namespace bronquel

// Called by the page's script.
extern "C" {

// A key went down; `code` is its KeyboardEvent.code. Returns 1 when the PC
// has the key (the page then keeps the browser from acting on it).
EMSCRIPTEN_KEEPALIVE int bronquel_key(const char* code, int shift, int capsLock, int numLock,
                                      int ctrl) {
  using namespace bronquel;
  const HostKey* key = FindHostKeyByCode(code);
  if (key == nullptr) return 0;
  const ShiftState shifts{
      .shift = shift != 0, .capsLock = capsLock != 0, .numLock = numLock != 0, .ctrl = ctrl != 0};
  if (page != nullptr) page->QueueKey(TranslateHostKey(*key, shifts));
  return 1;
}

// The pointer at screen pixel (x, y) of the 640x350 picture.
EMSCRIPTEN_KEEPALIVE void bronquel_mouse_move(int x, int y) {
  using namespace bronquel;
  if (page != nullptr) page->QueueMove(x, y);
}

// A button (0 left, 1 middle, 2 right: MouseEvent.button) pressed or released.
EMSCRIPTEN_KEEPALIVE void bronquel_mouse_button(int button, int down, int x, int y) {
  using namespace bronquel;
  static constexpr std::uint16_t kBits[] = {kLeftButton, kMiddleButton, kRightButton};
  if (button < 0 || button > 2 || page == nullptr) return;
  page->QueueButton(kBits[button], down != 0, x, y);
}

// The picture as F12 saves it in the window (the EGA colours, without the
// mouse cursor), as RGBA bytes for the page's PNG download.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* bronquel_picture() {
  using namespace bronquel;
  static RgbFrame picture{};
  static std::vector<std::uint8_t> bytes(rgba.size());
  ComposeFrame(picture, page == nullptr || page->BlinkOn(), MouseLayer::kLeftOut);
  ToRgba(picture, bytes);
  return bytes.data();
}

// The screen's text as the replay's NAME.txt snapshots hold it, for the
// page's browser test.
EMSCRIPTEN_KEEPALIVE const char* bronquel_screen_text() {
  static std::string text;
  text = bronquel::ScreenTextDump();
  return text.c_str();
}

// 1 while the screen is in graphics mode (the sky view), else 0: the page
// offers its way back to the menu only there.
EMSCRIPTEN_KEEPALIVE int bronquel_graphics_mode() {
  return bronquel::Video.mode == bronquel::DisplayMode::kGraphics ? 1 : 0;
}

}  // extern "C"
