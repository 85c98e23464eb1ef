/*
 * Brings the program from a blank start to the parameter menu and ends it with an exit code.
 * Graphics, mouse and star file are proven in turn, and each failure shows its message, waits for
 * a key and ends through EndProgram, so later steps can rely on all three. Date, time and saved
 * settings then fill the view parameters before a chart or the menu uses them.
 */
#include "shell/startup.h"

#include <string>

#include "catalogue/star_file.h"
#include "ephemeris/sky_places.h"
#include "machine/host.h"
#include "machine/palette.h"
#include "parameters/view_parameters.h"
#include "screen/console.h"
#include "screen/graphics.h"
#include "screen/mouse.h"
#include "shell/parameter_menu.h"
#include "shell/prompts.h"
#include "shell/settings_file.h"

namespace bronquel {

std::optional<ViewString> StartView;

// A view without a palette keeps the shown one, and nothing here turns the accurate model off
// again.
void ApplyViewChoices(const ViewString& view) {
  if (view.palette) DisplayPalette = *view.palette;
  if (view.accurate) ChosenSkyModel = SkyModel::kAccurate;
}

namespace {

// The mouse test: without a driver the program cannot go on.
void RequireMouse() {
  if (MousePresent()) return;
  WriteLineEnd();
  WriteLineEnd();
  WriteText("Mouse not available.  Cannot proceed.  Press any key ..");
  WriteLineEnd();
  WaitForKey();
  // Set before the clear, so that the emptied screen is left in the plain colours.
  TextAttribute = kPlainAttribute;
  ClearScreen();
  EndProgram(kExitNoMouse);
}

void ShowHelpHint() {
  GoToXY(kPromptColumn, kPromptRow);
  ClearToEndOfLine();
  WriteText("Press H for help screen .. ");
}

// The running count after "Reading in star data - ", and the notice on the
// row below when the file is longer than the catalogue holds.
class StarCountDisplay : public StarFileProgress {
 public:
  // Takes the cursor as the count's place, so construct it right after the text that the count
  // follows.
  StarCountDisplay() : column_(WhereX()), row_(WhereY()) {}
  void LineStarted(int count) override {
    GoToXY(column_, row_);
    WriteText(std::to_string(count) + "   ");
  }
  void FileTooLong() override {
    // One row below the count, which stays readable; the next LineStarted moves the cursor back by
    // itself.
    GoToXY(kPromptColumn, kPromptRow + 1);
    ClearToEndOfLine();
    WriteText("Only the first " + std::to_string(kMaxStars) +
              " stars of STARS.DAT are read.  Press any key .. ");
    WaitForKey();
    GoToXY(kPromptColumn, kPromptRow + 1);
    ClearToEndOfLine();
  }

 private:
  int column_, row_;  // where the count is written
};

}  // namespace

void LoadStarsWithCount() {
  GoToXY(kPromptColumn, kPromptRow);
  ClearToEndOfLine();
  WriteText("Reading in star data - ");
  StarCountDisplay display;
  if (LoadStarFile(display)) return;
  WriteText("Cannot find STARS.DAT file.  Press any key .. ");
  WaitForKey();
  TextAttribute = kPlainAttribute;
  ClearScreen();
  EndProgram(kExitNoStarFile);
}

void StartGraphics() {
  // Copies, because initgraph takes both as variables it may change.
  int driver = GraphicsDriver;
  int mode = GraphicsMode;
  initgraph(driver, mode, "");
  // Kept in a variable because reading graphresult resets it, and the message below needs the
  // code.
  const int result = graphresult();
  if (result == 0) return;
  WriteText("Graphics error:");
  WriteLineEnd();
  WriteText(grapherrormsg(result));
  WriteLineEnd();
  WriteText("Program aborted... Press any key ..");
  WriteLineEnd();
  WaitForKey();
  EndProgram(kExitGraphicsError);
}

void ShowTitleScreen() {
  GoToXY(1, 3);
  WriteText("                              BRONQUEL");
  GoToXY(1, 6);
  WriteText("  Hardware requirements: EGA or VGA color display, and Mouse.");
  GoToXY(1, 7);
  WriteText("  Requires STARS.DAT file. See MIRVALEN.DOC file for details.");
  GoToXY(kPromptColumn, kPromptRow);
  WriteText("Press any key to proceed..");
  WaitForKey();
}

void RunBronquel() {
  TextAttribute = kProgramAttribute;
  StartGraphics();
  // Graphics mode was only tried out; the title, messages and menu need text mode.
  restorecrtmode();
  ClearScreen();
  if (!StartView) ShowTitleScreen();
  RequireMouse();
  LoadStarsWithCount();
  ShowHelpHint();
  ReadSystemDate();
  ReadSystemTime();
  RecallViewSettings();
  // After the recall, which would otherwise overwrite the fields set by the view.
  if (StartView) {
    ApplyViewString(*StartView);
    ViewTheSky();
  }
  RunParameterMenu();
  TextAttribute = kPlainAttribute;
  ClearScreen();
  EndProgram(0);
}

}  // namespace bronquel
