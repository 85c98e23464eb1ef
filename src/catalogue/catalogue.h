// The catalogue: the stars of STARS.DAT, then the eight planets and the Moon,
// and the Moon's age. Records are numbered from 1. The star file's reader is
// in star_file.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bronquel {

struct CatalogueRecord {
  std::string Name;           // at most 6 characters, blanks kept
  double RightAscension = 0;  // radians
  double Declination = 0;     // radians, north positive
  double Magnitude = 0;       // -3 marks a planet, -4 the Moon
  double ColourIndex = 0;     // a planet's number + 4; 13 for the Moon
};

constexpr int CatalogueCapacity = 1610;
constexpr int kPlanetCount = 8;  // Mercury..Pluto, PlanetNumber 1..8
constexpr int kSolarSystemRecords = kPlanetCount + 1;
constexpr int kMaxStars = CatalogueCapacity - kSolarSystemRecords;  // 1601

// Index 0 is unused so that record i is Catalogue[i].
extern std::array<CatalogueRecord, CatalogueCapacity + 1> Catalogue;
extern std::int16_t RecordCount;
extern std::int16_t SolarSystemSlots;
extern std::int16_t MoonAge;

// The markers that tell the planets and the Moon from the stars: only these
// values do, so a star of the file that carries them is drawn as one.
constexpr double kPlanetMagnitude = -3;
constexpr double kMoonMagnitude = -4;
constexpr double kPlanetColourIndexBase = 4;  // a planet's colour index is its number + 4
constexpr double kMoonColourIndex = 13;

// True for a record of magnitude exactly -3. Inline: the chart asks for
// every object it draws.
inline bool IsPlanet(const CatalogueRecord& record) {
  return record.Magnitude == kPlanetMagnitude;
}
// True for a record of magnitude exactly -4.
inline bool IsMoon(const CatalogueRecord& record) {
  return record.Magnitude == kMoonMagnitude;
}
// The PlanetNumber 1..8 that a planet record's colour index carries (its
// whole part less 4); 0 when that is out of range or not a number.
int PlanetNumberOf(const CatalogueRecord& record);

// The Moon's body number: it follows the eight planets, as its record follows
// theirs. Body b's record is Catalogue[RecordCount - kSolarSystemRecords + b].
constexpr int kMoonBody = kSolarSystemRecords;

// Writes into `slot` the fields that do not move for solar-system body `body`
// (a PlanetNumber 1..8, or kMoonBody): its name, its magnitude marker and its
// colour index. The place is the caller's to write.
void MarkSolarSystemRecord(CatalogueRecord& slot, int body);

}  // namespace bronquel
