// The PC ROM fonts, rasterised once from Debian's fonts-pc: the EGA's 8x14
// text font and the 8x8 font that graphics text uses. Each glyph row is one
// byte, bit 7 the leftmost pixel, indexed by code page 437 byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bronquel {

using Glyph8x14 = std::array<std::uint8_t, 14>;
using Glyph8x8 = std::array<std::uint8_t, 8>;

struct RomFonts {
  std::array<Glyph8x14, 256> text{};
  std::array<Glyph8x8, 256> graphics{};
};

extern RomFonts Fonts;

// Loads both fonts; returns false with a reason when a font file cannot be
// read. Calling it again after success does nothing.
bool LoadRomFonts(std::string& error);

}  // namespace bronquel
