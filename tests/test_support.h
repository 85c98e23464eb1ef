// What the tests share: a fresh virtual PC, screen rows as text, key presses
// by character, and a scratch folder to work in.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "machine/framebuffer.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"
#include "screen/console.h"

namespace bronquel {

// The machine and console as after power-on: text mode, blank cells, no
// keys waiting (a pending scan code included), the driver reset.
inline void ResetVirtualPc() {
  Video = VideoState{};
  ClearFramebuffer();
  MouseDriver = MouseDriverState{};
  ClearKeyboard();
  while (KeyPressed()) ReadKey();
  ActiveWindow = TextWindow{};
  TextAttribute = 7;
  BellCount = 0;
}

// The characters of absolute screen row `row` (1-based), columns from..to.
inline std::string ScreenRow(int row, int from = 1, int to = kTextColumns) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    text += static_cast<char>(CellAt(column - 1, row - 1).character);
  }
  return text;
}

// The same row with its trailing blanks dropped.
inline std::string TrimmedRow(int row) {
  const std::string text = ScreenRow(row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Buffers the press of the key that types `c` on a US keyboard.
inline void PressCharacter(char c) {
  const auto key = FindKeyForCharacter(c);
  if (key) PushKey(TranslateKey(key->scanCode, ShiftState{.shift = key->shift}));
}
inline void PressKey(std::uint8_t scanCode) {
  PushKey(TranslateKey(scanCode, ShiftState{}));
}

// A folder of its own for one test, removed afterwards; optionally the
// working folder while it lives.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag, bool enter = false)
      : path_(std::filesystem::temp_directory_path() /
              ("bronquel-" + tag + "-" + std::to_string(::getpid()))),
        previous_(std::filesystem::current_path()),
        entered_(enter) {
    std::filesystem::create_directories(path_);
    if (entered_) std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    if (entered_) std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_, previous_;
  bool entered_;
};

}  // namespace bronquel
