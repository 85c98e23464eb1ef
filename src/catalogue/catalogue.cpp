/*
 * Holds the catalogue's global records and counts, and converts between a solar-system body's
 * number and the marker fields of its record.
 */
#include "catalogue/catalogue.h"

#include <cmath>
#include <string>

#include "catalogue/name_tables.h"

namespace bronquel {

std::array<CatalogueRecord, CatalogueCapacity + 1> Catalogue;
std::int16_t RecordCount = 0;
std::int16_t SolarSystemSlots = 0;
std::int16_t MoonAge = 0;

int PlanetNumberOf(const CatalogueRecord& record) {
  // Truncation lets 12.7 still give 8, while 4.9 gives 0; a NaN fails both comparisons below and
  // so gives 0 too.
  const double number = std::trunc(record.ColourIndex) - kPlanetColourIndexBase;
  return number >= 1 && number <= kPlanetCount ? static_cast<int>(number) : 0;
}

void MarkSolarSystemRecord(CatalogueRecord& slot, int body) {
  if (body == kMoonBody) {
    slot.Name = std::string(kMoonCode);
    slot.Magnitude = kMoonMagnitude;
    slot.ColourIndex = kMoonColourIndex;
    return;
  }
  slot.Name = std::string(PlanetCodeTable[body - 1]);
  slot.Magnitude = kPlanetMagnitude;
  slot.ColourIndex = body + kPlanetColourIndexBase;
}

}  // namespace bronquel
