/*
 * Runs the main loop from one table whose rows pair a function that builds an entry's text with
 * the action for picking it. Each pass rebuilds the texts from ViewParameters, lets the menu box
 * set the selection and calls that row's action, so a parameter changed by an action shows on the
 * next pass. The sky view is one of these actions and returns to text mode before the menu is
 * drawn again.
 */
#include "shell/parameter_menu.h"

#include <array>

#include "ephemeris/sky_places.h"
#include "parameters/compass.h"
#include "parameters/view_parameters.h"
#include "screen/console.h"
#include "screen/graphics.h"
#include "screen/mouse.h"
#include "screen/number_entry.h"
#include "screen/text_helpers.h"
#include "shell/help_screen.h"
#include "shell/mouse_panel.h"
#include "shell/prompts.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "skyview/identification.h"
#include "skyview/sky_chart.h"

namespace bronquel {

namespace {

constexpr int kMenuLeft = 9;
constexpr int kMenuTop = 3;
constexpr std::string_view kMenuTitle = "STAR FINDER PARAMETERS";
// One byte, 248 in code page 437, so the sign takes a single screen cell.
constexpr char kDegreeSign = '\xF8';

// The label of the window-size index that a window-size text reads as.
std::string_view WindowSizeLabel(std::string_view windowSizeText) {
  const auto index = ParseWholeNumber(windowSizeText);
  // The text counts from 1, so "1" gives WindowSizeLabels[0]. The range is checked before the cast
  // to size_t, where 0 - 1 would wrap to a huge index; text out of range gets an empty label.
  if (!index || *index < 1 || *index > static_cast<std::int64_t>(WindowSizeLabels.size())) {
    return {};
  }
  return WindowSizeLabels[static_cast<std::size_t>(*index - 1)];
}

}  // namespace

// One row per entry, in menu order: how its text is built from the view
// parameters (its first character is the letter that picks it), and what
// picking it does.
const std::array<MenuRow, kMenuEntryCount> ParameterMenuRows = {{
    {[](const ViewParameterSet& v) { return "Month = " + IntToText(v.Month); }, MonthPrompt},
    {[](const ViewParameterSet& v) { return "Day = " + IntToText(v.Day); }, DayPrompt},
    {[](const ViewParameterSet& v) { return "Year = " + IntToText(v.Year); }, YearPrompt},
    {[](const ViewParameterSet& v) { return "Time (24hr) = " + v.TimeText; }, TimePrompt},
    {[](const ViewParameterSet& v) { return "Zone (U.S.) = " + v.ZoneText; }, ZonePrompt},
    {[](const ViewParameterSet& v) {
       return "Location = " + v.LatitudeText + kDegreeSign + "N " + v.LongitudeText + kDegreeSign +
              "W";
     },
     LocationPrompt},
    {[](const ViewParameterSet& v) {
       // The number comes from AzimuthText but the compass name from Azimuth, so the two fields
       // must change together.
       return "Azimuth = " + v.AzimuthText + kDegreeSign + "  " +
              std::string(CompassName(v.Azimuth));
     },
     AzimuthPrompt},
    {[](const ViewParameterSet& v) {
       return "Elevation = " + v.ElevationText + kDegreeSign + " above horizon";
     },
     ElevationPrompt},
    {[](const ViewParameterSet& v) {
       return "Window size = " + v.WindowSizeText + " (" +
              std::string(WindowSizeLabel(v.WindowSizeText)) + kDegreeSign + ")";
     },
     WindowSizePrompt},
    {[](const ViewParameterSet&) { return std::string("Save view parameters"); }, SaveViewSettings},
    {[](const ViewParameterSet&) { return std::string("Recall view parameters"); },
     RecallViewSettings},
    {[](const ViewParameterSet&) { return std::string("Help screen"); }, ShowHelpScreen},
    {[](const ViewParameterSet&) { return std::string("View the sky"); }, ViewTheSky},
}};

MenuEntries BuildMenuEntries() {
  MenuEntries entries;
  for (std::size_t i = 0; i < ParameterMenuRows.size(); ++i) {
    entries[i] = ParameterMenuRows[i].text(ViewParameters);
  }
  return entries;
}

void ViewTheSky() {
  PlaceViewSolarSystemBodies();
  ClearScreen();
  setgraphmode(GraphicsMode);
  SetMouseAreaFullScreen();
  DrawSkyChart();
  IdentifyObjects();
  restorecrtmode();
  ClearScreen();
  // Clearing the screen took the panel away, so it is drawn again before the menu returns.
  ShowMousePanel();
}

void RunParameterMenu() {
  std::uint8_t selection = 1;
  ShowMousePanel();
  for (;;) {
    MenuBox(kMenuLeft, kMenuTop, kParameterMenuStyle, BuildMenuEntries(), kMenuEntryCount,
            kMenuTitle, selection);
    // Set after the box is drawn and before the action runs, so that prompts start in the
    // program's colours.
    SetTextBackground(kProgramBackground);
    SetTextColor(kProgramForeground);
    if (selection == 0) return;
    // Selections count from 1 and 0 has already returned, so 13 picks row 12, the sky view.
    ParameterMenuRows[selection - 1].action();
  }
}

}  // namespace bronquel
