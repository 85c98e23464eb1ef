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
constexpr int kSolarSystemRecords = 9;
constexpr int kMaxStars = CatalogueCapacity - kSolarSystemRecords;  // 1601

// Index 0 is unused so that record i is Catalogue[i].
extern std::array<CatalogueRecord, CatalogueCapacity + 1> Catalogue;
extern std::int16_t RecordCount;
extern std::int16_t SolarSystemSlots;
extern std::int16_t MoonAge;

}  // namespace bronquel
