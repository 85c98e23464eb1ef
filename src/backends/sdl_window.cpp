#include "backends/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "backends/icon.h"
#include "backends/snapshot.h"
#include "machine/compose.h"
#include "machine/host_keys.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"

namespace bronquel {

namespace {

constexpr const char* kWindowTitle = "Bronquel";
// A new window shows the picture at 2x when the desktop has room for it.
constexpr int kDefaultWindowScale = 2;
constexpr int kWindowIconPx = 64;
// How long the title tells where a saved picture went.
constexpr Uint32 kTitleNoticeMs = 4000;
constexpr Uint32 kBlinkHalfPeriodMs = 267;  // about 16 frames of a 60 Hz display
// A poll that finds nothing waits this long at most for an event; an event
// ends the wait at once, so a polling loop stays responsive and cheap.
constexpr Uint32 kPollWaitMs = 50;

// SDL's scan codes are USB HID usages, which the shared key table is keyed by.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_UP == 0x52 &&
              SDL_SCANCODE_KP_MULTIPLY == 0x55 && SDL_SCANCODE_KP_PERIOD == 0x63);

std::optional<KeyPress> TranslateSdlKey(const SDL_KeyboardEvent& event) {
  const HostKey* key = FindHostKeyByUsage(static_cast<std::uint16_t>(event.keysym.scancode));
  if (key == nullptr) return std::nullopt;
  const Uint16 mod = event.keysym.mod;
  const ShiftState shifts{.shift = (mod & KMOD_SHIFT) != 0,
                          .capsLock = (mod & KMOD_CAPS) != 0,
                          .numLock = (mod & KMOD_NUM) != 0,
                          .ctrl = (mod & KMOD_CTRL) != 0};
  return TranslateHostKey(*key, shifts);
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

}  // namespace

struct SdlWindowBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  PixelAspect aspect = PixelAspect::kSquare;
  RgbFrame frame{};
  std::uint32_t presentedChange = ~0u;
  bool presentedBlink = true;
  std::uint32_t seenProgramMoves = 0;
  bool buttonUnread = false;     // a press or release no button read has seen yet
  bool deliveredButton = false;  // this pump gave the machine a press or release
  Uint32 titleNoticeEnd = 0;     // 0 when the title is the plain one
  std::string title = kWindowTitle;

  bool BlinkOn() const { return (SDL_GetTicks() / kBlinkHalfPeriodMs) % 2 == 0; }

  // Blinking shows only in text mode; the graphics picture changes only
  // when the program or the pointer changes it.
  bool NeedsPresent() const {
    if (Video.changeCount != presentedChange) return true;
    return BlinkOn() != presentedBlink && FrameBlinks();
  }

