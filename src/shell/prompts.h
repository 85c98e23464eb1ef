// The one-line prompts of the parameter menu, on row 23 under the menu. Each
// asks until its entry is valid, then stores the number and its text in
// ViewParameters together. An empty entry keeps the current value.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "parameters/view_parameters.h"

namespace bronquel {

// Where the prompts and the start-up's progress messages stand.
constexpr int kPromptColumn = 10;
constexpr int kPromptRow = 23;

void MonthPrompt();
void DayPrompt();
void YearPrompt();
// The hours prompt, then the minutes prompt; "U" takes the clock time instead.
void TimePrompt();
void ZonePrompt();
// The latitude prompt, then the longitude prompt.
void LocationPrompt();
void AzimuthPrompt();
void ElevationPrompt();
void WindowSizePrompt();

// The tests behind the prompts, on the entry as typed (leading blanks
// skipped, nothing after the number). Each returns the value to store, or
// nothing when the entry is invalid.
std::optional<std::int16_t> ValidMonth(std::string_view entry);
std::optional<std::int16_t> ValidDay(std::string_view entry, int month, int year);
std::optional<std::int16_t> ValidYear(std::string_view entry);
std::optional<std::int16_t> ValidHour(std::string_view entry);
std::optional<std::int16_t> ValidMinute(std::string_view entry);
// The zone text: the entry upper-cased when it names a zone ("UTC+5:30");
// nothing for another UTC or GMT offset ("UTC+15"); else the code of the
// entry's first two characters upper-cased, then "T".
std::optional<std::string> ValidZone(std::string_view entry);
std::optional<double> ValidLatitude(std::string_view entry);
std::optional<double> ValidLongitude(std::string_view entry);
// A compass point (any case) or degrees 0..360.
std::optional<double> ValidAzimuth(std::string_view entry);
std::optional<double> ValidElevation(std::string_view entry);
std::optional<std::int16_t> ValidWindowSize(std::string_view entry);

}  // namespace bronquel
