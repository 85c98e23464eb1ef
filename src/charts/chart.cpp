/*
 * Carries out one chart request: it sets up the view, loads the stars, draws the sky without a
 * window, and then writes the picture as a PNG, lists the plotted objects, or does both. RunChart
 * takes the steps in a fixed order, since the drawing depends on the global catalogue and view
 * parameters that the earlier steps prepare. While the chart is drawn, a listener collects the
 * objects reported to it, and the list is built from those. Failures come back as exit statuses.
 */
#include "charts/chart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "backends/snapshot.h"
#include "catalogue/catalogue.h"
#include "catalogue/name_tables.h"
#include "catalogue/star_file.h"
#include "charts/text_fields.h"
#include "charts/view_options.h"
#include "cli/command_line.h"
#include "ephemeris/sidereal_time.h"
#include "ephemeris/sky_places.h"
#include "machine/compose.h"
#include "machine/cp437.h"
#include "machine/host.h"
#include "machine/units.h"
#include "machine/video.h"
#include "parameters/view_parameters.h"
#include "screen/graphics.h"
#include "shell/startup.h"
#include "skyview/identification.h"
#include "skyview/sky_chart.h"

namespace bronquel {

namespace {

constexpr const char* kProgram = "bronquel-chart";
constexpr double kSecondsPerMinute = 60;
constexpr std::size_t kCodeStart = 3;  // the constellation code: characters 4..6 of a name
constexpr std::size_t kCodeLength = 3;

// DrawSkyChart calls back into this while it draws, so `plots` holds the objects in the order they
// were reported, with their screen positions not yet cut to whole pixels.
class Collector : public PlotListener {
 public:
  void Plotted(int recordIndex, const HorizonDirection& direction, double screenX,
               double screenY) override {
    plots.push_back({recordIndex, direction, screenX, screenY});
  }
  std::vector<ChartPlot> plots;
};

// Sexagesimal text of a value in hours or degrees: sign (when `signed`),
// two-digit whole part, minutes and seconds with `decimals` decimals.
std::string Sexagesimal(double value, bool withSign, int decimals) {
  // Taken from the value itself, because a whole part of 0 cannot carry a sign: -0.5 with one
  // decimal becomes "-00:30:00.0".
  const bool negative = value < 0;
  const double scale = std::pow(10.0, decimals);
  // Rounded once, in units of the last decimal, so that 59.96 s carries.
  const double units = std::round(std::abs(value) * 3600 * scale);
  const double perMinute = kSecondsPerMinute * scale;
  // All three parts are split from the one rounded count. With one decimal, 9.99999 is 359999.64
  // units, rounded to 360000; divided by 36000 that is 10 with nothing left, so the text is
  // "10:00:00.0" and not "09:59:60.0".
  const long long whole = static_cast<long long>(units / (perMinute * 60));
  const long long minutes = static_cast<long long>(std::fmod(units, perMinute * 60) / perMinute);
  const double seconds = std::fmod(units, perMinute) / scale;
  char text[64];
  std::snprintf(text, sizeof text, "%s%02lld:%02lld:%0*.*f", withSign ? (negative ? "-" : "+") : "",
                whole, minutes, decimals + 3, decimals, seconds);
  return text;
}

struct ListRow {
  std::string name, constellation, magnitude, rightAscension, declination, altitude, azimuth, x, y;
};

ListRow RowOf(const ChartPlot& plot) {
  const CatalogueRecord& record = Catalogue[static_cast<std::size_t>(plot.recordIndex)];
  ListRow row;
  std::string name = Cp437ToUtf8(IdentificationName(record));
  const auto first = name.find_first_not_of(' ');
  const auto last = name.find_last_not_of(' ');
  row.name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
  // For "ALPORI" this is "ORI". The planets and the Moon get an empty column, since a piece such
  // as the "S *" of "MARS *" is no constellation code.
  const std::string code =
      record.Name.size() > kCodeStart ? record.Name.substr(kCodeStart, kCodeLength) : "";
  if (FindConstellation(code)) row.constellation = code;
  // For planets and the Moon the magnitude field holds the marker -3 or -4, not a brightness, so
  // the column stays empty; JsonLine turns that into null.
  if (!IsPlanet(record) && !IsMoon(record)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", record.Magnitude);
    row.magnitude = text;
  }
  double rightAscension = 0;
  double declination = 0;
  ShownPlaceOf(record, rightAscension, declination);
  double hours = rightAscension * kHoursPerRadian;
  hours = std::fmod(hours, 24);
  if (hours < 0) hours += 24;
  row.rightAscension = Sexagesimal(hours, false, 3);
  // 23.99999999 hours rounds up to "24:00:00.000", which the range step above cannot catch, so the
  // finished text is tested and turned back to zero.
  if (row.rightAscension.starts_with("24")) row.rightAscension = Sexagesimal(0, false, 3);
  row.declination = Sexagesimal(declination * kDegreesPerRadian, true, 1);
  const HorizonDirection& d = plot.direction;
  // Counted from north through east: due east gives 90 degrees, while due west comes out as -90
  // and is turned into 270.
  double azimuth = std::atan2(d.east, d.north);
  if (azimuth < 0) azimuth += kTwoPi;
  char text[32];
  std::snprintf(text, sizeof text, "%.4f",
                std::atan2(d.up, std::hypot(d.east, d.north)) * kDegreesPerRadian);
  row.altitude = text;
  std::snprintf(text, sizeof text, "%.4f", azimuth * kDegreesPerRadian);
  row.azimuth = text;
  row.x = std::to_string(static_cast<int>(plot.screenX));
  row.y = std::to_string(static_cast<int>(plot.screenY));
  return row;
}

// Must keep the order of `fields` in SeparatedLine, which carries no names of its own. JsonLine
// spells out its keys separately, so a new column means changing all three.
constexpr const char* kColumns[] = {"name",     "constellation", "magnitude", "ra", "dec",
                                    "altitude", "azimuth",       "x",         "y"};

std::string JsonLine(const ListRow& row) {
  const auto number = [](const std::string& text) { return text.empty() ? "null" : text; };
  return "{\"name\": " + JsonString(row.name) +
         ", \"constellation\": " + JsonString(row.constellation) +
         ", \"magnitude\": " + number(row.magnitude) +
         ", \"ra\": " + JsonString(row.rightAscension) +
         ", \"dec\": " + JsonString(row.declination) + ", \"altitude\": " + row.altitude +
         ", \"azimuth\": " + row.azimuth + ", \"x\": " + row.x + ", \"y\": " + row.y + "}";
}

std::string SeparatedLine(const ListRow& row, ListFormat format) {
  const std::string* fields[] = {&row.name,
                                 &row.constellation,
                                 &row.magnitude,
                                 &row.rightAscension,
                                 &row.declination,
                                 &row.altitude,
                                 &row.azimuth,
                                 &row.x,
                                 &row.y};
  std::string line;
  for (const std::string* field : fields) {
    // Comparing the pointers, and not only testing for an empty line, keeps the separator after an
    // empty name; without it such a row would lose a column.
    if (!line.empty() || field != fields[0]) line += format == ListFormat::kCsv ? ',' : '\t';
    line += format == ListFormat::kCsv ? CsvField(*field) : *field;
  }
  return line;
}

// The PNG of the composed chart at `scale`, written whole under a temporary
// name beside `path` and renamed over it; false with the reason in `error`.
bool WriteChartPng(const std::string& path, int scale, std::string& error) {
  static RgbFrame frame;
  ComposeFrame(frame, true, MouseLayer::kLeftOut);
  const int width = kSurfaceWidth * scale;
  const int height = kSurfaceHeight * scale;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division repeats each source pixel: at scale 3, output columns 0..2 read column 0
      // and columns 3..5 read column 1.
      pixels[static_cast<std::size_t>(y) * width + x] =
          frame[(y / scale) * kSurfaceWidth + x / scale];
    }
  }
  const std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  // The temporary file goes into the target's own folder, since rename cannot move a file across
  // file systems. A bare file name has no parent path and means the current folder.
  if (folder.empty()) folder = ".";
  std::string temporary = (folder / ".bronquel-chart-XXXXXX").string();
  // The fastest encoding: a chart is drawn to be used at once.
  if (!WriteTemporaryPng(temporary, pixels.data(), width, height, PngPixels::kRgb,
                         PngEffort::kFastest)) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // The reason is read before unlink, which may change errno.
    error = "cannot write " + path + ": " + std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

// Refuses an output that is there but no regular file (a folder, a device):
// the rename would replace it.
bool OutputIsUsable(const std::string& path, std::string& error) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link is refused as well, even one to a regular
  // file.
  if (lstat(path.c_str(), &info) != 0) return true;  // a new file
  if (S_ISREG(info.st_mode)) return true;
  error = "cannot write " + path + ": " +
          (S_ISDIR(info.st_mode) ? "Is a directory" : "not a regular file");
  return false;
}

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return status;
}

