/*
 * Turns a comma-separated view text into optional values and back, and moves such values to and
 * from the shared ViewParameters. Parsing hands each field to Parser::Field, which picks a handler
 * by the field's shape; the handler checks ranges and stores the value, refusing a second one for
 * the same slot. The first fault ends the parse. Writing follows its own fixed field order,
 * whatever order the parsed text had. ViewStringOf captures a whole parameter set, MergeViewString
 * lays one view over another, and ApplyViewString stores the given fields in the global set.
 */
#include "parameters/view_string.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "parameters/calendar.h"
#include "parameters/zones.h"
#include "screen/text_helpers.h"

namespace bronquel {

namespace {

constexpr char kSeparator = ',';
constexpr int kMaxDecimals = 4;  // 0.0001 degree is about 11 m on the ground
constexpr double kFullCircleDeg = 360;
constexpr double kHalfCircleDeg = 180;
constexpr std::string_view kAccurateWord = "accurate";

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char is needed because tolower is undefined for a negative char other
  // than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllLetters(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Digits, optionally a point and at most four more digits, optionally a
// leading minus sign; nothing else. The digits as one whole number divided
// by a power of ten: both exact, so the quotient is the nearest double to
// the decimal, as a correctly rounding reader gives.
std::optional<double> Decimal(std::string_view text, bool signAllowed) {
  constexpr int kMaxDigits = 15;  // whole numbers below 2^53 stay exact
  std::size_t start = 0;
  const bool negative = signAllowed && !text.empty() && text[0] == '-';
  if (negative) start = 1;
  int digits = 0;
  int decimals = -1;  // -1 until the point
  std::int64_t whole = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    // A second point no longer matches here, since `decimals` has left -1, and falls through to
    // the refusal: "1.2.3" gives nothing.
    if (text[i] == '.' && decimals < 0) {
      decimals = 0;
    } else if (IsDigit(text[i])) {
      ++digits;
      if (decimals >= 0) ++decimals;
      whole = whole * 10 + (text[i] - '0');
    } else {
      return std::nullopt;
    }
    // Tested after each character, so `whole` stops at 16 digits at most and can't overflow.
    // Leading zeros count as digits too.
    if (digits > kMaxDigits) return std::nullopt;
  }
  // A lone "." or "-" has no digits and is refused, while ".5" and "5." pass.
  if (digits == 0 || decimals > kMaxDecimals) return std::nullopt;
  // Needs one entry for each count up to kMaxDecimals. Raising that constant without adding powers
  // here would leave zeros to divide by. For "40.7", `whole` is 407 and `decimals` 1, so the value
  // is 407 / 10.
  constexpr double kPowersOfTen[kMaxDecimals + 1] = {1, 10, 100, 1000, 10000};
  const double value = static_cast<double>(whole) / kPowersOfTen[std::max(decimals, 0)];
  if (value == 0) return 0.0;  // no negative zero
  return negative ? -value : value;
}

// Only digits, one or more.
std::optional<int> Whole(std::string_view text, std::size_t maxDigits) {
  // The length limit also bounds the value: callers allow at most 5 digits, which fit an int.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A number with up to four decimals, trailing zeros dropped down to
// `minDecimals`.
std::string Number(double value, int minDecimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", kMaxDecimals, value);
  std::string out(text);
  const std::size_t point = out.find('.');
  // `keep` is the length that remains. With one decimal required, "74.0000" shrinks to "74.0";
  // with none it shrinks to "74." and then loses the point as well.
  std::size_t keep = out.size();
  while (keep > point + 1 + static_cast<std::size_t>(minDecimals) && out[keep - 1] == '0') --keep;
  if (keep == point + 1) --keep;  // no bare point
  out.resize(keep);
  // A tiny negative value such as -0.00001 prints as "-0.0000" and is trimmed to "-0".
  if (out == "-0") out = "0";
  return out;
}

std::string Bad(std::string_view what, std::string_view field, std::string_view reason) {
  return "bad " + std::string(what) + " '" + std::string(field) + "' in the view (" +
         std::string(reason) + ")";
}

// A field of no known shape; a bare number gets the hint it lacks a letter.
std::string Unknown(std::string_view field, bool bareNumber) {
  std::string message = "unknown field '";
  message += field;
  message += "' in the view";
  if (bareNumber) message += " (a latitude ends in N or S, a longitude in W or E)";
  return message;
}

std::optional<ViewTime> ParseTime(std::string_view text) {
  if (text.size() < 3) return std::nullopt;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto hour = Whole(text.substr(0, colon), 2);
  const auto minute = Whole(text.substr(colon + 1), 2);
  // The hour may have one digit but the minute needs two: "9:05" passes, "9:5" doesn't.
  if (!hour || !minute || text.size() - colon - 1 != 2) return std::nullopt;
  return ViewTime{*hour, *minute};
}

// The parser's state: the view so far and the first fault.
class Parser {
 public:
  // Sorts one field by shape and adds it to `view`. On false, `error` holds the message and `view`
  // may be partly filled, for instance with the date of a field whose time was refused, so it must
  // then be discarded.
  bool Field(std::string_view field);
  ViewString view;
  std::string error;

 private:
  bool DateField(std::string_view field);
  bool TimeField(std::string_view field, std::string_view time);
  bool AngleField(std::string_view field);
  bool PrefixedField(std::string_view field, const std::string& lower);
  bool WordField(std::string_view field, const std::string& lower);
  bool ZoneField(std::string_view field);

  // T is deduced from both the slot and the value, so their types must agree exactly. A filled
  // slot is an error even when the second value equals the first.
  template <typename T>
  bool Once(std::optional<T>& slot, T value, std::string_view what, std::string_view field) {
    if (slot) {
      error = "the view gives the " + std::string(what) + " twice ('" + std::string(field) + "')";
      return false;
    }
    slot = std::move(value);
    return true;
  }
  // Returns false every time, so a handler can report and leave in one statement.
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }
};

// `time` is the part to parse; `field` is the whole field as typed, used only in messages.
bool Parser::TimeField(std::string_view field, std::string_view time) {
  const auto parsed = ParseTime(time);
  if (!parsed) return Fail(Bad("time", field, "HH:MM"));
  // Hour 24 is taken only with minute 0, so 24:00 passes and 24:01 is refused.
  if (parsed->hour > view_limit::kLastHour || parsed->minute > view_limit::kLastMinute ||
      (parsed->hour == view_limit::kLastHour && parsed->minute != 0)) {
    return Fail(Bad("time", field, "00:00 to 24:00"));
  }
  return Once(view.time, *parsed, "time", field);
}

bool Parser::DateField(std::string_view field) {
  std::string_view date = field;
  const std::size_t t = field.find_first_of("Tt");
  if (t != std::string_view::npos) date = field.substr(0, t);
  const std::size_t dash1 = date.find('-');
  // Without a first dash the second search is skipped, because npos + 1 would wrap to 0 and search
  // from the start.
  const std::size_t dash2 = dash1 == std::string_view::npos ? dash1 : date.find('-', dash1 + 1);
  if (dash2 == std::string_view::npos) return Fail(Bad("date", field, "YYYY-MM-DD"));
  const auto year = Whole(date.substr(0, dash1), 5);
  const auto month = Whole(date.substr(dash1 + 1, dash2 - dash1 - 1), 2);
  const auto day = Whole(date.substr(dash2 + 1), 2);
  if (!year || !month || !day) return Fail(Bad("date", field, "YYYY-MM-DD"));
  if (*year < view_limit::kFirstYear || *year > view_limit::kLastYear) {
    return Fail(Bad("date", field, "years 1000 to 32767"));
  }
  if (*month < 1 || *month > 12) return Fail(Bad("date", field, "no such month"));
  // The month must be checked before this, since DaysInMonthJulianRule answers 31 for a month that
  // doesn't exist. Under this rule 1900-02-29 is accepted.
  if (*day < 1 || *day > DaysInMonthJulianRule(*year, *month)) {
    return Fail(Bad("date", field, "no such day"));
  }
  if (!Once(view.date, ViewDate{*year, *month, *day}, "date", field)) return false;
  // A date without a T is complete. Once there is a T, a valid time must follow, so "2026-12-24T"
  // fails.
  return t == std::string_view::npos || TimeField(field, field.substr(t + 1));
}

// A latitude (N or S) or longitude (W or E): a plain number and its letter.
bool Parser::AngleField(std::string_view field) {
  // Field sends only texts that begin with a digit or point and end in one of the four letters, so
  // back() has a character to read and the number part isn't empty.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(field.back())));
  const auto degrees = Decimal(field.substr(0, field.size() - 1), false);
  if (letter == 'N' || letter == 'S') {
    if (!degrees || *degrees > view_limit::kMaxLatitudeDeg) {
      return Fail(Bad("latitude", field, "0 to 90 degrees, N or S"));
    }
    // The zero test keeps "0S" from becoming negative zero.
    const double latitude = letter == 'S' && *degrees != 0 ? -*degrees : *degrees;
    return Once(view.latitude, latitude, "latitude", field);
  }
  if (!degrees || *degrees > view_limit::kMaxLongitudeDeg) {
    return Fail(Bad("longitude", field, "0 to 360 degrees, W or E"));
  }
  // West of Greenwich counts 0..360; east is the rest of the circle.
  const double longitude = letter == 'E' && *degrees != 0 ? kFullCircleDeg - *degrees : *degrees;
  // 74E is stored as 360 - 74 = 286. 0E stays 0 rather than becoming 360, and 360E becomes 0.
  return Once(view.longitude, longitude, "longitude", field);
}

// Numbers are read from `lower`, so "AZ90" works, while messages quote `field` as it was typed.
bool Parser::PrefixedField(std::string_view field, const std::string& lower) {
  if (lower.starts_with("az")) {
    const auto degrees = Decimal(lower.substr(2), false);
    if (!degrees || *degrees > view_limit::kMaxAzimuthDeg) {
      return Fail(Bad("azimuth", field, "az0 to az360"));
    }
    return Once(view.azimuth, *degrees, "azimuth", field);
  }
  if (lower.starts_with("el")) {
    const auto degrees = Decimal(lower.substr(2), true);
    if (!degrees || std::abs(*degrees) > view_limit::kMaxElevationDeg) {
      return Fail(Bad("elevation", field, "el-90 to el90"));
    }
    return Once(view.elevation, *degrees, "elevation", field);
  }
  // What remains is a w followed by a digit, as Field has already checked.
  const auto index = Whole(lower.substr(1), 2);
  if (!index || *index < 1 || *index > view_limit::kLastWindowSize) {
    return Fail(Bad("window size", field, "w1 to w10"));
  }
  return Once(view.windowSize, *index, "window size", field);
}

bool Parser::WordField(std::string_view field, const std::string& lower) {
  if (lower == kAccurateWord) {
    // `accurate` is a plain bool, not an optional, so Once can't watch for the repeat.
    if (view.accurate) return Fail("the view gives 'accurate' twice");
    view.accurate = true;
    return true;
  }
  if (const auto palette = PaletteNamed(lower))
    return Once(view.palette, *palette, "palette", field);
  const std::string code = UpperCaseText(field);
  // The length only selects the message: a word as long as a zone code is reported as a zone,
  // another as an unknown field.
  if (code.size() != kZoneCodeLength) return Fail(Unknown(field, false));
  return ZoneField(field);
}

// A code of the zone table, or an offset from Greenwich such as UTC+5:30.
bool Parser::ZoneField(std::string_view field) {
  const std::string code = UpperCaseText(field);
  if (!ParseZoneText(code)) {
    return Fail(Bad("zone", field,
                    code.size() == kZoneCodeLength
                        ? "not in the zone table"
                        : "UTC+H or UTC+H:MM, H 0 to 14, MM 00, 30 or 45"));
  }
  // Stores the upper-case code, so "est" and "EST" give equal views.
  return Once(view.zone, code, "zone", field);
}

bool Parser::Field(std::string_view field) {
  if (field.empty()) return Fail("empty field in the view");
  const std::string lower = Lower(field);
  const char first = lower[0];
  // The order of these tests matters, because shapes overlap. A date may contain a colon in its
  // time, so dates go before the colon test.
  if (IsDigit(first) && lower.find('-') != std::string::npos) return DateField(field);
  // Also ahead of the colon test, or "UTC+5:30" would be taken for a time.
  if (LooksLikeUniversalOffset(UpperCaseText(field))) return ZoneField(field);
  if (lower.find(':') != std::string::npos) {
    return TimeField(field, first == 't' ? field.substr(1) : field);
  }
  if (IsDigit(first) || first == '.') {
    const char last = lower.back();
    if (last == 'n' || last == 's' || last == 'e' || last == 'w') return AngleField(field);
    // Only a well-formed number gets the hint about the missing letter: "40.7" does, "40x"
    // doesn't.
    return Fail(Unknown(field, Decimal(lower, false).has_value()));
  }
  // The digit after the w separates "w10" from a word that begins with w, which goes on to
  // WordField.
  const bool windowSize = first == 'w' && lower.size() > 1 && IsDigit(lower[1]);
  if (lower.starts_with("az") || lower.starts_with("el") || windowSize) {
    return PrefixedField(field, lower);
  }
  // Reached after the az and el prefixes, so a word that begins with either never gets here.
  if (AllLetters(lower)) return WordField(field, lower);
  return Fail(Unknown(field, false));
}

}  // namespace

