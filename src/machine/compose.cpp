#include "machine/compose.h"

#include <bit>
#include <cstring>

#include "machine/fonts.h"
#include "machine/mouse_driver.h"
#include "machine/video.h"

namespace bronquel {

namespace {

const Palette& Colours() {
  return PaletteColours(DisplayPalette);
}

// Each glyph row byte as eight pixel masks (bit 7 the leftmost pixel), so a
// cell row is eight selects between two colours the compiler can vectorise.
using RowMasks = std::array<std::array<std::uint32_t, kCellWidthPx>, 256>;
constexpr RowMasks MakeRowMasks() {
  RowMasks masks{};
  for (std::size_t bits = 0; bits < masks.size(); ++bits) {
    for (int x = 0; x < kCellWidthPx; ++x) masks[bits][x] = (bits & (0x80u >> x)) ? ~0u : 0u;
  }
  return masks;
}
constexpr RowMasks kRowMasks = MakeRowMasks();

// What a cell row needs to be drawn: its glyph and its two colours.
struct CellInk {
  const Glyph8x14* glyph;
  std::uint32_t background;
  std::uint32_t difference;  // foreground XOR background
};

CellInk InkOf(TextCell cell, bool blinkOn) {
  const std::uint32_t foreground = Colours()[cell.attribute & 0x0F];
  const std::uint32_t background = Colours()[(cell.attribute >> 4) & 0x07];
  // Blinking text in its hidden phase shows only its background.
  static constexpr Glyph8x14 kBlank{};
  const bool inkShows = (cell.attribute & 0x80) == 0 || blinkOn;
  return CellInk{inkShows ? &Fonts.text[cell.character] : &kBlank, background,
                 foreground ^ background};
}

// One text row, scan line by scan line, so that the frame is written in order.
void ComposeTextRow(RgbFrame& frame, int row, const std::array<CellInk, kTextColumns>& inks) {
  std::uint32_t* out = &frame[row * kCellHeightPx * kSurfaceWidth];
  for (int y = 0; y < kCellHeightPx; ++y) {
    for (const CellInk& ink : inks) {
      const auto& masks = kRowMasks[(*ink.glyph)[y]];
      // Computed apart and then stored, so that the stores cannot alias the
      // masks and the eight pixels go as a vector.
      std::array<std::uint32_t, kCellWidthPx> pixels;
      for (int x = 0; x < kCellWidthPx; ++x)
        pixels[x] = ink.background ^ (masks[x] & ink.difference);
      std::memcpy(out, pixels.data(), sizeof pixels);
      out += kCellWidthPx;
    }
  }
}

// The BIOS counts cursor lines in an 8-line cell; the EGA's cell has 14.
void ComposeHardwareCursor(RgbFrame& frame) {
  if (Video.cursorHidden || Video.cursorFirstLine > Video.cursorLastLine) return;
  const int first = Video.cursorFirstLine * kCellHeightPx / 8;
  const int last = (Video.cursorLastLine + 1) * kCellHeightPx / 8 - 1;
  const TextCell cell = CellAt(Video.cursorColumn, Video.cursorRow);
  const std::uint32_t colour = Colours()[cell.attribute & 0x0F];
  for (int y = first; y <= last && y < kCellHeightPx; ++y) {
    std::uint32_t* out = &frame[(Video.cursorRow * kCellHeightPx + y) * kSurfaceWidth +
                                Video.cursorColumn * kCellWidthPx];
    for (int x = 0; x < kCellWidthPx; ++x) out[x] = colour;
  }
}

void ComposeText(RgbFrame& frame, bool blinkOn, bool mouseShown) {
  const int mouseColumn = MouseDriver.x / kDriverUnitsPerCell;
  const int mouseRow = MouseDriver.y / kDriverUnitsPerCell;
  std::array<CellInk, kTextColumns> inks{};
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      TextCell cell = CellAt(column, row);
      if (mouseShown && column == mouseColumn && row == mouseRow) {
        // The driver's software cursor: (cell AND screen mask) XOR cursor mask.
        const std::uint16_t word = static_cast<std::uint16_t>(
            (((cell.attribute << 8) | cell.character) & MouseDriver.textScreenMask) ^
            MouseDriver.textCursorMask);
        cell =
            TextCell{static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
      }
      inks[static_cast<std::size_t>(column)] = InkOf(cell, blinkOn);
    }
    ComposeTextRow(frame, row, inks);
  }
  if (blinkOn) ComposeHardwareCursor(frame);
}

// The graphics pointer: each pixel becomes (pixel AND screen bit) XOR cursor
// bit, with a set bit standing for all four colour planes.
void ComposePointer(RgbFrame& frame) {
  const int left = MouseDriver.x - MouseDriver.hotSpotX;
  const int top = MouseDriver.y - MouseDriver.hotSpotY;
  for (int r = 0; r < 16; ++r) {
    const int y = top + r;
    if (y < 0 || y >= kSurfaceHeight) continue;
    for (int c = 0; c < 16; ++c) {
      const int x = left + c;
      if (x < 0 || x >= kSurfaceWidth) continue;
      const std::uint16_t bit = static_cast<std::uint16_t>(0x8000 >> c);
      std::uint8_t index = Framebuffer.pixels[y * kSurfaceWidth + x];
      if ((MouseDriver.pointerScreenMask[r] & bit) == 0) index = 0;
      if (MouseDriver.pointerCursorMask[r] & bit) index ^= 0x0F;
      frame[y * kSurfaceWidth + x] = Colours()[index];
    }
  }
}

// The colours of every pair of neighbouring pixels, left one in the low
// word: one look-up writes two pixels.
using PairPalette = std::array<std::uint64_t, 256>;
PairPalette MakePairPalette(const std::array<std::uint32_t, 16>& palette) {
  PairPalette pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i)
    pairs[i] = palette[i & 0x0F] | std::uint64_t{palette[i >> 4]} << 32;
  return pairs;
}

static_assert(std::endian::native == std::endian::little, "two pixels go as one word");

void ComposeGraphics(RgbFrame& frame, bool mouseShown) {
  // One table of pixel pairs per palette, made on first use.
  static const std::array<PairPalette, kPaletteCount> kPairs = {
      MakePairPalette(PaletteColours(PaletteName::kScreen)),
      MakePairPalette(PaletteColours(PaletteName::kNight)),
      MakePairPalette(PaletteColours(PaletteName::kPrint))};
  const PairPalette& pairs = kPairs[static_cast<std::size_t>(DisplayPalette)];
  const std::uint8_t* in = Framebuffer.pixels.data();
  std::uint32_t* out = frame.data();
  for (std::size_t i = 0; i < frame.size(); i += 2) {
    const std::uint64_t two = pairs[(in[i] & 0x0F) | (in[i + 1] & 0x0F) << 4];
    std::memcpy(out + i, &two, sizeof two);
  }
  if (mouseShown) ComposePointer(frame);
}

}  // namespace

bool FrameBlinks() {
  if (Video.mode != DisplayMode::kText) return false;
  if (!Video.cursorHidden) return true;
  for (const TextCell& cell : Video.cells) {
    if ((cell.attribute & 0x80) != 0) return true;
  }
  return false;
}

void ComposeFrame(RgbFrame& frame, bool blinkOn, MouseLayer mouse) {
  const bool mouseShown = mouse == MouseLayer::kDrawn && MouseCursorVisible();
  if (Video.mode == DisplayMode::kText) {
    ComposeText(frame, blinkOn, mouseShown);
  } else {
    ComposeGraphics(frame, mouseShown);
  }
}

}  // namespace bronquel
