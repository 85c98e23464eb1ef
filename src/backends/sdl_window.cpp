#include "backends/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>

#include "backends/icon.h"
#include "backends/snapshot.h"
#include "machine/host_keys.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"

namespace bronquel {

namespace {

constexpr const char* kWindowTitle = "Bronquel";
// A new window shows the picture at 2x when the desktop has room for it.
constexpr int kDefaultWindowScale = 2;
// How long the title tells where a saved picture went.
constexpr Uint32 kTitleNoticeMs = 4000;

// SDL's scan codes are USB HID usages, which the shared key table is keyed by.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_UP == 0x52 &&
              SDL_SCANCODE_KP_MULTIPLY == 0x55 && SDL_SCANCODE_KP_PERIOD == 0x63);

ShiftState SdlShifts(Uint16 mod) {
  return ShiftState{.shift = (mod & KMOD_SHIFT) != 0,
                    .capsLock = (mod & KMOD_CAPS) != 0,
                    .numLock = (mod & KMOD_NUM) != 0,
                    .ctrl = (mod & KMOD_CTRL) != 0};
}

// The character the layout puts on a key, or 0 for a key without one.
char32_t KeySymbol(SDL_Keycode sym) {
  return (sym & SDLK_SCANCODE_MASK) != 0 ? 0 : static_cast<char32_t>(sym);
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
  std::uint32_t seenProgramMoves = 0;
  Uint32 titleNoticeEnd = 0;  // 0 when the title is the plain one
  bool redraw = false;        // the window lost its picture (exposed, resized)
  std::string title = kWindowTitle;
  bool skipText = false;  // the last key-down was pressed already, text and all

  // Where the picture goes in the renderer's output, in output pixels.
  PictureRect Picture() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return FitPicture(width, height, aspect);
  }

