#include "backends/web_page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/screen_text.h"
#include "machine/compose.h"
#include "machine/host_keys.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/palette.h"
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

// The page gets a view of the whole picture's pixels, not a copy, and the
// rectangle of them that changed: putImageData copies only that. `drawn` is
// 0 when only blinking changed the picture (the screen's text is the same).
EM_JS(void, ShowPicture, (const std::uint8_t* pixels, int width, int height, int left, int top,
                          int changedWidth, int changedHeight, int drawn), {
  Module.bronquelShow(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height,
                      left, top, changedWidth, changedHeight, drawn !== 0);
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

// The smallest rectangle of pixels that holds every change.
struct ChangedArea {
  int left = kSurfaceWidth, top = kSurfaceHeight, right = -1, bottom = -1;
  [[nodiscard]] bool Empty() const { return right < left; }
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

// Brings `target`, RGBA bytes, to the picture `source` (RGB words), writing
// only the pixels that differ, and returns the area that changed. A pixel
// never written has alpha 0, so a new buffer of zeros gets every pixel.
ChangedArea UpdateRgba(const RgbFrame& source, std::vector<std::uint8_t>& target) {
  ChangedArea changed;
  for (int y = 0; y < kSurfaceHeight; ++y) {
    for (int x = 0; x < kSurfaceWidth; ++x) {
      const auto i = static_cast<std::size_t>(y) * kSurfaceWidth + static_cast<std::size_t>(x);
      const std::uint32_t colour = source[i];
      std::uint8_t* pixel = &target[i * 4];
      const std::uint8_t red = static_cast<std::uint8_t>(colour >> 16);
      const std::uint8_t green = static_cast<std::uint8_t>(colour >> 8);
      const std::uint8_t blue = static_cast<std::uint8_t>(colour);
      if (pixel[0] == red && pixel[1] == green && pixel[2] == blue && pixel[3] == 0xFF) continue;
      pixel[0] = red;
      pixel[1] = green;
      pixel[2] = blue;
      pixel[3] = 0xFF;
      changed.Add(x, y);
    }
  }
  return changed;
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

// Only the pixels that changed go to the canvas: a blink edge of the text
// cursor is one cell, not the whole picture, and a frame the same as the
// one shown (the pointer hidden and shown again) is no call at all.
void WebPageBackend::ShowFrame(const RgbFrame& frame) {
  const ChangedArea changed = UpdateRgba(frame, rgba);
  if (changed.Empty()) return;
  const bool drawn = Video.changeCount != shownChange_;
  shownChange_ = Video.changeCount;
  ShowPicture(rgba.data(), kSurfaceWidth, kSurfaceHeight, changed.left, changed.top,
              changed.right - changed.left + 1, changed.bottom - changed.top + 1, drawn ? 1 : 0);
}

// A written file goes to the browser's storage before the program goes on;
// when the browser will not keep it, the write has failed.
bool WebPageBackend::FileWritten(const std::string&) {
  return StoreInBrowser() == 0;
}

}  // namespace bronquel

// Called by the page's script.
extern "C" {

// A key went down; `code` is its KeyboardEvent.code and `key` its
// KeyboardEvent.key, the character the user's layout types for it. Returns 1
// when the PC makes a press of it (the page then keeps the browser from
// acting on it).
EMSCRIPTEN_KEEPALIVE int bronquel_key(const char* code, const char* key, int shift, int capsLock,
                                      int numLock, int ctrl) {
  using namespace bronquel;
  const ShiftState shifts{
      .shift = shift != 0, .capsLock = capsLock != 0, .numLock = numLock != 0, .ctrl = ctrl != 0};
  const auto press = TranslateKeyAndText(FindHostKeyByCode(code), DecodeUtf8(key), shifts);
  if (!press) return 0;
  if (page != nullptr) page->QueueKey(*press);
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
  // `bytes` keeps the last picture asked for, so writing what differs from
  // it leaves the whole of this one there.
  UpdateRgba(picture, bytes);
  return bytes.data();
}

// The screen's text as the replay's NAME.txt snapshots hold it, for the
// page's browser test.
EMSCRIPTEN_KEEPALIVE const char* bronquel_screen_text() {
  static std::string text;
  text = bronquel::ScreenTextDump();
  return text.c_str();
}

// The page's palette control: 0 screen, 1 night, 2 print, as F9 cycles them
// in the window; the canvas shows it at the next chance.
EMSCRIPTEN_KEEPALIVE void bronquel_set_palette(int index) {
  using namespace bronquel;
  if (index < 0 || index >= kPaletteCount) return;
  DisplayPalette = static_cast<PaletteName>(index);
  if (page != nullptr) page->RedrawSoon();
}

// The canvas came back blank (the browser dropped it and restored it): the
// whole picture goes to it at the next chance.
EMSCRIPTEN_KEEPALIVE void bronquel_redraw() {
  using namespace bronquel;
  std::fill(rgba.begin(), rgba.end(), std::uint8_t{0});
  if (page != nullptr) page->RedrawSoon();
}

// 1 while the screen is in graphics mode (the sky view), else 0: the page
// offers its way back to the menu only there.
EMSCRIPTEN_KEEPALIVE int bronquel_graphics_mode() {
  return bronquel::Video.mode == bronquel::DisplayMode::kGraphics ? 1 : 0;
}

}  // extern "C"
