// Composing the screen into RGB pixels: every glyph row in every colour
// pair and blink phase, and every colour index at either pixel of a pair.
// Each compose starts from a frame of a colour no palette has, so that a
// pixel left unwritten shows (the window's frame starts unfilled).
#include "machine/compose.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "machine/fonts.h"
#include "test_support.h"

namespace bronquel {
namespace {

class ComposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    Video.cursorHidden = true;
  }
  static void ComposeOverStaleFrame(bool blinkOn) {
    frame.fill(kNoPaletteColour);
    ComposeFrame(frame, blinkOn);
    ASSERT_EQ(std::count(frame.begin(), frame.end(), kNoPaletteColour), 0)
        << "pixels left unwritten";
  }
  static constexpr std::uint32_t kNoPaletteColour = 0xFF123456;
  static RgbFrame frame;
};
RgbFrame ComposeTest::frame;

TEST_F(ComposeTest, TextCellsShowTheirGlyphInTheirColoursAndBlinkingInkHides) {
  // Each of the 256 characters once per screen, each in a different
  // attribute, the blink bit included; screens shifted so that every
  // character meets many attributes.
  for (const int shift : {0, 37, 128 + 5}) {
    for (int i = 0; i < kTextColumns * kTextRows; ++i) {
      Video.cells[i] = TextCell{static_cast<std::uint8_t>(i % 256),
                                static_cast<std::uint8_t>((i / 3 + shift) % 256)};
    }
    for (const bool blinkOn : {true, false}) {
      ComposeOverStaleFrame(blinkOn);
      for (int i = 0; i < kTextColumns * kTextRows; ++i) {
        const TextCell cell = Video.cells[i];
        const bool ink = (cell.attribute & 0x80) == 0 || blinkOn;
        const std::uint32_t fg = kEgaPalette[cell.attribute & 0x0F];
        const std::uint32_t bg = kEgaPalette[(cell.attribute >> 4) & 0x07];
        for (int y = 0; y < kCellHeightPx; ++y) {
          for (int x = 0; x < kCellWidthPx; ++x) {
            const bool lit = ink && (Fonts.text[cell.character][y] & (0x80 >> x)) != 0;
            const int px = (i % kTextColumns) * kCellWidthPx + x;
            const int py = (i / kTextColumns) * kCellHeightPx + y;
            ASSERT_EQ(frame[py * kSurfaceWidth + px], lit ? fg : bg)
                << "cell " << i << " row " << y << " column " << x << " blink " << blinkOn;
          }
        }
      }
    }
  }
}

TEST_F(ComposeTest, GraphicsPixelsTakeTheirColourFromTheLowFourBits) {
  EnterGraphicsMode();
  // Every pair of indices (high bits set in half of them) at even and odd
  // positions.
  for (std::size_t i = 0; i < Framebuffer.pixels.size(); ++i) {
    Framebuffer.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 256);
  }
  ComposeOverStaleFrame(true);
  for (std::size_t i = 0; i < Framebuffer.pixels.size(); ++i) {
    ASSERT_EQ(frame[i], kEgaPalette[Framebuffer.pixels[i] & 0x0F]) << "pixel " << i;
  }
}

}  // namespace
}  // namespace bronquel
