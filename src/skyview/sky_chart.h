// The sky chart: every catalogue record projected from the observer onto the
// plane touching the sky at the view centre (gnomonic, never rolled: up is
// toward the zenith), drawn with its symbol when it falls inside the window,
// and the first 400 drawn positions kept for identification.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ephemeris/sky_places.h"

namespace bronquel {

// Where one drawn object landed.
struct PlottedObject {
  std::int16_t recordIndex = 0;  // its Catalogue record, from 1
  std::int16_t x = 0;            // ScreenX truncated toward zero
  std::int16_t y = 0;            // ScreenY truncated toward zero
};

constexpr int kIdentificationCapacity = 400;
constexpr std::int32_t kNoHorizonRow = 350;  // the row when no horizon line is drawn

// The screen row of the horizon of the last drawing, or kNoHorizonRow. Far
// above the screen it is negative, at most down to the int32 minimum.
extern std::int32_t HorizonRow;

// How many objects the last drawing drew; it keeps counting past 400.
extern std::uint32_t PlottedCount;

// Entry k (1..min(PlottedCount, 400)) is the k-th drawn object; index 0 is
// unused so that the numbering matches.
extern std::array<PlottedObject, kIdentificationCapacity + 1> IdentificationTable;

// Given sin E and cos E of the view elevation and the window scale (0.1..1),
// returns the horizon's screen row: W * 848.57 * 2 * tan E rounded (halves
// away from zero) plus 175 while sin E is below sin(atan(7/6)), else 350. A
// row beyond the 32-bit range (E near -90 degrees) is held at its end, so far
// above the screen stays far above it; a value that is not a number gives 350.
std::int32_t HorizonRowFor(double sinElevation, double cosElevation, double windowScale);

// Given a direction in the horizon frame, returns whether the chart of the
// view prepared by BeginSkyPlaces (ObserverAngles) and ViewParameters'
// window scale holds it, with its screen position when it does: the
// projection DrawSkyView uses.
bool ProjectForView(const HorizonDirection& direction, double& screenX, double& screenY);

// Told of every object a drawing draws, in drawing order, past the 400th too.
class PlotListener {
 public:
  PlotListener() = default;
  PlotListener(const PlotListener&) = delete;
  PlotListener& operator=(const PlotListener&) = delete;
  virtual ~PlotListener() = default;
  // Record `recordIndex` (from 1) was drawn from `direction` at the screen
  // position given in pixels, not yet truncated.
  virtual void Plotted(int recordIndex, const HorizonDirection& direction, double screenX,
                       double screenY) = 0;
};

// Projects every Catalogue record by the current ViewParameters, draws those
// inside the window with DrawCatalogueObject, and fills HorizonRow,
// PlottedCount and IdentificationTable; tells `listener`, when given, of
// each object drawn. The surface must be in graphics mode.
void DrawSkyView(PlotListener* listener = nullptr);

// Draws the horizon in green across row HorizonRow when it is 349 or less.
void DrawHorizon();

// Replaces the chart's top strip with one line in brown (the strip is blanked
// to black first), as the identification line is shown.
void ShowTopLine(std::string_view text);

// Shows the source of places' notice on the top strip when it has one (a
// date the true sky does not cover); otherwise draws nothing.
void DrawSkyNotice();

// The whole chart as "View the sky" shows it and bronquel-chart writes it:
// DrawSkyView (telling `listener`), DrawHorizon, DrawSkyNotice.
void DrawSkyChart(PlotListener* listener = nullptr);

}  // namespace bronquel
