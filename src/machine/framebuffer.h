// The EGA graphics surface: 640x350 pixels of colour indices 0..15, and the
// strings drawn on it as text since the mode was entered (for replay dumps).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bronquel {

constexpr int kSurfaceWidth = 640;
constexpr int kSurfaceHeight = 350;

struct FramebufferState {
  std::array<std::uint8_t, kSurfaceWidth * kSurfaceHeight> pixels{};  // row by row
  std::vector<std::string> textLog;  // code page 437 strings, in drawing order
};

extern FramebufferState& Framebuffer;  // Machine.framebuffer (machine_state.h)

// Clears the surface to black and forgets the text log.
void ClearFramebuffer();

}  // namespace bronquel