  // Where the picture goes in the renderer's output, in output pixels.
  PictureRect Picture() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return FitPicture(width, height, aspect);
  }

  void Present() {
    const bool blink = BlinkOn();
    ComposeFrame(frame, blink);
    SDL_UpdateTexture(texture, nullptr, frame.data(), kSurfaceWidth * sizeof(std::uint32_t));
    const PictureRect picture = Picture();
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    presentedChange = Video.changeCount;
    presentedBlink = blink;
  }

  // Window coordinates and output pixels differ on a scaled (high-density)
  // desktop; on X11 they are the same.
  void WindowToOutputScale(double& x, double& y) const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    x = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1;
    y = windowHeight > 0 ? static_cast<double>(outputHeight) / windowHeight : 1;
  }

  // A window point to mouse driver units.
  void WindowToDriver(int windowX, int windowY, int& x, int& y) const {
    double scaleX = 1, scaleY = 1;
    WindowToOutputScale(scaleX, scaleY);
    int px = 0, py = 0;
    OutputToPicture(Picture(), static_cast<int>(windowX * scaleX),
                    static_cast<int>(windowY * scaleY), px, py);
    ScreenToDriver(px, py, x, y);
  }

  // When the program placed the cursor itself, the hidden OS pointer goes
  // there too, so that the next real motion does not make it jump back.
  void FollowProgramMoves() {
    if (MouseDriver.programMoves == seenProgramMoves) return;
    seenProgramMoves = MouseDriver.programMoves;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS) == 0) return;
    int px = 0, py = 0, ox = 0, oy = 0;
    DriverToScreen(MouseDriver.x, MouseDriver.y, px, py);
    PictureToOutput(Picture(), px, py, ox, oy);
    double scaleX = 1, scaleY = 1;
    WindowToOutputScale(scaleX, scaleY);
    SDL_WarpMouseInWindow(window, static_cast<int>(ox / scaleX), static_cast<int>(oy / scaleY));
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    presentedChange = ~0u;
  }

  void NextDisplayPalette() {
    DisplayPalette = NextPalette(DisplayPalette);
    presentedChange = ~0u;
    ShowTitleNotice(std::string(PaletteNameText(DisplayPalette)) + " palette");
  }

  void ShowTitleNotice(const std::string& notice) {
    const std::string shown = title + ": " + notice;
    SDL_SetWindowTitle(window, shown.c_str());
    titleNoticeEnd = SDL_GetTicks() + kTitleNoticeMs;
    if (titleNoticeEnd == 0) titleNoticeEnd = 1;
  }

  void EndTitleNoticeWhenDue() {
    if (titleNoticeEnd == 0 || !SDL_TICKS_PASSED(SDL_GetTicks(), titleNoticeEnd)) return;
    SDL_SetWindowTitle(window, title.c_str());
    titleNoticeEnd = 0;
  }

  void SavePicture() {
    std::string path, error;
    if (SaveScreenPicture(std::time(nullptr), path, error)) {
      ShowTitleNotice("picture saved as " + path);
    } else {
      ShowTitleNotice(error);
    }
  }

  // The window's own keys; true when `event` was one of them.
  bool HandleWindowKey(const SDL_KeyboardEvent& event) {
    const SDL_Scancode key = event.keysym.scancode;
    if (key != SDL_SCANCODE_F9 && key != SDL_SCANCODE_F11 && key != SDL_SCANCODE_F12) return false;
    if (event.repeat != 0) return true;
    if (key == SDL_SCANCODE_F9) {
      NextDisplayPalette();
    } else if (key == SDL_SCANCODE_F11) {
      ToggleFullScreen();
    } else {
      SavePicture();
    }
    return true;
  }

  // Returns true when the event was one the machine takes.
  bool Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw ProgramExit{0};
      case SDL_KEYDOWN:
        if (HandleWindowKey(event.key)) return false;
        if (auto press = TranslateSdlKey(event.key)) {
          PushKey(*press);
          return true;
        }
        return false;
      case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        WindowToDriver(event.motion.x, event.motion.y, x, y);
        MouseHostMoveTo(x, y);
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const std::uint16_t bit = ButtonBit(event.button.button);
        if (bit == 0) return false;
        int x = 0, y = 0;
        WindowToDriver(event.button.x, event.button.y, x, y);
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

  // The largest whole-number scale up to kDefaultWindowScale that the
  // desktop has room for.
  int InitialScale() const {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kDefaultWindowScale;
    return std::clamp(LargestWholeScale(usable.w, usable.h, aspect), 1, kDefaultWindowScale);
  }

  void SetIcon() {
    std::vector<std::uint32_t> pixels = DrawIcon(kWindowIconPx);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWindowIconPx, kWindowIconPx, 32,
                                           kWindowIconPx * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }

  bool Create(std::string& error) {
    const PictureRect unit = UnscaledPicture(aspect);
    const int scale = InitialScale();
    // Hidden until the size limit and the icon are set, so that the window
    // manager has both when the window first shows.
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              unit.width * scale, unit.height * scale,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window) {
      SDL_SetWindowMinimumSize(window, unit.width, unit.height);
      SetIcon();
      SDL_ShowWindow(window);
      renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer) {
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kSurfaceWidth, kSurfaceHeight);
    }
    if (texture == nullptr) {
      error = SDL_GetError();
      return false;
    }
    return true;
  }
};

// The backend lives until the program ends, and the window goes with the
// process: the display closes it. Tearing SDL down here raced with the
// wake-up messages SDL sends its window over a second display connection,
// and now and then ended an orderly run with an X error and status 1.
SdlWindowBackend::~SdlWindowBackend() {
  delete impl_;
}

bool SdlWindowBackend::Open(std::string& error, const WindowOptions& options) {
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
  impl_->title = options.title;
  impl_->aspect = options.aspect;
  if (!impl_->Create(error)) return false;
  SDL_ShowCursor(SDL_DISABLE);
  impl_->seenProgramMoves = MouseDriver.programMoves;
  impl_->Present();
  return true;
}

void SdlWindowBackend::Pump(PumpReason reason) {
  impl_->EndTitleNoticeWhenDue();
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
