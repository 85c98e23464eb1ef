// The host interface and the rules every live backend shares: when a pump
// may sleep, how presses and releases wait for a button read, and when a
// frame is shown.
#include "machine/live_backend.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "screen/mouse.h"
#include "test_support.h"

namespace bronquel {
namespace {

// A live backend on a clock of its own that records its sleeps and frames.
class FakeHost : public LiveBackend {
 public:
  std::uint64_t now = 0;
  std::vector<int> sleeps;
  int framesShown = 0;
  // Keys that arrive during the next sleep.
  std::vector<KeyPress> arriveWhileAsleep;

 protected:
  void CollectEvents() override {}
  void SleepUntilEvent(int ms) override {
    sleeps.push_back(ms);
    now += static_cast<std::uint64_t>(ms);
    for (const KeyPress press : arriveWhileAsleep) QueueKey(press);
    arriveWhileAsleep.clear();
  }
  std::uint64_t NowMs() override { return now; }
  void ShowFrame(const RgbFrame&) override { ++framesShown; }
  bool PollsSleepUntilEvent() const override { return pollsUntilEvent; }
  bool ShowFrameSkipsUnchanged() const override { return skipsUnchanged; }

 public:
  bool pollsUntilEvent = false;
  bool skipsUnchanged = false;
};

const KeyPress kKeyV = TranslateKey(0x2F, ShiftState{});

class LiveBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    SetBackend(host_);
  }
  void TearDown() override { ClearBackend(); }

  // Pumps once; true when the pump slept.
  bool PumpSlept(PumpReason reason) {
    const std::size_t before = host_.sleeps.size();
    PumpHost(reason);
    return host_.sleeps.size() > before;
  }

  static std::uint16_t ReadButtons() {
    MouseRegisters regs;
    regs.ax = 3;
    MouseInterrupt(regs);
    return regs.bx;
  }

  FakeHost host_;
};

TEST_F(LiveBackendTest, APollSleepsOnlyWhenThereIsNothingToDo) {
  using R = PumpReason;
  // Nothing happens: every kind of wait but a key read sleeps.
  EXPECT_TRUE(PumpSlept(R::kWaitKey));
  EXPECT_TRUE(PumpSlept(R::kPollKey));
  EXPECT_TRUE(PumpSlept(R::kPollMouse));
  EXPECT_FALSE(PumpSlept(R::kReadKey));

  // A key stands in the buffer: "is a key waiting?" answers at once, the
  // mouse poll after it too (the pump before delivered the key).
  host_.QueueKey(kKeyV);
  EXPECT_FALSE(PumpSlept(R::kPollMouse));
  EXPECT_FALSE(PumpSlept(R::kPollKey));
  EXPECT_FALSE(PumpSlept(R::kReadKey));
  EXPECT_FALSE(PumpSlept(R::kPollMouse));
  BiosReadKey();
  // Two quiet polls after the event, and the loop sleeps again.
  EXPECT_TRUE(PumpSlept(R::kPollKey));
  EXPECT_TRUE(PumpSlept(R::kPollMouse));
}

TEST_F(LiveBackendTest, AKeyArrivingInAPollsSleepIsTakenWithoutAnotherSleep) {
  // The menu's loop: "is a key waiting?", then the buttons.
  host_.arriveWhileAsleep = {kKeyV};
  EXPECT_TRUE(PumpSlept(PumpReason::kPollMouse));
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(host_.sleeps.size(), 1U);
  EXPECT_EQ(BiosReadKey().character, 'v');
  EXPECT_FALSE(PumpSlept(PumpReason::kPollMouse));
}

// Polls sleep within 50 ms on a host that wants short polls (the window),
// and to the blink edge on one whose every event ends a sleep (the page).
TEST_F(LiveBackendTest, SleepsEndAtTheNextBlinkEdgeAndPollsWithin50MsWhereTheHostWants) {
  struct Case {
    std::uint64_t now;
    PumpReason reason;
    bool pollsUntilEvent;
    int sleepMs;
  };
  const Case cases[] = {
      {0, PumpReason::kWaitKey, false, 268},  {260, PumpReason::kWaitKey, false, 8},
      {0, PumpReason::kPollMouse, false, 50}, {260, PumpReason::kPollKey, false, 8},
      {500, PumpReason::kWaitKey, false, 35}, {0, PumpReason::kPollMouse, true, 268},
      {100, PumpReason::kPollKey, true, 168}, {260, PumpReason::kPollMouse, true, 8},
      {0, PumpReason::kWaitKey, true, 268},
  };
  for (const Case& c : cases) {
    host_.now = c.now;
    host_.pollsUntilEvent = c.pollsUntilEvent;
    host_.sleeps.clear();
    PumpHost(c.reason);
    ASSERT_EQ(host_.sleeps.size(), 1U);
    EXPECT_EQ(host_.sleeps[0], c.sleepMs) << "at " << c.now << " ms";
  }
}

TEST_F(LiveBackendTest, EachPressAndReleaseStandsUntilAButtonReadSawIt) {
  ASSERT_TRUE(MousePresent());
  // A double click quicker than one pass of a polling loop.
  for (const bool down : {true, false, true, false}) host_.QueueButton(kLeftButton, down, 10, 10);
  std::vector<std::uint16_t> seen;
  for (int pass = 0; pass < 4; ++pass) {
    EXPECT_FALSE(PumpSlept(PumpReason::kPollKey)) << "pass " << pass;
    seen.push_back(ReadButtons());
  }
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{kLeftButton, 0, kLeftButton, 0}));
  EXPECT_EQ(MouseDriver.releaseCounts[0], 2);
  EXPECT_EQ(MouseDriver.x, 10);
}

