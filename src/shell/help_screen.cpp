/*
 * Fills a cleared screen with the help file, one line per row, and waits for a key; if the file
 * cannot be opened, a message takes its place. The caller's text attribute is put back before the
 * final clear.
 */
#include "shell/help_screen.h"

#include "screen/colours.h"
#include "screen/console.h"
#include "screen/text_file.h"

namespace bronquel {

namespace {

constexpr const char* kHelpFileName = "mirvalen.hlp";
constexpr std::uint8_t kHelpAttribute = 7;  // light grey on black
constexpr int kHelpRows = 24;
constexpr std::size_t kHelpLineLength = 255;
constexpr int kPromptColour = colour::kLightRed;

void ShowHelpLines(TextFileReader& file) {
  int row = 1;
  // The end is tested after the read, so an empty file still gives one blank row.
  do {
    const std::string line = file.ReadLine(kHelpLineLength);
    GoToXY(1, row);
    WriteText(line);
    ++row;
  } while (!file.AtEnd() && row <= kHelpRows);
  GoToXY(1, kHelpRows);
  SetTextColor(kPromptColour);
  WriteText("Press any key to proceed .. ");
  WaitForKey();
}

}  // namespace

void ShowHelpScreen() {
  const std::uint8_t keptAttribute = TextAttribute;
  TextAttribute = kHelpAttribute;
  ClearScreen();
  TextFileReader file;
  if (file.Open(kHelpFileName)) {
    ShowHelpLines(file);
  } else {
    WriteText("Cannot find help file.  Press any key..");
    WriteLineEnd();
    WaitForKey();
  }
  TextAttribute = keptAttribute;
  ClearScreen();
}

}  // namespace bronquel
