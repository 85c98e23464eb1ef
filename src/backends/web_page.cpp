#include "backends/web_page.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "backends/screen_text.h"
#include "machine/compose.h"
#include "machine/host_keys.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"
#include "screen/console.h"

namespace bronquel {

namespace {

constexpr int kBlinkHalfPeriodMs = 267;  // as in the window
constexpr int kPollWaitMs = 50;
constexpr const char* kSettingsFile = "BRONQUEL.SET";

struct PageEvent {
  enum Kind { kKey, kMove, kButton } kind;
  KeyPress key{};
  int x = 0, y = 0;  // screen pixels
  std::uint16_t button = 0;
  bool down = false;
};

std::deque<PageEvent> queue;
RgbFrame frame{};
std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight * 4);

// The bodies of EM_JS and EM_ASYNC_JS are JavaScript, not for clang-format.
// clang-format off
// Sleeps until the page queues an event (its script calls Module.bronquelWake)
// or `ms` have passed.
EM_ASYNC_JS(void, SleepUntilEvent, (int ms), {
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

EM_JS(void, ShowPicture, (const std::uint8_t* pixels, int width, int height), {
  Module.bronquelShow(HEAPU8.slice(pixels, pixels + width * height * 4), width, height);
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

double Now() {
  return emscripten_get_now();
}

bool BlinkOn() {
  return static_cast<long long>(Now() / kBlinkHalfPeriodMs) % 2 == 0;
}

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

struct PageState {
  std::uint32_t presentedChange = ~0u;
  bool presentedBlink = true;
  bool buttonUnread = false;
  bool deliveredButton = false;
  // The settings file as last stored: its number, change time and size.
  std::array<long long, 3> settingsStamp{-1, -1, -1};

  bool NeedsPresent() const {
    if (Video.changeCount != presentedChange) return true;
    return BlinkOn() != presentedBlink && FrameBlinks();
  }

  void Present() {
    const bool blink = BlinkOn();
    ComposeFrame(frame, blink);
    ToRgba(frame, rgba);
    ShowPicture(rgba.data(), kSurfaceWidth, kSurfaceHeight);
    presentedChange = Video.changeCount;
    presentedBlink = blink;
  }

  // The settings file's number, change time and size, or -1s when there is
  // none. Every save writes a new file and renames it over the old one, so
  // the number tells two saves apart even within a second and of one size.
  static std::array<long long, 3> SettingsStamp() {
    struct stat info {};
    if (stat(kSettingsFile, &info) != 0) return {-1, -1, -1};
    return {static_cast<long long>(info.st_ino),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
            static_cast<long long>(info.st_size)};
  }

  // After each save the settings file goes to the browser's storage; when
  // the browser will not keep it, the save has failed as a full disk fails.
  void StoreSettingsWhenChanged() {
    const auto stamp = SettingsStamp();
    if (stamp == settingsStamp) return;
    settingsStamp = stamp;
    if (StoreInBrowser() != 0) RunTimeError(dos_error::kDiskWriteError, kSettingsFile);
  }

  static void Deliver(const PageEvent& event) {
    int x = 0, y = 0;
    ScreenToDriver(event.x, event.y, x, y);
    switch (event.kind) {
      case PageEvent::kKey:
        PushKey(event.key);
        break;
      case PageEvent::kMove:
        MouseHostMoveTo(x, y);
        break;
      case PageEvent::kButton:
        MouseHostButton(event.button, event.down);
        break;
    }
  }

  // Takes the queued events, holding a press or release for the button read
  // that follows, as the window does. True when it took one or left a
  // button event waiting.
  bool Drain(PumpReason reason, bool holdButtons) {
    bool took = false;
    while (!queue.empty()) {
      const PageEvent event = queue.front();
      const bool button = event.kind == PageEvent::kButton;
      if (button && holdButtons) return true;
      queue.pop_front();
      Deliver(event);
      took = true;
      if (button && reason != PumpReason::kWaitKey) {
        deliveredButton = true;
        return took;
      }
    }
    return took;
  }
};

PageState page;

}  // namespace

WebPageBackend::WebPageBackend() {
  page = PageState{};
  page.settingsStamp = PageState::SettingsStamp();
  page.Present();
}

void WebPageBackend::Pump(PumpReason reason) {
  const bool hold = page.buttonUnread && reason != PumpReason::kWaitKey;
  page.deliveredButton = false;
  page.StoreSettingsWhenChanged();
  const bool took = page.Drain(reason, hold);
  if (!took && reason != PumpReason::kReadKey) {
    if (page.NeedsPresent()) page.Present();
    // The page's events arrive only while the program sleeps, so a poll that
    // finds none yields too; an event ends the sleep at once.
    const int untilBlink = kBlinkHalfPeriodMs -
                           static_cast<int>(static_cast<long long>(Now()) % kBlinkHalfPeriodMs) + 1;
    SleepUntilEvent(reason == PumpReason::kWaitKey ? untilBlink
                                                   : std::min(untilBlink, kPollWaitMs));
    page.Drain(reason, hold);
  }
  if (page.NeedsPresent()) page.Present();
  if (reason == PumpReason::kWaitKey || reason == PumpReason::kPollMouse) {
    page.buttonUnread = false;
  } else if (page.deliveredButton) {
    page.buttonUnread = true;
  }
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
  PageEvent event{PageEvent::kKey};
  event.key = TranslateHostKey(*key, shifts);
  queue.push_back(event);
  return 1;
}

// The pointer at screen pixel (x, y) of the 640x350 picture.
EMSCRIPTEN_KEEPALIVE void bronquel_mouse_move(int x, int y) {
  using namespace bronquel;
  PageEvent event{PageEvent::kMove};
  event.x = x;
  event.y = y;
  queue.push_back(event);
}

// A button (0 left, 1 middle, 2 right: MouseEvent.button) pressed or released.
EMSCRIPTEN_KEEPALIVE void bronquel_mouse_button(int button, int down, int x, int y) {
  using namespace bronquel;
  static constexpr std::uint16_t kBits[] = {kLeftButton, kMiddleButton, kRightButton};
  if (button < 0 || button > 2) return;
  bronquel_mouse_move(x, y);
  PageEvent event{PageEvent::kButton};
  event.button = kBits[button];
  event.down = down != 0;
  queue.push_back(event);
}

// The picture as F12 saves it in the window (the EGA colours, without the
// mouse cursor), as RGBA bytes for the page's PNG download.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* bronquel_picture() {
  using namespace bronquel;
  static RgbFrame picture{};
  static std::vector<std::uint8_t> bytes(rgba.size());
  ComposeFrame(picture, BlinkOn(), MouseLayer::kLeftOut);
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

}  // extern "C"
