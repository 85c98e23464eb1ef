// The parameter menu: the program's home screen and main loop. It shows the
// current view parameters as a 13-entry menu, runs the entry picked and
// shows the menu again, until Escape.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "screen/menu_box.h"

namespace bronquel {

struct ViewParameterSet;

// The menu's box: light grey on blue with light red letters, a shadow, and
// Escape to end the program.
constexpr MenuBoxStyle kParameterMenuStyle{
    .frameAttr = 23,
    .textAttr = 23,
    .hotAttr = 28,
    .shadow = true,
    .saveBackground = false,
    .escapeAllowed = true,
};

void RunParameterMenu();

// One entry of the menu: its text for a set of view parameters (the menu
// box takes its first character as the letter that picks it), and its
// action.
struct MenuRow {
  std::string (*text)(const ViewParameterSet& view);
  void (*action)();
};
constexpr int kMenuEntryCount = 13;
extern const std::array<MenuRow, kMenuEntryCount> ParameterMenuRows;

// The 13 entry texts for the current ViewParameters.
MenuEntries BuildMenuEntries();

// "View the sky": the chart for the current parameters, identification with
// the mouse, and back to the text screen with the mouse panel.
void ViewTheSky();

}  // namespace bronquel