  void Show(const RgbFrame& frame) {
    SDL_UpdateTexture(texture, nullptr, frame.data(), kSurfaceWidth * sizeof(std::uint32_t));
    const PictureRect picture = Picture();
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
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

  // A window point to a pixel of the 640x350 picture.
  void WindowToPicture(int windowX, int windowY, int& px, int& py) const {
    double scaleX = 1, scaleY = 1;
    WindowToOutputScale(scaleX, scaleY);
    OutputToPicture(Picture(), static_cast<int>(windowX * scaleX),
                    static_cast<int>(windowY * scaleY), px, py);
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
    redraw = true;
  }

  void NextDisplayPalette() {
    DisplayPalette = NextPalette(DisplayPalette);
    redraw = true;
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

  // A key with a character arrives as the text the user's layout types for
  // it (the text event after this one); the others, and those held with Ctrl
  // (which type no text), are pressed here. The keypad's keys are pressed
  // here too, and the digits they may also type are not typed again.
  // Modifiers alone make no press.
  void QueueKeyDown(const SDL_KeyboardEvent& event, LiveBackend& machine) {
    const HostKey* key = FindHostKeyByUsage(static_cast<std::uint16_t>(event.keysym.scancode));
    skipText = key != nullptr && key->keypad;
    if (key == nullptr) return;
    const ShiftState shifts = SdlShifts(event.keysym.mod);
    if (!TypesLayoutCharacter(*key)) {
      machine.QueueKey(TranslateHostKey(*key, shifts));
    } else if (shifts.ctrl) {
      skipText = true;
      machine.QueueKey(TranslateControlKey(*key, KeySymbol(event.keysym.sym), shifts));
    }
  }

  void QueueText(const char* text, LiveBackend& machine) {
    if (skipText) {
      skipText = false;
      return;
    }
    for (const char32_t character : DecodeUtf8(text)) {
      if (auto press = TranslateTypedCharacter(character)) machine.QueueKey(*press);
    }
  }

  // Turns one window event into the machine's events.
  void Translate(const SDL_Event& event, LiveBackend& machine) {
    switch (event.type) {
      case SDL_QUIT:
        throw ProgramExit{0};
      case SDL_KEYDOWN:
        if (!HandleWindowKey(event.key)) QueueKeyDown(event.key, machine);
        return;
      case SDL_TEXTINPUT:
        QueueText(event.text.text, machine);
        return;
      case SDL_MOUSEMOTION: {
        int px = 0, py = 0;
        WindowToPicture(event.motion.x, event.motion.y, px, py);
        machine.QueueMove(px, py);
        return;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const std::uint16_t bit = ButtonBit(event.button.button);
        if (bit == 0) return;
        int px = 0, py = 0;
        WindowToPicture(event.button.x, event.button.y, px, py);
        machine.QueueButton(bit, event.type == SDL_MOUSEBUTTONDOWN, px, py);
        return;
      }
      case SDL_WINDOWEVENT:
        redraw = true;
        return;
      default:
        return;
    }
  }

  // The desktop's usable area (unbounded when SDL cannot tell) and the
  // window's frame (none before the window manager has framed it).
  DesktopRoom Room() const {
    DesktopRoom room{};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      room.usableWidth = usable.w;
      room.usableHeight = usable.h;
    } else {
      room.usableWidth = room.usableHeight = std::numeric_limits<int>::max() / 2;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window != nullptr && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
      room.frameWidth = left + right;
      room.frameHeight = top + bottom;
    }
    return room;
  }

  // Once the window shows with its frame, a scale at which the frame would
  // not fit on the desktop gives way to the next smaller one.
  void FitFrameOnDesktop(int scale) {
    SDL_PumpEvents();  // the frame's extents come as a window property
    const int fitting = FirstWindowScale(Room(), aspect, scale);
    if (fitting == scale) return;
    const PictureRect unit = UnscaledPicture(aspect);
    SDL_SetWindowSize(window, unit.width * fitting, unit.height * fitting);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  void SetIcon() {
    // SDL only reads the pixels, though its signature does not say so.
    void* pixels = const_cast<std::uint32_t*>(WindowIcon.data());
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, kWindowIconPx, kWindowIconPx, 32, kWindowIconPx * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }

  // The composed words are 0x00RRGGBB. A texture in the window's own format
  // is copied to it without a conversion; a window of another format gets
  // one that SDL converts.
  Uint32 TextureFormat() const {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    return format == SDL_PIXELFORMAT_RGB888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
  }

  // What the first picture does not need comes after it, so that the
  // window shows as soon as a bare one would: each of these waits for the
  // display server (the size limit waits until the window keeps its size).
  void FinishSetUp(int scale) {
    const PictureRect unit = UnscaledPicture(aspect);
    SDL_SetWindowMinimumSize(window, unit.width, unit.height);
    FitFrameOnDesktop(scale);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
  }

  // The window made at `scale`, with its renderer and texture.
  bool Create(int scale, std::string& error) {
    const PictureRect unit = UnscaledPicture(aspect);
    // Hidden until the icon is set, so that the window manager has it when
    // the window first shows.
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              unit.width * scale, unit.height * scale,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window) {
      SetIcon();
      SDL_ShowWindow(window);
      renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer) {
      texture = SDL_CreateTexture(renderer, TextureFormat(), SDL_TEXTUREACCESS_STREAMING,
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
SdlWindowBackend::SdlWindowBackend() = default;
SdlWindowBackend::~SdlWindowBackend() = default;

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
  impl_ = std::make_unique<Impl>();
  impl_->title = options.title;
  impl_->aspect = options.aspect;
  const int scale = FirstWindowScale(impl_->Room(), impl_->aspect, kDefaultWindowScale);
  if (!impl_->Create(scale, error)) return false;
  impl_->seenProgramMoves = MouseDriver.programMoves;
  PresentNow();
  impl_->FinishSetUp(scale);
  return true;
}

bool SdlWindowBackend::FileWritten(const std::string& name) {
  impl_->ShowTitleNotice("Settings saved to " + name);
  return true;
}

void SdlWindowBackend::CollectEvents() {
  impl_->EndTitleNoticeWhenDue();
  impl_->FollowProgramMoves();
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    impl_->Translate(event, *this);
  }
  if (impl_->redraw) {
    impl_->redraw = false;
    Redraw();
  }
}

void SdlWindowBackend::SleepUntilEvent(int ms) {
  SDL_WaitEventTimeout(nullptr, ms);
}

std::uint64_t SdlWindowBackend::NowMs() {
  return SDL_GetTicks64();
}

void SdlWindowBackend::ShowFrame(const RgbFrame& frame) {
  impl_->Show(frame);
}

}  // namespace bronquel
