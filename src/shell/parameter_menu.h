// The parameter menu: the program's home screen and main loop. It shows the
// current view parameters as a 13-entry menu, runs the entry picked and
// shows the menu again, until Escape.
#pragma once

#include <string>
#include <string_view>

#include "screen/menu_box.h"

namespace bronquel {

void RunParameterMenu();

// The 13 entry texts for the current ViewParameters.
MenuEntries BuildMenuEntries();

// "View the sky": the chart for the current parameters, identification with
// the mouse, and back to the text screen with the mouse panel.
void ViewTheSky();

}  // namespace bronquel
