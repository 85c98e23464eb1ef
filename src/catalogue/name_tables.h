// The constant tables that turn catalogue codes into the words shown to the
// user: constellation genitives, Greek letters, proper names, planet codes.
// Texts are code page 437 bytes.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace bronquel {

struct ConstellationEntry {
  std::string_view code;      // exactly 3 characters
  std::string_view genitive;  // at most 19 characters
};

struct GreekLetterEntry {
  std::string_view code;     // exactly 3 characters, blank-padded on the right
  std::string_view display;  // at most 7 characters, some led by a glyph byte
};

struct ProperNameEntry {
  std::string_view code;  // exactly 6 characters: a complete catalogue name
  std::string_view name;  // at most 10 characters
};

// 88 constellations in the alphabetical order of their codes.
extern const std::array<ConstellationEntry, 88> ConstellationTable;
// 24 letters, alpha to omega.
extern const std::array<GreekLetterEntry, 24> GreekLetterTable;
// 66 stars, then the eight planets in PlanetNumber order, then the Moon.
extern const std::array<ProperNameEntry, 75> ProperNameTable;
// The catalogue names of planets 1..8 (Mercury..Pluto): planet p is entry p - 1.
extern const std::array<std::string_view, 8> PlanetCodeTable;
// The catalogue name of the Moon.
constexpr std::string_view kMoonCode = "MOON *";
// True when a name or label holds a "*", as every planet's and the Moon's
// code does and no star's should: identification names them without a
// magnitude by it.
bool HasSolarSystemMark(std::string_view name);

// Given a 3-character constellation code, returns its genitive, or nothing.
// The comparison is exact: length, case and blanks all count.
std::optional<std::string_view> FindConstellation(std::string_view code);

// Given a 3-character Greek-letter code ("MU " with its blank), returns the
// display text, or nothing. Exact comparison.
std::optional<std::string_view> FindGreekLetter(std::string_view code);

// Given a complete 6-character catalogue name, returns the proper name of the
// first entry with that code, or nothing. Exact comparison.
std::optional<std::string_view> FindProperName(std::string_view name);

}  // namespace bronquel
