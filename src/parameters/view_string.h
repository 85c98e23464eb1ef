// A whole view named by one short text, for links and command lines:
//
//   2026-12-24T21:00,EST,40.7N,74.0W,az90,el30,w1,accurate,night
//
// Comma-separated fields, each known by its shape and each optional: the
// date (YYYY-MM-DD) with the clock time (THH:MM), or the time alone (HH:MM);
// the zone code; the latitude (N or S) and longitude (W or E) in degrees;
// az, el and w for azimuth, elevation and window size; and the words
// "accurate" (the accurate sky) and "screen", "night" or "print" (the
// palette). Letters may come in either case. The canonical spelling, which
// WriteViewString gives, has the fields in that order, the zone and compass
// letters in upper case, the rest in lower case, the latitude and longitude
// with at least one decimal, up to four decimals and no trailing zeros, an
// east longitude only for east of Greenwich, and leaves out the default
// palette ("screen"). Every character is safe in a URL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/palette.h"
#include "parameters/view_parameters.h"

namespace bronquel {

struct ViewDate {
  int year = 0;   // 1000..32767
  int month = 0;  // 1..12
  int day = 0;    // 1..DaysInMonth
  bool operator==(const ViewDate&) const = default;
};

struct ViewTime {
  int hour = 0;    // 0..24 (24:00 is a clock time here)
  int minute = 0;  // 0..59
  bool operator==(const ViewTime&) const = default;
};

// The fields a view string names; a field left out is nothing.
struct ViewString {
  std::optional<ViewDate> date;
  std::optional<ViewTime> time;
  std::optional<std::string> zone;  // a code of the zone table
  std::optional<double> latitude;   // degrees, north positive, -90..90
  std::optional<double> longitude;  // degrees west of Greenwich, 0..360
  std::optional<double> azimuth;    // degrees from north through east, 0..360
  std::optional<double> elevation;  // degrees above the horizon, -90..90
  std::optional<int> windowSize;    // 1..10
  bool accurate = false;
  std::optional<PaletteName> palette;
  bool operator==(const ViewString&) const = default;
};

// Given a text, returns its view, or nothing with `error` set to one line
// naming the bad field, e.g. "bad date '2026-02-30' in the view (no such day)".
std::optional<ViewString> ParseViewString(std::string_view text, std::string& error);

// Given a view, returns its canonical text (fields left out are not written).
std::string WriteViewString(const ViewString& view);

// The view that `parameters` hold, every field given (the palette and the
// accurate sky are not part of them).
ViewString ViewStringOf(const ViewParameterSet& parameters);

// Sets each field that `over` gives on `view`, keeping the others.
void MergeViewString(ViewString& view, const ViewString& over);

// Stores each given field in ViewParameters as the prompts store it (the
// number and its text together); fields left out keep their values.
void ApplyViewString(const ViewString& view);

}  // namespace bronquel
