#include "machine/palette.h"

namespace bronquel {

namespace {

constexpr Palette kScreenColours = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Night: black stays black; every other colour becomes a pure red whose
// level follows the colour's luma (Rec. 601 weights, per mille), lifted so
// that the darkest (blue, luma 19) still shows: 48 + luma * 207 / 255.
constexpr std::uint32_t kNightFloor = 48;
constexpr std::uint32_t kNightSpan = 207;
constexpr std::uint32_t kFullLevel = 255;

constexpr std::uint32_t NightColour(std::uint32_t rgb) {
  if (rgb == 0) return 0;
  const std::uint32_t luma =
      (299 * (rgb >> 16) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF) + 500) / 1000;
  return (kNightFloor + (luma * kNightSpan + kFullLevel / 2) / kFullLevel) << 16;
}

constexpr Palette NightColours() {
  Palette night{};
  for (std::size_t i = 0; i < night.size(); ++i) night[i] = NightColour(kScreenColours[i]);
  return night;
}

// Print: black is the paper; the star colours and the glyphs become dark
// inks of their hue, white (the brightest stars, Jupiter, the text) black,
// and the horizon (green), the identification line (brown) and the greys
// neutral greys, so that a home printer needs little ink and no colour.
constexpr Palette kPrintColours = {
    0xFFFFFF,  // black: the paper
    0x0000A0,  // blue
    0x808080,  // green: the horizon, the text screens' background
    0x006A6A,  // cyan
    0x900000,  // red
    0x800080,  // magenta
    0x404040,  // brown: the identification line
    0x606060,  // light grey
    0x9A9A9A,  // dark grey
    0x2040C0,  // light blue
    0x006000,  // light green
    0x006080,  // light cyan
    0xC00000,  // light red
    0xA000A0,  // light magenta
    0x705800,  // yellow
    0x000000,  // white
};

constexpr std::array<Palette, kPaletteCount> kPalettes = {kScreenColours, NightColours(),
                                                          kPrintColours};

constexpr std::array<std::string_view, kPaletteCount> kPaletteNames = {"screen", "night", "print"};

}  // namespace

const Palette kEgaPalette = kScreenColours;

PaletteName DisplayPalette = PaletteName::kScreen;

const Palette& PaletteColours(PaletteName palette) {
  return kPalettes[static_cast<std::size_t>(palette)];
}

PaletteName NextPalette(PaletteName palette) {
  return static_cast<PaletteName>((static_cast<int>(palette) + 1) % kPaletteCount);
}

std::string_view PaletteNameText(PaletteName palette) {
  return kPaletteNames[static_cast<std::size_t>(palette)];
}

std::optional<PaletteName> PaletteNamed(std::string_view text) {
  for (std::size_t i = 0; i < kPaletteNames.size(); ++i) {
    if (kPaletteNames[i] == text) return static_cast<PaletteName>(i);
  }
  return std::nullopt;
}

}  // namespace bronquel
