#include "shell/parameter_menu.h"

#include <array>
#include <cmath>

#include "ephemeris/planet_positions.h"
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
constexpr std::uint8_t kMenuFrameAttr = 23;  // light grey on blue
constexpr std::uint8_t kMenuTextAttr = 23;
constexpr std::uint8_t kMenuHotAttr = 28;  // light red on blue
constexpr int kMenuEntryCount = 13;
constexpr std::string_view kMenuTitle = "STAR FINDER PARAMETERS";
constexpr char kDegreeSign = '\xF8';

// The label of the window-size index that WindowSizeText reads as.
std::string_view WindowSizeLabel() {
  const auto index = ParseWholeNumber(ViewParameters.WindowSizeText);
  if (!index || *index < 1 || *index > static_cast<std::int64_t>(WindowSizeLabels.size())) {
    return {};
  }
  return WindowSizeLabels[static_cast<std::size_t>(*index - 1)];
}

void RunMenuAction(std::uint8_t selection) {
  switch (selection) {
    case 1:
      MonthPrompt();
      break;
    case 2:
      DayPrompt();
      break;
    case 3:
      YearPrompt();
      break;
    case 4:
      TimePrompt();
      break;
    case 5:
      ZonePrompt();
      break;
    case 6:
      LocationPrompt();
      break;
    case 7:
      AzimuthPrompt();
      break;
    case 8:
      ElevationPrompt();
      break;
    case 9:
      WindowSizePrompt();
      break;
    case 10:
      SaveViewSettings();
      break;
    case 11:
      RecallViewSettings();
      break;
    case 12:
      ShowHelpScreen();
      break;
    case 13:
      ViewTheSky();
      break;
    default:
      break;
  }
}

}  // namespace

MenuEntries BuildMenuEntries() {
  const ViewParameterSet& view = ViewParameters;
  const std::string degree(1, kDegreeSign);
  MenuEntries entries;
  entries[0] = "Month = " + IntToText(view.Month);
  entries[1] = "Day = " + IntToText(view.Day);
  entries[2] = "Year = " + IntToText(view.Year);
  entries[3] = "Time (24hr) = " + view.TimeText;
  entries[4] = "Zone (U.S.) = " + view.ZoneText;
  entries[5] =
      "Location = " + view.LatitudeText + degree + "N " + view.LongitudeText + degree + "W";
  entries[6] =
      "Azimuth = " + view.AzimuthText + degree + "  " + std::string(CompassName(view.Azimuth));
  entries[7] = "Elevation = " + view.ElevationText + degree + " above horizon";
  entries[8] =
      "Window size = " + view.WindowSizeText + " (" + std::string(WindowSizeLabel()) + degree + ")";
  entries[9] = "Save view parameters";
  entries[10] = "Recall view parameters";
  entries[11] = "Help screen";
  entries[12] = "View the sky";
  return entries;
}

void ViewTheSky() {
  PlaceSolarSystemBodies();
  ClearScreen();
  setgraphmode(GraphicsMode);
  SetMouseAreaFullScreen();
  DrawSkyView();
  DrawHorizon();
  IdentifyObjects();
  restorecrtmode();
  ClearScreen();
  ShowMousePanel();
}

void RunParameterMenu() {
  std::uint8_t selection = 1;
  ShowMousePanel();
  for (;;) {
    MenuBox(kMenuLeft, kMenuTop, kMenuFrameAttr, kMenuTextAttr, kMenuHotAttr, BuildMenuEntries(),
            kMenuEntryCount, kMenuTitle, true, false, true, selection);
    SetTextBackground(kProgramBackground);
    SetTextColor(kProgramForeground);
    if (selection == 0) return;
    RunMenuAction(selection);
  }
}

}  // namespace bronquel
