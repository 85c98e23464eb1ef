// What the fuzz targets share: a check that stops the run with a message, a
// working folder of the process's own (findings still written where the
// command line says), a file written from the input's bytes, a backend that
// answers every key wait, and a plain model of how the text-file reader
// splits a file into lines. Each target is one source file that includes
// this once.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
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

// Where the scratch folders go: $BRONQUEL_FUZZ_SCRATCH (scripts/fuzz makes
// one for its run and removes it), else /dev/shm where there is one, so that
// writing a file for every input costs no disk.
inline std::filesystem::path ScratchBase() {
  std::error_code ec;
  const char* chosen = std::getenv("BRONQUEL_FUZZ_SCRATCH");
  if (chosen != nullptr && chosen[0] == '/') return chosen;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

constexpr std::string_view kScratchPrefix = "bronquel-fuzz-";

// Removes the scratch folders of processes that have ended: a run that
// stops at a finding ends at once, without its exit handlers.
inline void RemoveStaleScratchFolders(const std::filesystem::path& base) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kScratchPrefix, 0) != 0) continue;
    const std::string digits = name.substr(kScratchPrefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::strtol(digits.c_str(), nullptr, 10));
    if (::kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
  }
}

// A folder of the process's own, removed at exit. The path is never
// destroyed, so that it is still there when the exit handler runs.
inline const std::filesystem::path& ScratchFolder() {
  static const auto* const folder = [] {
    const std::filesystem::path base = ScratchBase();
    RemoveStaleScratchFolders(base);
    auto* path = new std::filesystem::path(
        base / (std::string(kScratchPrefix) + std::to_string(::getpid())));
    std::filesystem::create_directories(*path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return path;
  }();
  return *folder;
}

// The scratch folder is the working folder while this lives, as the readers
// open their files by name. libFuzzer writes a finding where its options
// say, by a path relative to the folder it runs in at that moment: the
// options are made absolute at the start (see LLVMFuzzerInitialize below).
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

// The command line with the paths libFuzzer writes findings to made
// absolute, from the folder the run started in: -artifact_prefix (added
// when missing, as libFuzzer's default is that folder) and
// -exact_artifact_path.
inline std::vector<std::string> AbsoluteArtifactOptions(const std::vector<std::string>& args) {
  const std::string start = std::filesystem::current_path().string() + "/";
  std::vector<std::string> out;
  bool prefixGiven = false;
  for (const std::string& arg : args) {
    std::string fixed = arg;
    for (const std::string_view option : {"-artifact_prefix=", "-exact_artifact_path="}) {
      if (arg.rfind(option, 0) != 0) continue;
      const std::string value = arg.substr(option.size());
      if (!value.empty() && value[0] != '/') fixed = std::string(option) + start + value;
      if (option == "-artifact_prefix=") prefixGiven = true;
    }
    out.push_back(fixed);
  }
  if (!prefixGiven && !out.empty()) out.insert(out.begin() + 1, "-artifact_prefix=" + start);
  return out;
}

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

// libFuzzer calls this before it reads its options.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  args = bronquel::fuzz::AbsoluteArtifactOptions(std::vector<std::string>(*argv, *argv + *argc));
  pointers.clear();
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  return 0;
}
