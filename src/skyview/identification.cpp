#include "skyview/identification.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "catalogue/name_tables.h"
#include "ephemeris/sky_places.h"
#include "machine/units.h"
#include "screen/console.h"
#include "screen/graphics.h"
#include "screen/mouse.h"
#include "screen/text_helpers.h"
#include "skyview/sky_chart.h"

namespace bronquel {

namespace {

constexpr int kMinutesPerUnit = 60;
constexpr int kHoursPerDay = 24;
constexpr char kDegreeSign = '\xF8';  // code page 437

constexpr std::size_t kLabelLength = 27;
constexpr std::size_t kGreekLength = 3;
constexpr std::size_t kCodeLength = 3;

constexpr char kEscape = 27;

// The mouse pointer's start, in pixels: the middle of the surface.
constexpr int kPointerStartX = 320;
constexpr int kPointerStartY = 175;

// x truncated toward zero as a 32-bit whole number, held at the ends of the
// range; 0 for a value that is not a number.
std::int32_t WholePart(double x) {
  if (std::isnan(x)) return 0;
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::trunc(x), kLowest, kHighest));
}

// The minutes of a fraction: |fraction| * 60 rounded, halves away from zero.
std::int32_t MinutesOf(double fraction) {
  return WholePart(std::round(std::abs(fraction) * kMinutesPerUnit));
}

std::string_view Prefix(std::string_view text, std::size_t length) {
  return text.substr(0, std::min(length, text.size()));
}

std::string CutLabel(std::string label) {
  if (label.size() > kLabelLength) label.resize(kLabelLength);
  return label;
}

// The label of a catalogue name: the Greek letter (or the first three
// characters without their trailing blanks) and the constellation (or the last
// three characters).
std::string LabelOf(std::string_view name) {
  const std::string_view greek = Prefix(name, kGreekLength);
  const std::string_view code = name.size() > kGreekLength
                                    ? Prefix(name.substr(kGreekLength), kCodeLength)
                                    : std::string_view{};
  const auto genitive = FindConstellation(code);
  std::string label(1, ' ');
  label += Prefix(genitive ? *genitive : code, kLabelLength);
  label = CutLabel(std::move(label));
  if (const auto letter = FindGreekLetter(greek)) return CutLabel(std::string(*letter) + label);
  std::string_view kept = greek;
  if (kept.size() == kGreekLength && kept[2] == ' ') {
    kept = kept.substr(0, 2);
    if (kept[1] == ' ') kept = kept.substr(0, 1);
  }
  return CutLabel(std::string(kept) + label);
}

}  // namespace

std::string RightAscensionText(double rightAscensionRad) {
  // The exact factor: a right ascension of STARS.DAT on a half minute then
  // reads back just above the half and rounds up, as halves away from zero must.
  const double hours = rightAscensionRad / kRadiansPerHour;
  std::int32_t whole = WholePart(hours);
  const double fraction = hours - std::trunc(hours);
  std::int32_t minutes = MinutesOf(fraction);
  if (fraction < 0) minutes = -minutes;
  if (minutes == kMinutesPerUnit) {
    minutes = 0;
    ++whole;
    if (whole == kHoursPerDay) whole = 0;  // 23h59.99m is 0h0m
  } else if (minutes == -kMinutesPerUnit) {
    minutes = 0;
    --whole;
  }
  return IntToText(whole) + "h" + IntToText(minutes) + "m";
}

std::string DeclinationText(double declinationRad) {
  const double degrees = declinationRad / kRadiansPerDegree;
  std::int32_t whole = WholePart(degrees);
  std::int32_t minutes = MinutesOf(degrees - std::trunc(degrees));
  if (minutes == kMinutesPerUnit) {
    minutes = 0;
    whole += degrees < 0 ? -1 : 1;
  }
  // A whole part of 0 has no sign of its own.
  const std::string wholeText = (degrees < 0 && whole == 0) ? "-0" : IntToText(whole);
  return wholeText + kDegreeSign + IntToText(minutes) + "'";
}

std::string IdentificationName(const CatalogueRecord& record) {
  std::string label = LabelOf(record.Name);
  const auto properName = FindProperName(record.Name);
  if (!properName) return label;
  if (HasSolarSystemMark(label)) return std::string(*properName);
  return std::string(*properName) + " (" + label + ")";
}

std::string IdentificationLine(const CatalogueRecord& record) {
  double rightAscension = 0;
  double declination = 0;
  ShownPlaceOf(record, rightAscension, declination);
  const std::string coordinates =
      " RA=" + RightAscensionText(rightAscension) + "  DEC=" + DeclinationText(declination);
  // A planet or the Moon has no magnitude on its line.
  const bool solarSystem = FindProperName(record.Name) && HasSolarSystemMark(LabelOf(record.Name));
  if (solarSystem) return IdentificationName(record) + coordinates;
  return IdentificationName(record) + "  mag=" + RealToText(record.Magnitude, 1) + coordinates;
}

int NearestPlottedEntry(std::uint16_t x, std::uint16_t y) {
  const int count = static_cast<int>(
      std::min<std::uint32_t>(PlottedCount, static_cast<std::uint32_t>(kIdentificationCapacity)));
  int best = 0;
  std::int32_t bestDistance = 0;
  for (int k = 1; k <= count; ++k) {
    const std::int32_t dx = std::int32_t{x} - IdentificationTable[k].x;
    const std::int32_t dy = std::int32_t{y} - IdentificationTable[k].y;
    const std::int32_t distance = dx * dx + dy * dy;
    if (best == 0 || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return best;
}

void IdentifyObjects() {
  SetSkyPointer(SkyPointerShape);
  SetMouseAreaPixel(0, 0, getmaxx(), getmaxy());
  SetMousePixel(kPointerStartX, kPointerStartY);
  // The chart is drawn in far less time than a click lasts: a button still
  // held from picking "View the sky" is no press on the chart.
  ShowMouse();
  while (QueryButtonRelease(0) != 0) {
  }
  HideMouse();
  for (;;) {
    ShowMouse();
    char key = 0;
    std::uint16_t buttons = 0;
    std::uint16_t mx = kPointerStartX;
    std::uint16_t my = kPointerStartY;
    do {
      if (KeyPressed()) key = ReadKey();
      int x = 0;
      int y = 0;
      buttons = GetMousePixel(x, y);  // the position read with the press is the one used
      mx = static_cast<std::uint16_t>(x);
      my = static_cast<std::uint16_t>(y);
    } while (buttons == 0 && key != kEscape);
    if (key == kEscape) {
      HideMouse();
      return;
    }
    while (QueryButtonRelease(buttons) != 0) {
    }
    HideMouse();
    const int best = NearestPlottedEntry(mx, my);
    if (best > 0) {
      const int record = IdentificationTable[best].recordIndex;
      if (record >= 1 && record <= CatalogueCapacity) {
        ShowTopLine(IdentificationLine(Catalogue[record]));
      }
    }
    if (buttons == kRightButton) return;
  }
}

}  // namespace bronquel
