// Snapshots of the screen: NAME.png (640x350, exactly what the window shows)
// and NAME.txt (the text rows, or the strings drawn on the graphics surface).
#pragma once

#include <cstdint>
#include <string>

namespace bronquel {

// The screen's text as UTF-8: in text mode the 25 rows without trailing
// blanks; in graphics mode each string drawn since the mode was entered.
std::string ScreenTextDump();

// Writes the PNG of `frame` (0xRRGGBB pixels); false when it cannot.
bool WritePng(const std::string& path, const std::uint32_t* frame, int width, int height);

// Writes DIR/NAME.png and DIR/NAME.txt of the current screen.
bool WriteSnapshot(const std::string& directory, const std::string& name);

}  // namespace bronquel