// The chart itself, as "View the sky" draws it.
std::vector<ChartPlot> DrawChart() {
  int driver = GraphicsDriver;
  int mode = GraphicsMode;
  initgraph(driver, mode, "");
  // The bodies' records follow the stars, so this needs the RecordCount that LoadStarFile set, and
  // it must come before DrawSkyChart so that they are drawn at their places for this view.
  PlaceViewSolarSystemBodies();
  setgraphmode(GraphicsMode);
  Collector collector;
  DrawSkyChart(&collector);
  // The notice is on the chart, as the sky view shows it, and said here too.
  if (const std::string_view notice = SkyPlacesNotice(); !notice.empty()) {
    std::fprintf(stderr, "%s: %.*s\n", kProgram, static_cast<int>(notice.size()), notice.data());
  }
  // A member of a local object is not moved from automatically; without std::move the vector would
  // be copied.
  return std::move(collector.plots);
}

}  // namespace

std::string PlottedList(const std::vector<ChartPlot>& plots, ListFormat format) {
  std::string out;
  if (format == ListFormat::kJson) {
    out = "[";
    for (std::size_t i = 0; i < plots.size(); ++i) {
      out += i == 0 ? "\n" : ",\n";
      out += JsonLine(RowOf(plots[i]));
    }
    // With no plots nothing follows the opening bracket, so the result is "[]" on one line.
    return out + (plots.empty() ? "]\n" : "\n]\n");
  }
  for (const char* column : kColumns) {
    if (column != kColumns[0]) out += format == ListFormat::kCsv ? ',' : '\t';
    out += column;
  }
  out += '\n';
  for (const ChartPlot& plot : plots) out += SeparatedLine(RowOf(plot), format) + "\n";
  return out;
}

int RunChart(const ChartRequest& request) {
  std::string error;
  // Checked first, so that an output that cannot be used fails before any loading or drawing.
  if (!request.output.empty() && !OutputIsUsable(request.output, error)) {
    return Fail(error, kExitChartNotWritten);
  }
  try {
    ApplyViewChoices(request.view);
    StartViewParameters(request.view);
    StarFileProgress quiet;
    if (!LoadStarFile(quiet)) return Fail("cannot open STARS.DAT", kExitNoStarFile);
    const std::vector<ChartPlot> plots = DrawChart();
    // Written before the list, so when the PNG fails no list is printed.
    if (!request.output.empty() && !WriteChartPng(request.output, request.scale, error)) {
      return Fail(error, kExitChartNotWritten);
    }
    if (request.list) {
      if (PrintToStandardOutput(kProgram, PlottedList(plots, request.format)) != 0)
        return kExitChartNotWritten;
    }
  } catch (const ProgramExit& exit) {
    return exit.status;  // a run-time error, reported on standard error
  }
  return 0;
}

}  // namespace bronquel
