#include "backends/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "machine/compose.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"

namespace bronquel {

namespace {

constexpr int kWindowScale = 2;
constexpr Uint32 kBlinkHalfPeriodMs = 267;  // about 16 frames of a 60 Hz display
// A poll that finds nothing waits this long at most for an event; an event
// ends the wait at once, so a polling loop stays responsive and cheap.
constexpr Uint32 kPollWaitMs = 50;

struct ScanCodeEntry {
  SDL_Scancode sdl;
  std::uint8_t pc;
  bool keypad;
};

// Window keys to PC scan codes; keys not listed make no press.
constexpr ScanCodeEntry kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, false},
    {SDL_SCANCODE_1, 0x02, false},
    {SDL_SCANCODE_2, 0x03, false},
    {SDL_SCANCODE_3, 0x04, false},
    {SDL_SCANCODE_4, 0x05, false},
    {SDL_SCANCODE_5, 0x06, false},
    {SDL_SCANCODE_6, 0x07, false},
    {SDL_SCANCODE_7, 0x08, false},
    {SDL_SCANCODE_8, 0x09, false},
    {SDL_SCANCODE_9, 0x0A, false},
    {SDL_SCANCODE_0, 0x0B, false},
    {SDL_SCANCODE_MINUS, 0x0C, false},
    {SDL_SCANCODE_EQUALS, 0x0D, false},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false},
    {SDL_SCANCODE_TAB, 0x0F, false},
    {SDL_SCANCODE_Q, 0x10, false},
    {SDL_SCANCODE_W, 0x11, false},
    {SDL_SCANCODE_E, 0x12, false},
    {SDL_SCANCODE_R, 0x13, false},
    {SDL_SCANCODE_T, 0x14, false},
    {SDL_SCANCODE_Y, 0x15, false},
    {SDL_SCANCODE_U, 0x16, false},
    {SDL_SCANCODE_I, 0x17, false},
    {SDL_SCANCODE_O, 0x18, false},
    {SDL_SCANCODE_P, 0x19, false},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false},
    {SDL_SCANCODE_RETURN, 0x1C, false},
    {SDL_SCANCODE_A, 0x1E, false},
    {SDL_SCANCODE_S, 0x1F, false},
    {SDL_SCANCODE_D, 0x20, false},
    {SDL_SCANCODE_F, 0x21, false},
    {SDL_SCANCODE_G, 0x22, false},
    {SDL_SCANCODE_H, 0x23, false},
    {SDL_SCANCODE_J, 0x24, false},
    {SDL_SCANCODE_K, 0x25, false},
    {SDL_SCANCODE_L, 0x26, false},
    {SDL_SCANCODE_SEMICOLON, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0x29, false},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false},
    {SDL_SCANCODE_Z, 0x2C, false},
    {SDL_SCANCODE_X, 0x2D, false},
    {SDL_SCANCODE_C, 0x2E, false},
    {SDL_SCANCODE_V, 0x2F, false},
    {SDL_SCANCODE_B, 0x30, false},
    {SDL_SCANCODE_N, 0x31, false},
    {SDL_SCANCODE_M, 0x32, false},
    {SDL_SCANCODE_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, 0x34, false},
    {SDL_SCANCODE_SLASH, 0x35, false},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, true},
    {SDL_SCANCODE_SPACE, 0x39, false},
    {SDL_SCANCODE_F1, 0x3B, false},
    {SDL_SCANCODE_F2, 0x3C, false},
    {SDL_SCANCODE_F3, 0x3D, false},
    {SDL_SCANCODE_F4, 0x3E, false},
    {SDL_SCANCODE_F5, 0x3F, false},
    {SDL_SCANCODE_F6, 0x40, false},
    {SDL_SCANCODE_F7, 0x41, false},
    {SDL_SCANCODE_F8, 0x42, false},
    {SDL_SCANCODE_F9, 0x43, false},
    {SDL_SCANCODE_F10, 0x44, false},
    {SDL_SCANCODE_HOME, 0x47, false},
    {SDL_SCANCODE_UP, 0x48, false},
    {SDL_SCANCODE_PAGEUP, 0x49, false},
    {SDL_SCANCODE_LEFT, 0x4B, false},
    {SDL_SCANCODE_RIGHT, 0x4D, false},
    {SDL_SCANCODE_END, 0x4F, false},
    {SDL_SCANCODE_DOWN, 0x50, false},
    {SDL_SCANCODE_PAGEDOWN, 0x51, false},
    {SDL_SCANCODE_INSERT, 0x52, false},
    {SDL_SCANCODE_DELETE, 0x53, false},
    {SDL_SCANCODE_KP_7, 0x47, true},
    {SDL_SCANCODE_KP_8, 0x48, true},
    {SDL_SCANCODE_KP_9, 0x49, true},
    {SDL_SCANCODE_KP_MINUS, 0x4A, true},
    {SDL_SCANCODE_KP_4, 0x4B, true},
    {SDL_SCANCODE_KP_5, 0x4C, true},
    {SDL_SCANCODE_KP_6, 0x4D, true},
    {SDL_SCANCODE_KP_PLUS, 0x4E, true},
    {SDL_SCANCODE_KP_1, 0x4F, true},
    {SDL_SCANCODE_KP_2, 0x50, true},
    {SDL_SCANCODE_KP_3, 0x51, true},
    {SDL_SCANCODE_KP_0, 0x52, true},
    {SDL_SCANCODE_KP_PERIOD, 0x53, true},
    {SDL_SCANCODE_KP_ENTER, 0x1C, false},
};

