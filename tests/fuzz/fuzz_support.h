// What the fuzz targets share: a check that stops the run with a message, a
// working folder of the process's own, a file written from the input's bytes,
// a backend that answers every key wait, and a plain model of how the
// text-file reader splits a file into lines.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../test_support.h"
#include "machine/framebuffer.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"
#include "screen/console.h"

namespace bronquel::fuzz {

// Unlike assert, holds in every build type.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The machine and console as after power-on, no keys waiting.
inline void ResetMachine() {
  ResetVirtualPc();
}

// A folder of the process's own, under /dev/shm where there is one, so that
// writing a file for every input costs no disk; removed at exit.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    std::filesystem::path path = base / ("bronquel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return path;
  }();
  return folder;
}

// The scratch folder is the working folder while this lives. libFuzzer reads
// its corpus and writes its findings by paths relative to the folder it was
// started in, so the readers run in the scratch folder one input at a time.
class InScratchFolder {
 public:
  InScratchFolder() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    FUZZ_CHECK(previous_ >= 0);
    FUZZ_CHECK(::chdir(ScratchFolder().c_str()) == 0);
  }
  ~InScratchFolder() {
    FUZZ_CHECK(::fchdir(previous_) == 0);
    ::close(previous_);
  }
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;

 private:
  int previous_;
};

// Replaces `name` in the working folder by exactly `bytes`.
inline void WriteFile(const char* name, std::string_view bytes) {
  const int descriptor = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  FUZZ_CHECK(descriptor >= 0);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    FUZZ_CHECK(n > 0);
    written += static_cast<std::size_t>(n);
  }
  FUZZ_CHECK(::close(descriptor) == 0);
}

// Answers each blocking key wait with Up, a key that leaves a scan code
// behind its character 0, so a wait that does not take the whole key shows
// as a scan code still pending afterwards. Counts the waits; a reader that
// waits far more often than any screen of it can is stopped.
class KeyAnsweringBackend : public Backend {
 public:
  KeyAnsweringBackend() { SetBackend(*this); }
  ~KeyAnsweringBackend() override { ClearBackend(); }
  KeyAnsweringBackend(const KeyAnsweringBackend&) = delete;
  KeyAnsweringBackend& operator=(const KeyAnsweringBackend&) = delete;

  void Pump(PumpReason reason) override {
    if (reason != PumpReason::kWaitKey) return;
    ++waits;
    FUZZ_CHECK(waits <= 100);
    PushKey(KeyPress{.scanCode = scan::kUp, .character = 0});
  }
  int waits = 0;
};

// The lines of a file as the text-file reader gives them: a CR, LF or CR LF
// ends a line, a Ctrl-Z or the physical end ends the file, and of each line
// the first `keep` characters are kept. At most `limit` lines.
inline std::vector<std::string> ModelLines(std::string_view bytes, std::size_t keep,
                                           std::size_t limit) {
  constexpr char kCtrlZ = 26;
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < bytes.size() && bytes[i] != kCtrlZ && lines.size() < limit) {
    const std::size_t from = i;
    while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n' && bytes[i] != kCtrlZ) ++i;
    lines.emplace_back(bytes.substr(from, std::min(i - from, keep)));
    if (i < bytes.size() && bytes[i] == '\r') ++i;
    if (i < bytes.size() && bytes[i] == '\n') ++i;
  }
  return lines;
}

}  // namespace bronquel::fuzz