std::optional<ViewString> ParseViewString(std::string_view text, std::string& error) {
  Parser parser;
  // An empty text succeeds with no field given; without this test the loop would report an empty
  // field.
  if (!text.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find(kSeparator, start);
      const std::string_view field =
          text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      // A trailing comma leaves one more, empty field, so "w1," is refused. `error` is written
      // only on failure.
      if (!parser.Field(field)) {
        error = parser.error;
        return std::nullopt;
      }
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  return parser.view;
}

std::string WriteViewString(const ViewString& view) {
  std::string out;
  const auto add = [&out](const std::string& field) {
    if (!out.empty()) out += kSeparator;
    out += field;
  };
  // Reads view.time without a test, so call it only where the time is known to be given.
  const auto time = [&view] {
    return TwoDigitText(view.time->hour) + ":" + TwoDigitText(view.time->minute);
  };
  if (view.date) {
    std::string date = std::to_string(view.date->year) + "-" + TwoDigitText(view.date->month) +
                       "-" + TwoDigitText(view.date->day);
    if (view.time) date += "T" + time();
    add(date);
  } else if (view.time) {
    add(time());
  }
  if (view.zone) add(UpperCaseText(*view.zone));
  if (view.latitude) {
    add(Number(std::abs(*view.latitude), 1) + (*view.latitude < 0 ? "S" : "N"));
  }
  if (view.longitude) {
    // Values strictly between 180 and 360 are written as east: 286 becomes "74.0E". Both ends stay
    // west, as "180.0W" and "360.0W".
    const bool east = *view.longitude > kHalfCircleDeg && *view.longitude < kFullCircleDeg;
    const double degrees = east ? kFullCircleDeg - *view.longitude : *view.longitude;
    // Rounding to four decimals in Number removes the tiny error that subtracting from 360 twice
    // can leave, so 2.3522E comes back as it was read.
    add(Number(degrees, 1) + (east ? "E" : "W"));
  }
  if (view.azimuth) add("az" + Number(*view.azimuth, 0));
  if (view.elevation) add("el" + Number(*view.elevation, 0));
  if (view.windowSize) add("w" + std::to_string(*view.windowSize));
  if (view.accurate) add(std::string(kAccurateWord));
  // Because the default is left out, a view with kScreen given reads back with no palette.
  if (view.palette && *view.palette != PaletteName::kScreen) {
    add(std::string(PaletteNameText(*view.palette)));
  }
  return out;
}

// Fills these fields without checks, so `parameters` must be set first: a default set gives year 0
// and window size 0, which ParseViewString would refuse.
ViewString ViewStringOf(const ViewParameterSet& parameters) {
  ViewString view;
  view.date = ViewDate{parameters.Year, parameters.Month, parameters.Day};
  view.time = ViewTime{parameters.Hour, parameters.Minute};
  view.zone = parameters.ZoneText;
  view.latitude = parameters.Latitude;
  view.longitude = parameters.Longitude;
  view.azimuth = parameters.Azimuth;
  view.elevation = parameters.Elevation;
  // Rounds because a plain cast would lose a whole step if the product fell just below the index.
  view.windowSize = static_cast<int>(std::lround(parameters.WindowScale * kWindowSizesPerScale));
  return view;
}

void MergeViewString(ViewString& view, const ViewString& over) {
  if (over.date) view.date = over.date;
  if (over.time) view.time = over.time;
  if (over.zone) view.zone = over.zone;
  if (over.latitude) view.latitude = over.latitude;
  if (over.longitude) view.longitude = over.longitude;
  if (over.azimuth) view.azimuth = over.azimuth;
  if (over.elevation) view.elevation = over.elevation;
  if (over.windowSize) view.windowSize = over.windowSize;
  if (over.palette) view.palette = over.palette;
  // False also stands for "not named", so `over` can switch this on but not off.
  view.accurate = view.accurate || over.accurate;
}

// Does no range checks and narrows the date to 16 bits, so the values must already be in range.
// `accurate` and `palette` have no place in ViewParameters and are left to the caller.
void ApplyViewString(const ViewString& view) {
  if (view.date) {
    ViewParameters.Year = static_cast<std::int16_t>(view.date->year);
    ViewParameters.Month = static_cast<std::int16_t>(view.date->month);
    ViewParameters.Day = static_cast<std::int16_t>(view.date->day);
  }
  if (view.time) SetClockTime(view.time->hour, view.time->minute);
  // The texts as the prompts make them.
  if (view.zone) SetZone(*view.zone);
  if (view.latitude) SetLatitude(RealToText(*view.latitude, 1), *view.latitude);
  if (view.longitude) SetLongitude(RealToText(*view.longitude, 1), *view.longitude);
  if (view.azimuth) SetAzimuth(RealToText(*view.azimuth, 0), *view.azimuth);
  if (view.elevation) {
    // 30 is shown without decimals and 30.5 with one.
    const bool whole = *view.elevation == std::trunc(*view.elevation);
    SetElevation(RealToText(*view.elevation, whole ? 0 : 1), *view.elevation);
  }
  if (view.windowSize) SetWindowSize(*view.windowSize);
}

}  // namespace bronquel
