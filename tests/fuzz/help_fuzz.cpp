// The help screen over a file's bytes: it shows the file's first lines (up to
// 23 whole rows, then the prompt over row 24), waits for exactly one key and
// takes it whole, and leaves the screen cleared in the attribute it found.
#include "fuzz_support.h"
#include "shell/help_screen.h"

using namespace bronquel;

namespace {

std::string Row(int row) {
  std::string text;
  for (int column = 0; column < kTextColumns; ++column) {
    text += static_cast<char>(CellAt(column, row - 1).character);
  }
  return text;
}

// A line that PutCharacter writes cell by cell in one row.
bool FitsOneRow(const std::string& line) {
  if (line.size() > static_cast<std::size_t>(kTextColumns)) return false;
  for (const char c : line) {
    if (c == 7 || c == 8 || c == '\r' || c == '\n') return false;
  }
  return true;
}

// Looks at the screen while the help screen waits for its key.
class LookingBackend : public fuzz::KeyAnsweringBackend {
 public:
  explicit LookingBackend(const std::vector<std::string>& lines) : lines_(lines) {}
  void Pump(PumpReason reason) override {
    if (reason == PumpReason::kWaitKey && waits == 0) Look();
    KeyAnsweringBackend::Pump(reason);
  }

 private:
  void Look() const {
    const std::string prompt = "Press any key to proceed .. ";
    FUZZ_CHECK(Row(24).compare(0, prompt.size(), prompt) == 0);
    FUZZ_CHECK(CellAt(0, 23).attribute == 12);
    for (const std::string& line : lines_) {
      if (!FitsOneRow(line)) return;  // it wraps onto the rows below
    }
    // An empty file shows one empty line; row 24 holds the prompt.
    for (std::size_t i = 0; i < 23; ++i) {
      const std::string want = i < lines_.size() ? lines_[i] : std::string();
      const std::string row = Row(static_cast<int>(i) + 1);
      FUZZ_CHECK(row.compare(0, want.size(), want) == 0);
      FUZZ_CHECK(row.find_first_not_of(' ', want.size()) == std::string::npos);
    }
  }
  const std::vector<std::string>& lines_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InScratchFolder inScratch;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::WriteFile("mirvalen.hlp", bytes);
  fuzz::ResetMachine();
  constexpr std::uint8_t kMenuAttribute = 47;
  TextAttribute = kMenuAttribute;

  const auto lines = fuzz::ModelLines(bytes, 255, 24);
  int status = -1;
  LookingBackend backend(lines);
  try {
    ShowHelpScreen();
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  FUZZ_CHECK(status == -1);
  FUZZ_CHECK(backend.waits == 1);
  FUZZ_CHECK(!TakePendingScanCode());
  FUZZ_CHECK(KeyBufferEmpty());
  FUZZ_CHECK(TextAttribute == kMenuAttribute);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      FUZZ_CHECK(CellAt(column, row).character == ' ');
      FUZZ_CHECK(CellAt(column, row).attribute == kMenuAttribute);
    }
  }
  return 0;
}
