/*
 * Lets DrawBox make the inside of the box the active window, writes the lines into it from its
 * top-left, then restores the full-screen window.
 */
#include "shell/mouse_panel.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "screen/console.h"
#include "screen/text_helpers.h"
#include "shell/startup.h"

namespace bronquel {

namespace {

// The panel's inner area, attribute (white on brown) and lines.
constexpr int kPanelLeft = 50;
constexpr int kPanelTop = 5;
constexpr int kPanelRight = 67;
constexpr int kPanelBottom = 13;
// DrawBox splits this into background 111 / 16 = 6 and text colour 111 % 16 = 15.
constexpr std::uint8_t kPanelAttribute = 111;
constexpr std::string_view kPanelLines[] = {
    " Use mouse to",
    "  select star",
    "    or planet.",
    "",
    " Left button =",
    "  display data.",
    "",
    " Right button =",
    "  return to menu.",
};

}  // namespace

void ShowMousePanel() {
  DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kPanelAttribute, kPanelAttribute, true);
  const std::size_t count = std::size(kPanelLines);
  for (std::size_t i = 0; i < count; ++i) {
    WriteText(kPanelLines[i]);
    // Rows 5 to 13 hold exactly nine lines, so no line end follows the last.
    if (i + 1 < count) WriteLineEnd();
  }
  ResetWindow(kPanelLeft, kPanelTop, kProgramAttribute);
}

}  // namespace bronquel
