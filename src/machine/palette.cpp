#include "machine/palette.h"

namespace bronquel {

namespace {

constexpr std::array<std::string_view, kPaletteCount> kPaletteNames = {"screen", "night", "print"};

}  // namespace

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
