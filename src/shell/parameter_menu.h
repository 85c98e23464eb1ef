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

// The compass name of an azimuth in degrees, truncated toward zero: "N" for
// 0 and 360, "NE" for 45 and so on; empty between the eight points.
std::string_view CompassName(double azimuthDeg);

// "View the sky": the chart for the current parameters, identification with
// the mouse, and back to the text screen with the mouse panel.
void ViewTheSky();

}  // namespace bronquel