TEST_F(LiveBackendTest, AFrameIsShownOncePerChangedPictureJustBeforeASleep) {
  ASSERT_TRUE(MousePresent());
  Video.cursorHidden = true;
  PumpHost(PumpReason::kPollKey);
  const int first = host_.framesShown;
  EXPECT_EQ(first, 1);

  // A change shows at the next sleep, not at a pump that goes on working.
  CellAt(0, 0).character = 'A';
  MarkVideoChanged();
  host_.QueueKey(kKeyV);
  PumpHost(PumpReason::kPollKey);
  EXPECT_EQ(host_.framesShown, first);
  PumpHost(PumpReason::kReadKey);
  BiosReadKey();
  PumpHost(PumpReason::kPollMouse);
  PumpHost(PumpReason::kPollMouse);
  PumpHost(PumpReason::kPollMouse);
  EXPECT_EQ(host_.framesShown, first + 1);

  // The pointer shown and hidden again changes nothing on the screen.
  ShowMouse();
  HideMouse();
  PumpHost(PumpReason::kPollMouse);
  EXPECT_EQ(host_.framesShown, first + 1);

  // A shown text cursor blinks: one frame per blink edge, none between.
  Video.cursorHidden = false;
  MarkVideoChanged();
  host_.now = 0;
  PumpHost(PumpReason::kWaitKey);  // shows the cursor, sleeps to 268 ms
  PumpHost(PumpReason::kWaitKey);  // the cursor's off phase
  PumpHost(PumpReason::kWaitKey);  // on again
  EXPECT_EQ(host_.framesShown, first + 4);
}

// Changes that cancel out reach only a host that leaves out an unchanged
// frame itself (the page); a changed picture reaches every host once.
TEST_F(LiveBackendTest, AnUnchangedFrameReachesOnlyAHostThatLeavesItOutItself) {
  ASSERT_TRUE(MousePresent());
  Video.cursorHidden = true;
  for (const bool skipsItself : {false, true}) {
    host_.skipsUnchanged = skipsItself;
    PumpHost(PumpReason::kPollMouse);  // shows what changed before
    const int before = host_.framesShown;
    ShowMouse();
    HideMouse();
    PumpHost(PumpReason::kPollMouse);
    EXPECT_EQ(host_.framesShown, before + (skipsItself ? 1 : 0)) << "skips itself " << skipsItself;
    CellAt(0, 0).character = skipsItself ? 'B' : 'A';
    MarkVideoChanged();
    PumpHost(PumpReason::kPollMouse);
    PumpHost(PumpReason::kPollMouse);
    EXPECT_EQ(host_.framesShown, before + (skipsItself ? 2 : 1)) << "skips itself " << skipsItself;
  }
}

TEST_F(LiveBackendTest, AChangeWaitsForASleepNoLongerThanAFrame) {
  Video.cursorHidden = true;
  PumpHost(PumpReason::kPollKey);
  const int first = host_.framesShown;
  // A program that keeps getting events never sleeps; its changes still show.
  for (int i = 0; i < 4; ++i) {
    CellAt(i, 0).character = 'x';
    MarkVideoChanged();
    host_.QueueKey(kKeyV);
    host_.now += 10;
    PumpHost(PumpReason::kPollKey);
    ClearKeyboard();
  }
  EXPECT_EQ(host_.sleeps.size(), 1U);
  EXPECT_EQ(host_.framesShown, first + 1);
}

// A backend that counts its pumps and may refuse written files.
class CountingBackend : public Backend {
 public:
  int pumps = 0;
  bool keepsFiles = true;
  std::vector<std::string> written;
  void Pump(PumpReason) override { ++pumps; }
  bool FileWritten(const std::string& name) override {
    written.push_back(name);
    return keepsFiles;
  }
};

int countingStatus = 0;
void PumpAndEnd() {
  PumpHost(PumpReason::kPollKey);
  if (countingStatus < 0) throw std::runtime_error("not an end");
  if (countingStatus > 0) EndProgram(countingStatus);
}

TEST(HostTest, RunWithBackendGivesTheStatusAndLeavesTheNullBackendInUse) {
  struct Case {
    int status;  // 0 returns, -1 throws something else
    int expected;
  };
  for (const Case c : {Case{0, 0}, Case{101, 101}, Case{-1, 0}}) {
    CountingBackend backend;
    countingStatus = c.status;
    if (c.status < 0) {
      EXPECT_THROW(RunWithBackend(backend, PumpAndEnd), std::runtime_error);
    } else {
      EXPECT_EQ(RunWithBackend(backend, PumpAndEnd), c.expected);
    }
    EXPECT_EQ(backend.pumps, 1);
    PumpHost(PumpReason::kWaitKey);
    EXPECT_EQ(backend.pumps, 1) << "the null backend is in use again";
    EXPECT_TRUE(ReportFileWritten("X")) << "the null backend keeps every file";
  }
}

TEST(HostTest, AWrittenFileIsReportedToTheBackend) {
  CountingBackend backend;
  SetBackend(backend);
  EXPECT_TRUE(ReportFileWritten("BRONQUEL.SET"));
  backend.keepsFiles = false;
  EXPECT_FALSE(ReportFileWritten("BRONQUEL.SET"));
  ClearBackend();
  EXPECT_EQ(backend.written, (std::vector<std::string>{"BRONQUEL.SET", "BRONQUEL.SET"}));
}

}  // namespace
}  // namespace bronquel
