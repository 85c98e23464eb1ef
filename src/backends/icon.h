// Bronquel's icon, drawn from a few shapes in the EGA's colours: a night
// sky in a rounded tile over a green horizon, a crescent Moon and stars.
// The same shapes give the window's icon, the PNGs of each size and the
// scalable SVG.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bronquel {

// The window's icon, drawn at build time by tools/make-icon (generated
// window_icon.cpp, linked with the window only): DrawIcon(kWindowIconPx).
constexpr int kWindowIconPx = 64;
extern const std::array<std::uint32_t, kWindowIconPx * kWindowIconPx> WindowIcon;

// The icon at size x size pixels, row by row, 0xAARRGGBB (straight alpha),
// each pixel the average of a grid of samples.
std::vector<std::uint32_t> DrawIcon(int size);

// The icon as an SVG document.
std::string IconSvg();

}  // namespace bronquel
