// Measures what a user feels in a real X window: the time from an input sent
// by XTest to the window's first damage report (XDamage), that is, to the
// first pixels the program puts on the screen in answer.
//
//   x-latency keys WINDOW ROUNDS   the menu round trip: V, a click on the
//                                  chart, Escape, a menu letter, Enter
//   x-latency launch NAME PROGRAM [ARG]...
//                                  starts PROGRAM and times its first
//                                  window content (a window named NAME)
//
// Each input of `keys` comes at a random moment (0 to 100 ms after the
// window settled), so that it meets the program at any point of its waits.
// Times are printed in milliseconds.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long the window must stay unchanged to count as settled, and how long
// an answer may take before the round counts as lost.
constexpr int kSettleMs = 150;
constexpr int kAnswerLimitMs = 2000;
constexpr int kMaxRandomDelayMs = 100;

int damageEventBase = 0;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int IgnoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

// Waits up to `ms` for the next damage report; true when one came.
bool WaitForDamage(Display* display, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damageEventBase + XDamageNotify) return true;
    }
    const double left = std::chrono::duration<double, std::milli>(end - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left) + 1);
  }
}

// Waits until no damage came for kSettleMs, and empties the damage.
void Settle(Display* display, Damage damage) {
  while (WaitForDamage(display, kSettleMs)) {
  }
  XDamageSubtract(display, damage, None, None);
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct Series {
  std::vector<double> ms;
  int lost = 0;
};

void PrintSeries(const char* name, Series& series) {
  std::vector<double>& v = series.ms;
  if (v.empty()) {
    std::printf("%-22s no answer (%d lost)\n", name, series.lost);
    return;
  }
  std::sort(v.begin(), v.end());
  const double median =
      v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  std::printf("%-22s median %6.2f ms, range %6.2f to %6.2f ms (%zu inputs", name, median, v.front(),
              v.back(), v.size());
  if (series.lost > 0) std::printf(", %d lost", series.lost);
  std::printf(")\n");
}

class KeyRounds {
 public:
  KeyRounds(Display* display, Window window) : display_(display), window_(window) {
    damage_ = XDamageCreate(display, window, XDamageReportNonEmpty);
  }

  int Run(int rounds) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(0, kMaxRandomDelayMs);
    for (int round = 0; round < rounds; ++round) {
      Time("V -> chart", delay(random), [this] { Key(XK_v); });
      MovePointer(320, 175);
      Time("click -> name", delay(random), [this] { Click(); });
      Time("Escape -> menu", delay(random), [this] { Key(XK_Escape); });
      Time("M -> its prompt", delay(random), [this] { Key(XK_m); });
      Key(XK_Return);  // an empty entry keeps the month
      Settle(display_, damage_);
    }
    for (const char* name : {"V -> chart", "click -> name", "Escape -> menu", "M -> its prompt"})
      PrintSeries(name, series_[name]);
    return 0;
  }

 private:
  template <typename Send>
  void Time(const char* name, int delayMs, Send send) {
    Settle(display_, damage_);
    SleepMs(delayMs);
    const auto start = Clock::now();
    send();
    if (WaitForDamage(display_, kAnswerLimitMs)) {
      series_[name].ms.push_back(MsSince(start));
    } else {
      ++series_[name].lost;
    }
  }

  void Key(KeySym symbol) {
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
  }

  void Click() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
  }

  // The pointer to picture pixel (x, y) of a window at 1x or 2x, found from
  // the window's size.
  void MovePointer(int x, int y) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    const int scale = std::max(1, std::min(attributes.width / 640, attributes.height / 350));
    const int left = (attributes.width - 640 * scale) / 2;
    const int top = (attributes.height - 350 * scale) / 2;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), left + x * scale,
                          top + y * scale, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
    XFlush(display_);
  }

  Display* display_;
  Window window_;
  Damage damage_ = 0;
  std::map<std::string, Series> series_;
};

std::string WindowName(Display* display, Window window) {
  char* name = nullptr;
  std::string text;
  if (XFetchName(display, window, &name) != 0 && name != nullptr) text = name;
  if (name != nullptr) XFree(name);
  return text;
}

// Starts the program and waits for the first damage of a top-level window
// named `name`; prints the time from the start in milliseconds.
int Launch(Display* display, const char* name, char** program) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(program[0], program);
    _exit(127);
  }
  std::vector<Window> watched;
  double shown = -1;
  while (shown < 0 && MsSince(start) < 10000) {
    if (XPending(display) == 0) {
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify) {
      // The name may come later: watch every new top-level window's
      // content and its name.
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      watched.push_back(event.xcreatewindow.window);
    } else if (event.type == damageEventBase + XDamageNotify) {
      const auto* notify = reinterpret_cast<XDamageNotifyEvent*>(&event);
      if (WindowName(display, notify->drawable) == name) shown = MsSince(start);
    }
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  if (shown < 0) {
    std::fprintf(stderr, "x-latency: no window named %s showed\n", name);
    return 1;
  }
  std::printf("%.2f\n", shown);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x-latency: cannot open the display\n");
    return 1;
  }
  int errorBase = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display, &damageEventBase, &errorBase) ||
      !XTestQueryExtension(display, &errorBase, &errorBase, &major, &minor)) {
    std::fprintf(stderr, "x-latency: the display lacks XDamage or XTest\n");
    return 1;
  }
  XSetErrorHandler(IgnoreXErrors);
  if (argc == 4 && std::strcmp(argv[1], "keys") == 0) {
    KeyRounds rounds(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    return rounds.Run(std::atoi(argv[3]));
  }
  if (argc >= 4 && std::strcmp(argv[1], "launch") == 0) return Launch(display, argv[2], argv + 3);
  std::fprintf(stderr,
               "usage: x-latency keys WINDOW ROUNDS | x-latency launch NAME PROGRAM [ARG]...\n");
  return 2;
}
