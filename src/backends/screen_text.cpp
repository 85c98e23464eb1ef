/*
 * Builds a dump of newline-ended UTF-8 lines from code page 437 bytes, taken from the text log or
 * the cells as the video mode decides.
 */
#include "backends/screen_text.h"

#include "machine/cp437.h"
#include "machine/framebuffer.h"
#include "machine/video.h"

namespace bronquel {

std::string ScreenTextDump() {
  std::string dump;
  if (Video.mode == DisplayMode::kGraphics) {
    for (const std::string& text : Framebuffer.textLog) dump += Cp437ToUtf8(text) + "\n";
    return dump;
  }
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < kTextColumns; ++column) {
      line += static_cast<char>(CellAt(column, row).character);
    }
    // A row of spaces still adds its newline, so line positions keep matching screen rows.
    std::string text = Cp437ToUtf8(line);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    dump += text + "\n";
  }
  return dump;
}

}  // namespace bronquel