std::optional<KeyPress> TranslateSdlKey(const SDL_KeyboardEvent& event) {
  for (const ScanCodeEntry& entry : kScanCodes) {
    if (entry.sdl != event.keysym.scancode) continue;
    const Uint16 mod = event.keysym.mod;
    const ShiftState shifts{.shift = (mod & KMOD_SHIFT) != 0,
                            .capsLock = (mod & KMOD_CAPS) != 0,
                            .numLock = (mod & KMOD_NUM) != 0,
                            .ctrl = (mod & KMOD_CTRL) != 0};
    if (entry.sdl == SDL_SCANCODE_KP_MULTIPLY) return KeyPress{entry.pc, '*'};
    return TranslateKey(entry.pc, shifts, entry.keypad);
  }
  return std::nullopt;
}

std::uint16_t ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kLeftButton;
    case SDL_BUTTON_RIGHT:
      return kRightButton;
    case SDL_BUTTON_MIDDLE:
      return kMiddleButton;
    default:
      return 0;
  }
}

// Screen pixels to driver units: text mode counts 8 units per 14-pixel row.
void ScreenToDriver(int px, int py, int& x, int& y) {
  x = px;
  y = Video.mode == DisplayMode::kText ? py * 8 / kCellHeightPx : py;
}

void DriverToScreen(int x, int y, int& px, int& py) {
  px = x;
  py = Video.mode == DisplayMode::kText ? y * kCellHeightPx / 8 : y;
}

}  // namespace

