// The PC ROM fonts: the EGA's 8x14 text font and the 8x8 font that graphics
// text uses, as tables the build generates from Debian's fonts-pc
// (tools/make-fonts). Each glyph row is one byte, bit 7 the leftmost pixel,
// indexed by code page 437 byte.
#pragma once

#include <array>
#include <cstdint>

namespace bronquel {

using Glyph8x14 = std::array<std::uint8_t, 14>;
using Glyph8x8 = std::array<std::uint8_t, 8>;

struct RomFonts {
  std::array<Glyph8x14, 256> text{};
  std::array<Glyph8x8, 256> graphics{};
};

extern const RomFonts Fonts;

}  // namespace bronquel
