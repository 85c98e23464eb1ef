// Identification: the user points at the chart with the mouse, and each press
// names the nearest drawn object in one line across the top of the chart:
// proper name, Greek letter or code with the constellation, magnitude, right
// ascension and declination. Also the mouse panel beside the menu.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"

namespace bronquel {

// Given a right ascension in radians, returns its hours and minutes, e.g.
// "5h15m": the hours truncated, the minutes of the fraction rounded (halves
// away from zero). A minute of 60 carries into the hour, and 24h into 0h.
std::string RightAscensionText(double rightAscensionRad);

// Given a declination in radians, returns its degrees and arc minutes, e.g.
// "-5\xF8" "30'" (byte F8 is the degree sign): the degrees truncated, "-0" for
// a negative declination above -1 degree, the minutes of the fraction's size
// rounded; a minute of 60 carries into the degrees.
std::string DeclinationText(double declinationRad);

// Given a record, returns the name part of its identification line: the
// proper name with the label in parentheses, the proper name alone for a
// planet or the Moon, or the label alone (in code page 437).
std::string IdentificationName(const CatalogueRecord& record);

// Given a record, returns its identification line: its proper name with the
// label (Greek letter or code and constellation) in parentheses, or only the
// proper name for a planet or the Moon, or the label alone; then magnitude
// (not for a planet or the Moon), right ascension and declination.
std::string IdentificationLine(const CatalogueRecord& record);

// Given a pointer position in pixels, returns the number 1..400 of the
// IdentificationTable entry nearest to it (squared distances in 32 bits; a
// tie keeps the object drawn first; no distance limit), or 0 when nothing was
// plotted.
int NearestPlottedEntry(std::uint16_t x, std::uint16_t y);

// Waits for mouse presses over the chart and writes the line of the nearest
// plotted object at the top of the screen for each, in brown over a blanked
// strip. Returns after a press of the right button alone (which identifies
// first) or on Escape while no button is down; other presses stay. A press
// with nothing plotted leaves the strip as it was.
void IdentifyObjects();

}  // namespace bronquel
