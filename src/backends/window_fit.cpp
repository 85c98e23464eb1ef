/*
 * Works out where the picture lies in a window and converts positions between the two. The
 * unscaled size for the chosen pixel shape is the base for the whole-number scale, which in turn
 * sizes both the first window and the fitted rectangle. The two conversions take that rectangle,
 * so they must be given the one the picture is drawn in.
 */
#include "backends/window_fit.h"

#include <algorithm>

#include "machine/framebuffer.h"

namespace bronquel {

namespace {

// 640 pixels across at 4:3 are 480 lines high.
constexpr int kFourByThreeHeightPx = kSurfaceWidth * 3 / 4;

// The middle of the output pixels [first, last] that show picture pixel
// `pixel` when `pixels` picture pixels span `length` output pixels.
int MiddleOutputOf(int pixel, int pixels, int length) {
  const auto ceilDiv = [](long a, long b) { return static_cast<int>((a + b - 1) / b); };
  const int first = ceilDiv(static_cast<long>(pixel) * length, pixels);
  const int last = std::max(first, ceilDiv(static_cast<long>(pixel + 1) * length, pixels) - 1);
  return (first + last) / 2;
}

PictureRect Centred(int width, int height, int pictureWidth, int pictureHeight) {
  return PictureRect{(width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth,
                     pictureHeight};
}

}  // namespace

std::optional<PixelAspect> ParsePixelAspect(std::string_view text) {
  if (text == "1:1") return PixelAspect::kSquare;
  if (text == "4:3") return PixelAspect::kFourByThree;
  return std::nullopt;
}

PictureRect UnscaledPicture(PixelAspect aspect) {
  const int height = aspect == PixelAspect::kSquare ? kSurfaceHeight : kFourByThreeHeightPx;
  return PictureRect{0, 0, kSurfaceWidth, height};
}

int LargestWholeScale(int width, int height, PixelAspect aspect) {
  const PictureRect unit = UnscaledPicture(aspect);
  if (width <= 0 || height <= 0) return 0;
  return std::min(width / unit.width, height / unit.height);
}

int FirstWindowScale(const DesktopRoom& room, PixelAspect aspect, int largest) {
  const int scale = LargestWholeScale(room.usableWidth - room.frameWidth,
                                      room.usableHeight - room.frameHeight, aspect);
  // A desktop too small for 1x still gets 1. The inner max keeps the upper bound from dropping
  // below the lower, which std::clamp requires.
  return std::clamp(scale, 1, std::max(1, largest));
}

PictureRect FitPicture(int width, int height, PixelAspect aspect) {
  const PictureRect unit = UnscaledPicture(aspect);
  const int scale = LargestWholeScale(width, height, aspect);
  if (scale >= 1) return Centred(width, height, unit.width * scale, unit.height * scale);
  // Smaller than 1x: the side that limits fills the output exactly.
  if (static_cast<long>(width) * unit.height <= static_cast<long>(height) * unit.width) {
    // A 320x300 window with square pixels is limited by its width: the height is 320 * 350 / 640 =
    // 175. At least 1 is kept, so OutputToPicture never divides by zero with this rectangle.
    const int fitted = std::max(1, width * unit.height / unit.width);
    return Centred(width, height, std::max(1, width), fitted);
  }
  const int fitted = std::max(1, height * unit.width / unit.height);
  return Centred(width, height, fitted, std::max(1, height));
}

void OutputToPicture(const PictureRect& picture, int outputX, int outputY, int& pictureX,
                     int& pictureY) {
  const long dx = outputX - picture.x;
  const long dy = outputY - picture.y;
  // A position in the bars around the picture lands on the nearest edge pixel: 10 left of a 2x
  // picture gives -5, clamped to 0.
  pictureX = static_cast<int>(
      std::clamp(dx * kSurfaceWidth / picture.width, 0L, static_cast<long>(kSurfaceWidth - 1)));
  pictureY = static_cast<int>(
      std::clamp(dy * kSurfaceHeight / picture.height, 0L, static_cast<long>(kSurfaceHeight - 1)));
}

void PictureToOutput(const PictureRect& picture, int pictureX, int pictureY, int& outputX,
                     int& outputY) {
  outputX = picture.x + MiddleOutputOf(pictureX, kSurfaceWidth, picture.width);
  outputY = picture.y + MiddleOutputOf(pictureY, kSurfaceHeight, picture.height);
}

}  // namespace bronquel
