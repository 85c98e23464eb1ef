// The input and redraw rules of every backend with a person at it (the
// window, the web page), so that both behave alike. A backend derived from
// LiveBackend only translates: it queues the host's keys, pointer moves and
// buttons, sleeps until the next event may have come, tells the time and
// shows frames. The rules here:
// - a blocking key read sleeps until an event or the cursor's next blink;
// - a poll never sleeps while there is something to do: a key waiting for
//   "is a key waiting?", an event delivered by one of the last two pumps, or
//   a press or release held for a button read; otherwise it sleeps up to
//   kPollWaitMs (or, on a host whose every event ends a sleep and whose polls
//   find nothing new but by an event, as long as a key read does), and an
//   event ends the sleep at once;
// - each press and each release stands until one read of the buttons has
//   seen it, so that a quick click is never lost between two polls;
// - the screen is composed when it changed or on a blink edge when something
//   on it blinks, and shown once per changed picture, just before a sleep.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "machine/compose.h"
#include "machine/host.h"
#include "machine/keyboard.h"

namespace bronquel {

class LiveBackend : public Backend {
 public:
  LiveBackend();
  void Pump(PumpReason reason) final;

  // The host's events, in the order they came. Positions are pixels of the
  // 640x350 picture; buttons are the driver's button bits.
  void QueueKey(KeyPress press);
  void QueueMove(int px, int py);
  void QueueButton(std::uint16_t buttonBit, bool down, int px, int py);

  // The phase in which blinking text and the hardware cursor show.
  bool BlinkOn();

 protected:
  // Moves the host's waiting events into the queue; never waits.
  virtual void CollectEvents() = 0;
  // Sleeps until a host event comes or `ms` milliseconds have passed.
  virtual void SleepUntilEvent(int ms) = 0;
  // Milliseconds of a steady clock.
  virtual std::uint64_t NowMs() = 0;
  virtual void ShowFrame(const RgbFrame& frame) = 0;
  // True on a host where every event ends SleepUntilEvent at once and only
  // events change what a poll finds (the web page, whose events arrive only
  // while the program sleeps): a poll that finds nothing then sleeps until
  // an event or the next blink edge, as a key read does. A host with events
  // of its own between sleeps (the window's expose and resize) keeps polls
  // short.
  virtual bool PollsSleepUntilEvent() const { return false; }
  // True on a host whose ShowFrame itself leaves out a frame that is the same
  // as the one it shows (the web page compares every pixel as it converts
  // them): it then gets every composed frame, and the digest that finds an
  // unchanged one for the other hosts is not computed.
  virtual bool ShowFrameSkipsUnchanged() const { return false; }

  // The host's picture was lost (exposed, resized): show it again.
  void Redraw();
  // Composes and shows the screen now, changed or not.
  void PresentNow();

 private:
  struct HostEvent {
    enum class Kind { kKey, kMove, kButton } kind;
    KeyPress key{};
    int px = 0, py = 0;
    std::uint16_t button = 0;
    bool down = false;
  };

  bool Deliver(PumpReason reason, bool holdButtons);
  static void Apply(const HostEvent& event);
  bool MaySleep(PumpReason reason) const;
  int SleepMs(PumpReason reason);
  bool ScreenChanged();
  void PresentWhenChanged();

  std::deque<HostEvent> queue_;
  std::unique_ptr<RgbFrame> frame_;
  std::uint64_t shownDigest_ = 0;  // of the frame last shown
  bool shownValid_ = false;
  std::uint32_t composedChange_ = ~0u;
  bool composedBlink_ = true;
  std::uint64_t changeSeenAt_ = 0;  // when a change not yet shown was first seen
  bool changePending_ = false;
  bool buttonUnread_ = false;     // a press or release no button read has seen yet
  bool deliveredButton_ = false;  // this pump gave the machine a press or release
  int busyPumps_ = 0;             // pumps left that may not sleep after an event
};

}  // namespace bronquel
