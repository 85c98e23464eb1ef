// Time zones: the table of U.S. codes and GMT, the UTC and GMT offsets
// written out ("UTC+5:30"), and the zone a machine's clock is in. Offsets are
// counted as the program counts them everywhere: behind Greenwich, west
// positive, so "EST" is 5 hours and "UTC+1" is -1 hour.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bronquel {

struct ZoneEntry {
  std::string_view code;
  int offset;     // hours the zone's clock is behind Greenwich
  bool daylight;  // a daylight-saving code
};
extern const std::array<ZoneEntry, 13> ZoneTable;

// The longest zone text: "UTC+14:45".
constexpr std::size_t kMaxZoneTextLength = 9;
// Characters of a code of ZoneTable: "EST".
constexpr std::size_t kZoneCodeLength = 3;

// Minutes the clock of the zone a text names is behind Greenwich, or nothing
// when the text names no zone. A text names a zone when it is a code of
// ZoneTable, or "UTC" or "GMT" alone or followed by a sign, hours 0..14 in
// one or two digits and optionally ":" and minutes 00, 30 or 45: "UTC+1" is
// one hour ahead of Greenwich (-60), "GMT-3:30" 210 behind. Upper case only,
// nothing before or after.
std::optional<int> ParseZoneText(std::string_view text);

// True when the text is "UTC" or "GMT" followed by a sign: meant as an
// offset from Greenwich, whether ParseZoneText takes it ("UTC+5") or not
// ("UTC+15"). Upper case only.
bool LooksLikeUniversalOffset(std::string_view text);

// The zone's ZoneOffset for a zone text: hours behind Greenwich, with half
// and quarter hours, or -1 when the text names no zone.
double LookUpZone(std::string_view text);

// The zone text for a clock `secondsEast` of UTC (as the system gives its
// offset): the first code of ZoneTable with that offset whose daylight flag
// is `daylight`, else the first with that offset, else "UTC+H" or "UTC+H:MM"
// ("UTC-H..." west of Greenwich). Nothing when no zone text can say the
// offset (not in whole quarter hours 0, 30 or 45, or beyond 14:45).
std::optional<std::string> ZoneTextForClock(long secondsEast, bool daylight);

}  // namespace bronquel
