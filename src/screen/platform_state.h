// What the screen layer remembers between calls, as one value: the graphics
// operations' colours, fill and position, the console's attribute, window
// and half-read key, the mouse operations' registers, and the saved text
// area. A fresh start is one assignment, Platform = PlatformState{}, beside
// Machine = MachineState{} for the virtual PC below. The names the program
// uses (TextAttribute, ActiveWindow, SharedMouseRegisters, SavedArea, ...)
// refer to their parts of it.
#pragma once

#include "screen/console.h"
#include "screen/graphics.h"
#include "screen/mouse.h"
#include "screen/text_helpers.h"

namespace bronquel {

struct PlatformState {
  GraphicsState graphics;
  ConsoleState console;
  MouseInterfaceState mouse;
  SavedAreaRecord savedArea;
};

extern PlatformState Platform;

}  // namespace bronquel
