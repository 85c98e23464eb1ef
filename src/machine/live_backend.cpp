#include "machine/live_backend.h"

#include <algorithm>

#include "machine/host_keys.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"

namespace bronquel {

namespace {

constexpr std::uint64_t kBlinkHalfPeriodMs = 267;  // about 16 frames of a 60 Hz display
// A poll that finds nothing to do sleeps this long at most.
constexpr std::uint64_t kPollWaitMs = 50;
// After a pump that delivered an event, this many polls do not sleep: the
// menu and the sky view poll the keyboard and then the mouse, so one whole
// pass of their loop sees what came before either sleeps.
constexpr int kBusyPumpsAfterEvent = 2;
// A changed screen waits for the next sleep to be shown, but no longer than
// this (a program that keeps working still shows its progress).
constexpr std::uint64_t kMaxShowDelayMs = 16;

// A digest of a frame, to tell a changed picture from the same one drawn
// again without keeping a second frame: eight independent lanes of
// multiply-and-xor over pairs of pixels, which the compiler can vectorise.
std::uint64_t Digest(const RgbFrame& frame) {
  constexpr std::size_t kLanes = 8;
  constexpr std::uint64_t kPrime = 0x100000001B3ULL;
  static_assert(std::tuple_size_v<RgbFrame> % (2 * kLanes) == 0);
  std::uint64_t lanes[kLanes] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (std::size_t i = 0; i < frame.size(); i += 2 * kLanes) {
    for (std::size_t k = 0; k < kLanes; ++k) {
      const std::uint64_t pair = frame[i + 2 * k] | std::uint64_t{frame[i + 2 * k + 1]} << 32;
      lanes[k] = (lanes[k] ^ pair) * kPrime;
    }
  }
  std::uint64_t digest = 0;
  for (const std::uint64_t lane : lanes) digest = (digest ^ lane) * kPrime + (lane >> 29);
  return digest;
}

}  // namespace

// Every present composes the whole frame before reading it, so the frame
// starts unfilled: clearing 900 KB first cost the launch 0.6 ms.
LiveBackend::LiveBackend() : frame_(new RgbFrame) {}

void LiveBackend::QueueKey(KeyPress press) {
  queue_.push_back(HostEvent{.kind = HostEvent::Kind::kKey, .key = press});
}

void LiveBackend::QueueMove(int px, int py) {
  queue_.push_back(HostEvent{.kind = HostEvent::Kind::kMove, .px = px, .py = py});
}

void LiveBackend::QueueButton(std::uint16_t buttonBit, bool down, int px, int py) {
  queue_.push_back(HostEvent{
      .kind = HostEvent::Kind::kButton, .px = px, .py = py, .button = buttonBit, .down = down});
}

bool LiveBackend::BlinkOn() {
  return (NowMs() / kBlinkHalfPeriodMs) % 2 == 0;
}

void LiveBackend::Apply(const HostEvent& event) {
  if (event.kind == HostEvent::Kind::kKey) {
    PushKey(event.key);
    return;
  }
  int x = 0, y = 0;
  ScreenToDriver(event.px, event.py, x, y);
  MouseHostMoveTo(x, y);
  if (event.kind == HostEvent::Kind::kButton) MouseHostButton(event.button, event.down);
}

// Takes the queued events. The program polls the buttons (driver function 3
// or 6, each right after a pump), so every press and every release must
// stand until one such read has seen it: after a button event the rest of
// the queue waits, and with `holdButtons` a button event waits too. True
// when it delivered an event or left a button event waiting.
bool LiveBackend::Deliver(PumpReason reason, bool holdButtons) {
  bool took = false;
  while (!queue_.empty()) {
    const HostEvent event = queue_.front();
    const bool button = event.kind == HostEvent::Kind::kButton;
    if (button && holdButtons) return true;
    queue_.pop_front();
    Apply(event);
    took = true;
    if (button && reason != PumpReason::kWaitKey) {
      deliveredButton_ = true;
      return true;
    }
  }
  return took;
}

bool LiveBackend::MaySleep(PumpReason reason) const {
  switch (reason) {
    case PumpReason::kReadKey:
      return false;
    case PumpReason::kWaitKey:
      return true;
    case PumpReason::kPollKey:
      return KeyBufferEmpty() && busyPumps_ == 0;
    case PumpReason::kPollMouse:
      return busyPumps_ == 0;
  }
  return false;
}

// Until the next blink edge; a poll no longer than kPollWaitMs where the
// host wants short polls.
int LiveBackend::SleepMs(PumpReason reason) {
  const std::uint64_t untilBlink = kBlinkHalfPeriodMs - NowMs() % kBlinkHalfPeriodMs + 1;
  const bool untilEdge = reason == PumpReason::kWaitKey || PollsSleepUntilEvent();
  return static_cast<int>(untilEdge ? untilBlink : std::min(untilBlink, kPollWaitMs));
}

// Blinking shows only in text mode; the graphics picture changes only when
// the program or the pointer changes it.
bool LiveBackend::ScreenChanged() {
  if (Video.changeCount != composedChange_) return true;
  return BlinkOn() != composedBlink_ && FrameBlinks();
}

void LiveBackend::PresentWhenChanged() {
  changePending_ = false;
  if (!ScreenChanged()) return;
  const bool blink = BlinkOn();
  ComposeFrame(*frame_, blink);
  composedChange_ = Video.changeCount;
  composedBlink_ = blink;
  // Changes that cancel out (the pointer hidden and shown again) show
  // nothing new.
  if (!ShowFrameSkipsUnchanged()) {
    const std::uint64_t digest = Digest(*frame_);
    if (shownValid_ && digest == shownDigest_) return;
    shownDigest_ = digest;
    shownValid_ = true;
  }
  ShowFrame(*frame_);
}

void LiveBackend::Redraw() {
  shownValid_ = false;
  composedChange_ = ~0u;
}

void LiveBackend::PresentNow() {
  Redraw();
  PresentWhenChanged();
}

void LiveBackend::Pump(PumpReason reason) {
  CollectEvents();
  // A blocking key read takes every event: nothing reads the buttons there.
  const bool hold = buttonUnread_ && reason != PumpReason::kWaitKey;
  deliveredButton_ = false;
  bool took = Deliver(reason, hold);
  if (!took && MaySleep(reason)) {
    PresentWhenChanged();
    SleepUntilEvent(SleepMs(reason));
    CollectEvents();
    took = Deliver(reason, hold);
  }
  if (took) {
    busyPumps_ = kBusyPumpsAfterEvent;
  } else if (reason != PumpReason::kReadKey && busyPumps_ > 0) {
    --busyPumps_;
  }
  if (!ScreenChanged()) {
    changePending_ = false;
  } else if (!changePending_) {
    changePending_ = true;
    changeSeenAt_ = NowMs();
  } else if (NowMs() - changeSeenAt_ >= kMaxShowDelayMs) {
    PresentWhenChanged();
  }
  // A button read follows every mouse poll and sees what this pump gave.
  if (reason == PumpReason::kWaitKey || reason == PumpReason::kPollMouse) {
    buttonUnread_ = false;
  } else if (deliveredButton_) {
    buttonUnread_ = true;
  }
}

}  // namespace bronquel
