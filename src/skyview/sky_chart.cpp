#include "skyview/sky_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "catalogue/catalogue.h"
#include "ephemeris/sidereal_time.h"
#include "ephemeris/sky_places.h"
#include "parameters/view_parameters.h"
#include "screen/graphics.h"
#include "skyview/object_symbols.h"

namespace bronquel {

std::int32_t HorizonRow = kNoHorizonRow;
std::uint32_t PlottedCount = 0;
std::array<PlottedObject, kIdentificationCapacity + 1> IdentificationTable;

namespace {

// The window's bounds: the cosine of the angle from the view centre to a
// corner of the widest window, 1/sqrt(1 + (10/6)^2 + (7/6)^2), and the bounds
// on the plane coordinates across and up.
constexpr double kCornerCosine = 0.4411287733;
constexpr double kHorizontalBound = 1.0 / 6;
constexpr double kVerticalBound = 7.0 / 60;

// Plane to screen: x = 319.5 - 1914 X, y = 174.5 - 1705.7142858 Y (pixels).
constexpr double kScreenScaleX = 1914;
constexpr double kScreenCentreX = 319.5;
constexpr double kScreenScaleY = 1705.7142858;
constexpr double kScreenCentreY = 174.5;

// The horizon row: computed only while sin E is below sin(atan(7/6)), with
// its own scale and centre row.
constexpr double kHorizonSineLimit = 0.7592566024;
constexpr double kHorizonScale = 848.57 * 2;
constexpr double kHorizonCentreRow = 175;
constexpr int kHorizonColour = colour::kGreen;
constexpr std::int32_t kLastScreenRow = kNoHorizonRow - 1;
constexpr int kTopLineColour = colour::kBrown;

// The sines and cosines of one drawing, worked out once.
struct ViewFrame {
  double cosAzimuth, sinAzimuth;
  double cosElevation, sinElevation;
  double windowScale;
};

// Given a direction toward east, north and up, returns whether it falls
// inside the window, with its screen position when it does. Comparisons are
// written so that a value that is not a number falls outside.
bool ProjectDirection(const ViewFrame& view, const HorizonDirection& direction, double& screenX,
                      double& screenY) {
  const double east = direction.east;
  const double north = direction.north;
  const double up = direction.up;
  // Turned to the view: across (p), up the screen (Yv) and toward the centre (Z).
  const double p = north * view.sinAzimuth - east * view.cosAzimuth;
  const double q = -(north * view.cosAzimuth + east * view.sinAzimuth);
  const double yv = up * view.cosElevation + q * view.sinElevation;
  const double z = up * view.sinElevation - q * view.cosElevation;
  if (!(z > kCornerCosine)) return false;
  const double x = view.windowScale * p / z;
  if (!(std::abs(x) < kHorizontalBound)) return false;
  const double y = view.windowScale * yv / z;
  if (!(std::abs(y) < kVerticalBound)) return false;
  screenX = kScreenCentreX - kScreenScaleX * x;
  screenY = kScreenCentreY - kScreenScaleY * y;
  return true;
}

}  // namespace

std::int32_t HorizonRowFor(double sinElevation, double cosElevation, double windowScale) {
  if (!(sinElevation < kHorizonSineLimit)) return kNoHorizonRow;
  // Near -90 degrees cos E is almost 0 and the row lies far beyond any
  // integer: it is held at the end of the 32-bit range before it is converted.
  const double row =
      std::round(windowScale * kHorizonScale * sinElevation / cosElevation) + kHorizonCentreRow;
  if (std::isnan(row)) return kNoHorizonRow;
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (row <= kLowest) return std::numeric_limits<std::int32_t>::min();
  if (row >= kHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(row);
}

namespace {

// The view frame of ObserverAngles and the window scale of ViewParameters.
ViewFrame CurrentViewFrame() {
  ViewFrame view;
  view.cosAzimuth = std::cos(ObserverAngles.azimuthRad);
  view.sinAzimuth = std::sin(ObserverAngles.azimuthRad);
  view.cosElevation = std::cos(ObserverAngles.elevationRad);
  view.sinElevation = std::sin(ObserverAngles.elevationRad);
  view.windowScale = ViewParameters.WindowScale;
  return view;
}

// Each record's declination terms, kept between drawings: a declination
// changes only when the star file is read or the planets and the Moon are
// placed, and the terms are computed again when it did.
std::array<DeclinationTerms, CatalogueCapacity + 1> KeptDeclinationTerms;

}  // namespace

bool ProjectForView(const HorizonDirection& direction, double& screenX, double& screenY) {
  return ProjectDirection(CurrentViewFrame(), direction, screenX, screenY);
}

void DrawSkyView(PlotListener* listener) {
  BeginSkyPlaces();
  const ViewFrame view = CurrentViewFrame();

  HorizonRow = HorizonRowFor(view.sinElevation, view.cosElevation, view.windowScale);
  PlottedCount = 0;
  const int recordCount = std::min<int>(RecordCount, CatalogueCapacity);
  for (int i = 1; i <= recordCount; ++i) {
    const CatalogueRecord& record = Catalogue[i];
    double screenX = 0;
    double screenY = 0;
    const HorizonDirection direction = SkyDirectionOf(record, KeptDeclinationTerms[i]);
    if (!ProjectDirection(view, direction, screenX, screenY)) continue;
    CurrentRecord = record;
    ScreenX = screenX;
    ScreenY = screenY;
    DrawCatalogueObject();
    if (listener != nullptr) listener->Plotted(i, direction, screenX, screenY);
    ++PlottedCount;
    if (PlottedCount <= kIdentificationCapacity) {
      // Inside the window x lies in 0.5..638.5 and y in -24.5..373.5.
      IdentificationTable[PlottedCount] = {static_cast<std::int16_t>(i),
                                           static_cast<std::int16_t>(ScreenX),
                                           static_cast<std::int16_t>(ScreenY)};
    }
  }
}

void ShowTopLine(std::string_view text) {
  setfillstyle(fill_pattern::kSolid, 0);
  bar(0, 0, getmaxx(), textheight("X"));
  setcolor(kTopLineColour);
  moveto(0, 0);
  outtext(std::string(text));
}

void DrawSkyNotice() {
  const std::string_view notice = SkyPlacesNotice();
  if (!notice.empty()) ShowTopLine(notice);
}

void DrawHorizon() {
  if (HorizonRow > kLastScreenRow) return;
  setcolor(kHorizonColour);
  line(0, HorizonRow, getmaxx(), HorizonRow);
}

void DrawSkyChart(PlotListener* listener) {
  DrawSkyView(listener);
  DrawHorizon();
  DrawSkyNotice();
}

}  // namespace bronquel
