// The display's palettes: night keeps every colour's brightness in reds on
// black, print puts dark ink on white paper, and everything composed (text,
// the hardware cursor, the chart, the mouse pointer) takes the shown one.
#include "machine/palette.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "machine/compose.h"
#include "machine/video.h"
#include "screen/console.h"
#include "screen/mouse.h"
#include "test_support.h"

namespace bronquel {
namespace {

int Red(std::uint32_t rgb) {
  return static_cast<int>(rgb >> 16);
}
int Green(std::uint32_t rgb) {
  return static_cast<int>((rgb >> 8) & 0xFF);
}
int Blue(std::uint32_t rgb) {
  return static_cast<int>(rgb & 0xFF);
}
double Luma(std::uint32_t rgb) {
  return 0.299 * Red(rgb) + 0.587 * Green(rgb) + 0.114 * Blue(rgb);
}

TEST(Palette, NightIsRedsThatKeepTheBrightnessOrder) {
  const Palette& night = PaletteColours(PaletteName::kNight);
  EXPECT_EQ(night[0], 0u);
  for (std::size_t i = 0; i < night.size(); ++i) {
    EXPECT_EQ(Green(night[i]) + Blue(night[i]), 0) << "colour " << i;
    if (i > 0) {
      EXPECT_GE(Red(night[i]), 48) << "colour " << i << " must show on black";
    }
    for (std::size_t j = 0; j < night.size(); ++j) {
      if (Luma(kEgaPalette[i]) < Luma(kEgaPalette[j])) {
        EXPECT_LT(Red(night[i]), Red(night[j])) << "colours " << i << " and " << j;
      }
    }
  }
  EXPECT_EQ(night[15], 0xFF0000u);  // white is the brightest red
}

TEST(Palette, PrintIsDarkInkOnWhitePaper) {
  const Palette& print = PaletteColours(PaletteName::kPrint);
  EXPECT_EQ(print[0], 0xFFFFFFu);
  EXPECT_EQ(print[15], 0x000000u);
  // Star colours (blue, red, light red, yellow, white, light cyan) and the
  // planets' inks: all dark on the paper.
  for (int colour : {1, 4, 5, 6, 9, 11, 12, 13, 14, 15}) {
    EXPECT_LT(Luma(print[colour]), 128) << "colour " << colour;
  }
  // The horizon, the identification line and the greys print in grey.
  for (int colour : {2, 6, 7, 8}) {
    EXPECT_EQ(Red(print[colour]), Green(print[colour])) << "colour " << colour;
    EXPECT_EQ(Green(print[colour]), Blue(print[colour])) << "colour " << colour;
    EXPECT_GT(Luma(print[colour]), 0) << "colour " << colour;
    EXPECT_LT(Luma(print[colour]), 255) << "colour " << colour;
  }
}

TEST(Palette, CyclesAndIsNamed) {
  EXPECT_EQ(NextPalette(PaletteName::kScreen), PaletteName::kNight);
  EXPECT_EQ(NextPalette(PaletteName::kNight), PaletteName::kPrint);
  EXPECT_EQ(NextPalette(PaletteName::kPrint), PaletteName::kScreen);
  for (PaletteName palette : {PaletteName::kScreen, PaletteName::kNight, PaletteName::kPrint}) {
    EXPECT_EQ(PaletteNamed(PaletteNameText(palette)), palette);
  }
  EXPECT_FALSE(PaletteNamed("Night"));
  EXPECT_FALSE(PaletteNamed("red"));
}

TEST(Palette, TheScreenIsTheEgaDisplays) {
  // Written out here from the EGA's colours, brown at 6 and not dark yellow.
  const Palette kEga = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  EXPECT_EQ(PaletteColours(PaletteName::kScreen), kEga);
}

class ComposedPalette : public ::testing::Test {
 protected:
  void SetUp() override { ResetVirtualPc(); }
  void TearDown() override { DisplayPalette = PaletteName::kScreen; }
};

// Every pixel of a composed frame is one of the shown palette's colours.
void ExpectOnlyColoursOf(const RgbFrame& frame, const Palette& palette) {
  for (std::size_t i = 0; i < frame.size(); ++i) {
    ASSERT_NE(std::find(palette.begin(), palette.end(), frame[i]), palette.end())
        << "pixel " << i << " is " << std::hex << frame[i];
  }
}

TEST_F(ComposedPalette, TextCursorChartAndPointerTakeTheShownPalette) {
  static RgbFrame frame;
  TextAttribute = 47;  // white on green, the program's own screens
  ClearScreen();
  WriteText("Press any key");
  DisplayPalette = PaletteName::kNight;
  ComposeFrame(frame, true);
  ExpectOnlyColoursOf(frame, PaletteColours(PaletteName::kNight));
  EXPECT_EQ(frame[kSurfaceWidth * 100 + 600], PaletteColours(PaletteName::kNight)[2]);

  EnterGraphicsMode();
  putpixel(10, 10, 14);
  ASSERT_TRUE(MousePresent());
  SetSkyPointer(SkyPointerShape);
  SetMouseAreaFullScreen();
  SetMousePixel(100, 50);
  ShowMouse();
  for (PaletteName palette : {PaletteName::kNight, PaletteName::kPrint}) {
    DisplayPalette = palette;
    ComposeFrame(frame, true);
    ExpectOnlyColoursOf(frame, PaletteColours(palette));
    EXPECT_EQ(frame[0], PaletteColours(palette)[0]);
    EXPECT_EQ(frame[kSurfaceWidth * 10 + 10], PaletteColours(palette)[14]);
    EXPECT_EQ(frame[kSurfaceWidth * 50 + 100], PaletteColours(palette)[15]);  // the pointer's tip
  }
}

}  // namespace
}  // namespace bronquel
