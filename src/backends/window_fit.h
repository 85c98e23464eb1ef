// Where the 640x350 picture goes in a window of any size: scaled by the
// largest whole number that fits, centred, with black bars around it, so
// that every pixel is a clean block; when even 1x does not fit, shrunk to
// fit (nearest neighbour). The EGA monitor's 4:3 shape stretches the
// picture's height to three quarters of its width.
#pragma once

#include <optional>
#include <string_view>

namespace bronquel {

enum class PixelAspect {
  kSquare,      // 640x350 shows as 640x350
  kFourByThree  // 640x350 shows as 640x480, as on an EGA monitor
};

// "1:1" or "4:3".
std::optional<PixelAspect> ParsePixelAspect(std::string_view text);

struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The size of the picture at 1x in the given shape.
PictureRect UnscaledPicture(PixelAspect aspect);

// The largest whole-number scale at which the picture fits in width x
// height pixels; 0 when not even 1x fits.
int LargestWholeScale(int width, int height, PixelAspect aspect);

// The usable desktop area less the window's frame: the scale of a new
// window, the largest whole one up to `largest` at which the window with
// its frame fits, and at least 1.
struct DesktopRoom {
  int usableWidth = 0, usableHeight = 0;  // SDL_GetDisplayUsableBounds
  int frameWidth = 0, frameHeight = 0;    // the borders, both sides together
};
int FirstWindowScale(const DesktopRoom& room, PixelAspect aspect, int largest);

// The picture's place in an output of width x height pixels.
PictureRect FitPicture(int width, int height, PixelAspect aspect);

// A point of the output to the picture pixel under it (0..639, 0..349),
// clamped to the picture's edge when it lies in the bars.
void OutputToPicture(const PictureRect& picture, int outputX, int outputY, int& pictureX,
                     int& pictureY);

// The output point in the middle of picture pixel (pictureX, pictureY);
// OutputToPicture takes it back to that pixel whenever the picture is shown
// at 1x or more.
void PictureToOutput(const PictureRect& picture, int pictureX, int pictureY, int& outputX,
                     int& outputY);

}  // namespace bronquel
