/*
 * Translates between zone texts, minutes or hours behind Greenwich, and the seconds east that a
 * clock reports. Table codes are tried first in both directions, and UTC or GMT with a signed
 * offset covers the rest. West is positive in the table and in results, while the written sign and
 * the clock count east as positive, so signs flip at those borders. Texts are compared exactly and
 * must arrive in upper case.
 */
#include "parameters/zones.h"

#include <cstdlib>

namespace bronquel {

// Order matters: of several codes with one offset, ZoneTextForClock prefers the first, so offset 0
// gives GMT.
const std::array<ZoneEntry, 13> ZoneTable = {{
    {"GMT", 0, false},
    {"CUT", 0, false},
    {"UCT", 0, false},
    {"ADT", 3, true},
    {"AST", 4, false},
    {"EDT", 4, true},
    {"EST", 5, false},
    {"CDT", 5, true},
    {"CST", 6, false},
    {"MDT", 6, true},
    {"MST", 7, false},
    {"PDT", 7, true},
    {"PST", 8, false},
}};

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int kMaxOffsetHours = 14;
constexpr std::array<int, 3> kOffsetMinutes = {0, 30, 45};
constexpr std::array<std::string_view, 2> kUniversalNames = {"UTC", "GMT"};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllowedMinutes(int minutes) {
  for (const int allowed : kOffsetMinutes) {
    if (minutes == allowed) return true;
  }
  return false;
}

// "+H", "-HH", "+H:MM" after UTC or GMT: minutes ahead of Greenwich.
std::optional<int> ParseSignedOffset(std::string_view text) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const int sign = text[0] == '+' ? 1 : -1;
  text.remove_prefix(1);
  std::size_t digits = 0;
  int hours = 0;
  // Takes at most two digits. In "+100" the last 0 is left over and then fails the ":MM" test.
  while (digits < text.size() && digits < 2 && IsDigit(text[digits])) {
    hours = hours * 10 + (text[digits] - '0');
    ++digits;
  }
  if (digits == 0 || hours > kMaxOffsetHours) return std::nullopt;
  text.remove_prefix(digits);
  int minutes = 0;
  if (!text.empty()) {
    if (text.size() != 3 || text[0] != ':' || !IsDigit(text[1]) || !IsDigit(text[2])) {
      return std::nullopt;
    }
    minutes = (text[1] - '0') * 10 + (text[2] - '0');
    if (!AllowedMinutes(minutes)) return std::nullopt;
  }
  // "+5:30" gives 330 and "-3" gives -180.
  return sign * (hours * kMinutesPerHour + minutes);
}

}  // namespace

std::optional<int> ParseZoneText(std::string_view text) {
  for (const ZoneEntry& entry : ZoneTable) {
    if (entry.code == text) return entry.offset * kMinutesPerHour;
  }
  for (const std::string_view name : kUniversalNames) {
    if (!text.starts_with(name)) continue;
    if (text.size() == name.size()) return 0;
    const auto ahead = ParseSignedOffset(text.substr(name.size()));
    // Turns minutes ahead into minutes behind: "UTC+5:30" gives -330, "UTC-5" gives 300.
    if (ahead) return -*ahead;
  }
  return std::nullopt;
}

// Looks no further than the sign, so a bad offset such as "UTC+99" still counts as a zone and gets
// the zone message.
bool LooksLikeUniversalOffset(std::string_view text) {
  for (const std::string_view name : kUniversalNames) {
    if (text.size() > name.size() && text.starts_with(name) &&
        (text[name.size()] == '+' || text[name.size()] == '-')) {
      return true;
    }
  }
  return false;
}

double LookUpZone(std::string_view text) {
  const auto minutes = ParseZoneText(text);
  if (!minutes) return -1;
  // Divides as a double to keep half hours: -330 minutes gives -5.5.
  return static_cast<double>(*minutes) / kMinutesPerHour;
}

std::optional<std::string> ZoneTextForClock(long secondsEast, bool daylight) {
  if (secondsEast % kSecondsPerMinute != 0) return std::nullopt;
  const long minutesEast = secondsEast / kSecondsPerMinute;
  const ZoneEntry* found = nullptr;
  for (const ZoneEntry& entry : ZoneTable) {
    if (-entry.offset * kMinutesPerHour != minutesEast) continue;
    // The daylight flag settles shared offsets: 18000 seconds west is EST without it and CDT with
    // it.
    if (entry.daylight == daylight) return std::string(entry.code);
    // Kept in case no entry has the right flag: 3 hours west without daylight time still gives
    // ADT.
    if (found == nullptr) found = &entry;
  }
  if (found != nullptr) return std::string(found->code);
  // Works on the absolute value, as the remainder of a negative number would be negative too; the
  // sign is written separately.
  const long hours = std::labs(minutesEast) / kMinutesPerHour;
  const long minutes = std::labs(minutesEast) % kMinutesPerHour;
  if (hours > kMaxOffsetHours || !AllowedMinutes(static_cast<int>(minutes))) return std::nullopt;
  std::string text = minutesEast < 0 ? "UTC-" : "UTC+";
  text.append(std::to_string(hours));
  // Only 30 or 45 can reach this, so no zero padding is needed. The longest text, "UTC+14:45", has
  // 9 characters.
  if (minutes != 0) text.append(1, ':').append(std::to_string(minutes));
  return text;
}

}  // namespace bronquel
