#include "catalogue/catalogue.h"

namespace bronquel {

std::array<CatalogueRecord, CatalogueCapacity + 1> Catalogue;
std::int16_t RecordCount = 0;
std::int16_t SolarSystemSlots = 0;
std::int16_t MoonAge = 0;

}  // namespace bronquel
