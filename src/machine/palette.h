// The colours the display shows for the 16 colour indices: the EGA's own
// (screen), reds on black that keep the eyes dark-adapted (night), or dark
// ink on white paper (print).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bronquel {

enum class PaletteName : std::uint8_t { kScreen, kNight, kPrint };

constexpr int kPaletteCount = 3;

using Palette = std::array<std::uint32_t, 16>;  // 0xRRGGBB by colour index

// The standard EGA colours: the screen palette.
extern const Palette kEgaPalette;

// The palette the display shows now; the screen palette unless changed.
extern PaletteName DisplayPalette;

// The 16 colours of a palette.
const Palette& PaletteColours(PaletteName palette);

// The palette after `palette` in the order screen, night, print, screen.
PaletteName NextPalette(PaletteName palette);

// "screen", "night" or "print".
std::string_view PaletteNameText(PaletteName palette);

// The palette of a name as PaletteNameText writes it, or nothing.
std::optional<PaletteName> PaletteNamed(std::string_view text);

}  // namespace bronquel
