// Where the picture goes in a window: whole-number scales, centred, and the
// shrunk fit when not even 1x fits; and mouse points mapped both ways.
#include "backends/window_fit.h"

#include <gtest/gtest.h>

namespace bronquel {
namespace {

struct FitCase {
  int width, height;
  PixelAspect aspect;
  PictureRect picture;
};

TEST(FitPicture, ScalesByTheLargestWholeNumberCentredOrShrinksToFit) {
  const FitCase cases[] = {
      {640, 350, PixelAspect::kSquare, {0, 0, 640, 350}},
      {1279, 699, PixelAspect::kSquare, {319, 174, 640, 350}},  // just short of 2x
      {1280, 700, PixelAspect::kSquare, {0, 0, 1280, 700}},
      {1920, 1080, PixelAspect::kSquare, {0, 15, 1920, 1050}},     // full HD: 3x
      {3840, 1000, PixelAspect::kSquare, {1280, 150, 1280, 700}},  // height limits: 2x
      {2000, 400, PixelAspect::kSquare, {680, 25, 640, 350}},
      {1280, 1024, PixelAspect::kFourByThree, {0, 32, 1280, 960}},
      {1920, 1080, PixelAspect::kFourByThree, {320, 60, 1280, 960}},
      {640, 479, PixelAspect::kFourByThree, {1, 0, 638, 479}},  // below 1x: shrunk
      {320, 400, PixelAspect::kSquare, {0, 112, 320, 175}},     // width limits
      {800, 175, PixelAspect::kSquare, {240, 0, 320, 175}},     // height limits
      {1, 1, PixelAspect::kSquare, {0, 0, 1, 1}},               // never empty
  };
  for (const FitCase& c : cases) {
    const PictureRect got = FitPicture(c.width, c.height, c.aspect);
    EXPECT_EQ(got, c.picture) << c.width << "x" << c.height << ": got " << got.x << "," << got.y
                              << " " << got.width << "x" << got.height;
  }
}

TEST(FitPicture, ParsesTheTwoShapes) {
  EXPECT_EQ(ParsePixelAspect("1:1"), PixelAspect::kSquare);
  EXPECT_EQ(ParsePixelAspect("4:3"), PixelAspect::kFourByThree);
  for (const char* bad : {"", "4:3 ", "16:9", "1", "4/3"}) EXPECT_FALSE(ParsePixelAspect(bad));
}

TEST(FitPicture, MapsOutputPointsToPicturePixelsAndBack) {
  const PictureRect fitted =
      FitPicture(1000, 1000, PixelAspect::kFourByThree);  // 640x480 at 180,260
  int px = 0, py = 0;
  OutputToPicture(fitted, 180, 260, px, py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
  OutputToPicture(fitted, 180 + 639, 260 + 479, px, py);
  EXPECT_EQ(px, 639);
  EXPECT_EQ(py, 349);
  // The bars clamp to the picture's edge.
  OutputToPicture(fitted, 0, 999, px, py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 349);
  // Each picture pixel's middle maps back onto that pixel at every scale
  // from 1x up, the 4:3 rows of uneven height included.
  for (const PictureRect picture : {FitPicture(1920, 1080, PixelAspect::kSquare), fitted,
                                    FitPicture(1920, 1080, PixelAspect::kFourByThree)}) {
    for (int x = 0; x < 640; ++x) {
      for (int y = 0; y < 350; ++y) {
        int ox = 0, oy = 0;
        PictureToOutput(picture, x, y, ox, oy);
        OutputToPicture(picture, ox, oy, px, py);
        ASSERT_EQ(px, x) << "at " << picture.width << "x" << picture.height;
        ASSERT_EQ(py, y) << "at " << picture.width << "x" << picture.height;
      }
    }
  }
}

}  // namespace
}  // namespace bronquel

namespace bronquel {
namespace {

TEST(FirstWindowScale, FitsTheWindowWithItsFrameInTheUsableArea) {
  struct Case {
    DesktopRoom room;
    PixelAspect aspect;
    int scale;
  };
  const Case cases[] = {
      {{1280, 1024, 0, 0}, PixelAspect::kSquare, 2},   // no frame: 1280x700 fits exactly
      {{1280, 1024, 8, 30}, PixelAspect::kSquare, 1},  // a frame 8 wide: 1288 does not
      {{1920, 1040, 8, 30}, PixelAspect::kSquare, 2},  // room for 3x, but 2x is the most
      {{1920, 1040, 8, 30}, PixelAspect::kFourByThree, 2},
      {{1920, 1000, 8, 30}, PixelAspect::kFourByThree, 2},  // 960 + 30 high
      {{1920, 980, 8, 30}, PixelAspect::kFourByThree, 1},
      {{600, 300, 8, 30}, PixelAspect::kSquare, 1},  // not even 1x: still 1x
      {{0, 0, 0, 0}, PixelAspect::kSquare, 1},       // nothing known
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstWindowScale(c.room, c.aspect, 2), c.scale)
        << c.room.usableWidth << "x" << c.room.usableHeight << " frame " << c.room.frameWidth << "x"
        << c.room.frameHeight;
  }
}

}  // namespace
}  // namespace bronquel
