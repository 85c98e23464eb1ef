// Snapshots of the screen: NAME.png (640x350, exactly what the window shows)
// and NAME.txt (the text rows, or the strings drawn on the graphics surface);
// and the picture a user saves from the window.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "backends/screen_text.h"

namespace bronquel {

enum class PngPixels {
  kRgb,  // 0xRRGGBB
  kRgba  // 0xAARRGGBB, alpha not premultiplied
};

enum class PngEffort {
  kSmallest,  // libpng's choice of row filters and zlib's default level
  kFastest    // no row filter and zlib's fastest level: about half the time
};

// Writes the PNG of `pixels`, replacing a file of that name; false with
// errno set when it cannot, and then no partial file is left behind.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              PngPixels format = PngPixels::kRgb, PngEffort effort = PngEffort::kSmallest);

// Writes the PNG of `pixels` under a new hidden name made from `pattern`
// (a path ending in XXXXXX, as mkstemp takes), with the mode of any new
// file (0666 less the umask), for the caller to put in under its own name;
// `pattern` then holds the name. False with errno set, and no file left,
// when it cannot.
bool WriteTemporaryPng(std::string& pattern, const std::uint32_t* pixels, int width, int height,
                       PngPixels format = PngPixels::kRgb, PngEffort effort = PngEffort::kSmallest);

// Writes DIR/NAME.png and DIR/NAME.txt of the current screen.
bool WriteSnapshot(const std::string& directory, const std::string& name);

// "bronquel-YYYYMMDD-HHMMSS.png" for the local time `when`; a later attempt
// in the same second adds "-2", "-3", ...
std::string PictureFileName(const std::tm& when, int attempt);

// Saves the picture on the screen (in the blink phase that shows blinking
// text, without the mouse's cursor) as a new PNG in the working folder,
// named by the local time `now`; it appears whole, and never in place of
// another file. True with the path written in `path`; false with the
// reason in `error`.
bool SaveScreenPicture(std::time_t now, std::string& path, std::string& error);

}  // namespace bronquel
