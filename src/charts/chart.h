// bronquel-chart's work: one view drawn straight to a PNG file and its
// plotted objects listed, with no window and no script. The chart is the
// sky view's own drawing, so its pixels are those the program shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ephemeris/sky_places.h"
#include "parameters/view_string.h"

namespace bronquel {

enum class ListFormat { kTsv, kCsv, kJson };

struct ChartRequest {
  ViewString view;     // over BRONQUEL.SET and the clock
  std::string output;  // the PNG file; empty for none
  int scale = 1;       // 1..8 whole pixels
  bool list = false;   // the plotted objects on standard output
  ListFormat format = ListFormat::kTsv;
};

constexpr int kMinChartScale = 1;
constexpr int kMaxChartScale = 8;

// Exit statuses besides the program's own (12 without STARS.DAT, a
// run-time error's number) and the usage errors' 2.
constexpr int kExitChartNotWritten = 1;

// Draws the chart of `request` in the working folder and writes what it
// asks for. Returns the exit status, with one line on standard error for
// every failure; a PNG is written under a temporary name and renamed, so a
// file of the output's name is always whole.
int RunChart(const ChartRequest& request);

// One object the chart drew, and where.
struct ChartPlot {
  int recordIndex = 0;         // its Catalogue record, from 1
  HorizonDirection direction;  // where the chart placed it
  double screenX = 0;          // pixels, not yet truncated
  double screenY = 0;
};

// Given the objects a drawing of the current ViewParameters drew, returns
// their list in `format`: a header, then one object a line (for JSON an
// array of objects, one a line), in UTF-8.
std::string PlottedList(const std::vector<ChartPlot>& plots, ListFormat format);

}  // namespace bronquel