struct SdlWindowBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  RgbFrame frame{};
  std::uint32_t presentedChange = ~0u;
  bool presentedBlink = true;
  std::uint32_t seenProgramMoves = 0;
  bool buttonUnread = false;     // a press or release no button read has seen yet
  bool deliveredButton = false;  // this pump gave the machine a press or release

  bool BlinkOn() const { return (SDL_GetTicks() / kBlinkHalfPeriodMs) % 2 == 0; }

  // Blinking shows only in text mode; the graphics picture changes only
  // when the program or the pointer changes it.
  bool NeedsPresent() const {
    if (Video.changeCount != presentedChange) return true;
    return BlinkOn() != presentedBlink && FrameBlinks();
  }

  void Present() {
    const bool blink = BlinkOn();
    ComposeFrame(frame, blink);
    SDL_UpdateTexture(texture, nullptr, frame.data(), kSurfaceWidth * sizeof(std::uint32_t));
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    presentedChange = Video.changeCount;
    presentedBlink = blink;
  }

  // When the program placed the cursor itself, the hidden OS pointer goes
  // there too, so that the next real motion does not make it jump back.
  void FollowProgramMoves() {
    if (MouseDriver.programMoves == seenProgramMoves) return;
    seenProgramMoves = MouseDriver.programMoves;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS) == 0) return;
    int px = 0, py = 0;
    DriverToScreen(MouseDriver.x, MouseDriver.y, px, py);
    SDL_Rect viewport;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const int wx = static_cast<int>((px + viewport.x) * scaleX + scaleX / 2);
    const int wy = static_cast<int>((py + viewport.y) * scaleY + scaleY / 2);
    SDL_WarpMouseInWindow(window, wx, wy);
  }

  // Returns true when the event was one the machine takes.
  bool Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw ProgramExit{0};
      case SDL_KEYDOWN:
        if (auto press = TranslateSdlKey(event.key)) {
          PushKey(*press);
          return true;
        }
        return false;
      case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        ScreenToDriver(event.motion.x, event.motion.y, x, y);
        MouseHostMoveTo(x, y);
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const std::uint16_t bit = ButtonBit(event.button.button);
        if (bit == 0) return false;
        int x = 0, y = 0;
        ScreenToDriver(event.button.x, event.button.y, x, y);
        MouseHostMoveTo(x, y);
        MouseHostButton(bit, event.type == SDL_MOUSEBUTTONDOWN);
        return true;
      }
      case SDL_WINDOWEVENT:
        presentedChange = ~0u;  // exposed or resized: draw again
        return false;
      default:
        return false;
    }
  }

  static bool IsButtonEvent(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
  }

  // Takes the waiting events. The program polls the buttons (driver function
  // 3 or 6, each right after a pump), so every press and every release must
  // stand until one such read has seen it: after a button event the rest of
  // the queue waits, and with `holdButtons` a button event waits too. Returns
  // true when it took an event the machine uses or left a button event
  // waiting (then the next pump must come without a sleep).
  bool DrainEvents(PumpReason reason, bool holdButtons) {
    SDL_PumpEvents();
    bool took = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      if (IsButtonEvent(event) && holdButtons) return true;
      SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
      took = Handle(event) || took;
      if (IsButtonEvent(event) && reason != PumpReason::kWaitKey) {
        deliveredButton = true;
        return took;
      }
    }
    return took;
  }
};

SdlWindowBackend::~SdlWindowBackend() {
  if (impl_ == nullptr) return;
  if (impl_->texture) SDL_DestroyTexture(impl_->texture);
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  delete impl_;
  SDL_Quit();
}

bool SdlWindowBackend::Open(std::string& error) {
  // A software renderer keeps the window small: about 17 MB and two threads.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // With no display SDL falls back to drivers that show nothing; a window
  // nobody can see or type into is no window, unless asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") &&
      (requested == nullptr || driver != requested)) {
    error = "No display to open a window on";
    SDL_Quit();
    return false;
  }
  impl_ = new Impl;
  impl_->window = SDL_CreateWindow("Bronquel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kSurfaceWidth * kWindowScale, kSurfaceHeight * kWindowScale,
                                   SDL_WINDOW_RESIZABLE);
  if (impl_->window) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
  if (impl_->renderer) {
    SDL_RenderSetLogicalSize(impl_->renderer, kSurfaceWidth, kSurfaceHeight);
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, kSurfaceWidth, kSurfaceHeight);
  }
  if (impl_->texture == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  impl_->seenProgramMoves = MouseDriver.programMoves;
  impl_->Present();
  return true;
}

void SdlWindowBackend::Pump(PumpReason reason) {
  impl_->FollowProgramMoves();
  // A blocking key read takes every event: nothing reads the buttons there.
  const bool hold = impl_->buttonUnread && reason != PumpReason::kWaitKey;
  impl_->deliveredButton = false;
  bool took = impl_->DrainEvents(reason, hold);
  if (!took && reason != PumpReason::kReadKey) {
    if (impl_->NeedsPresent()) impl_->Present();
    // Sleep until an event arrives or the next blink edge; a poll sleeps no
    // longer than kPollWaitMs.
    const Uint32 untilBlink = kBlinkHalfPeriodMs - SDL_GetTicks() % kBlinkHalfPeriodMs + 1;
    const Uint32 wait =
        reason == PumpReason::kWaitKey ? untilBlink : std::min(untilBlink, kPollWaitMs);
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(wait))) impl_->DrainEvents(reason, hold);
  }
  if (impl_->NeedsPresent()) impl_->Present();
  // A button read follows every mouse poll and sees what this pump gave.
  if (reason == PumpReason::kWaitKey || reason == PumpReason::kPollMouse) {
    impl_->buttonUnread = false;
  } else if (impl_->deliveredButton) {
    impl_->buttonUnread = true;
  }
}

}  // namespace bronquel
