// The symbol of each kind of catalogue object at its projected position: a
// star as a dot or disc sized by magnitude and coloured by colour index, each
// planet as a glyph of its own, and the Moon in its phase.
#pragma once

#include "catalogue/catalogue.h"

namespace bronquel {

// The record being drawn and its screen position in pixels (not yet
// truncated), set by the chart for each object before DrawCatalogueObject.
extern CatalogueRecord CurrentRecord;
extern double ScreenX;
extern double ScreenY;

// Given a star's magnitude, returns its size class: the magnitude truncated
// toward zero, -2 for every magnitude below -1, and 17 for 17 and fainter (and
// for a value that is not a number), all of which draw one pixel.
int StarSizeClass(double magnitude);

// Given a colour index, returns the EGA colour of the star: from k = CI * 100
// truncated (0 when CI is 0 or above 3), red 161.., light red 86..160, yellow
// 70..85, white 11..69, light cyan 0..10, blue below 0 (k below -50 too).
int StarColour(double colourIndex);

// Draws the symbol of CurrentRecord at (ScreenX, ScreenY) truncated: the Moon
// for magnitude exactly -4, a planet glyph for exactly -3, a star otherwise.
void DrawCatalogueObject();

// Draws a star of a size class centred on (x, y) in a colour: discs of radius
// 8, 7, 6, 4, 3, 2 for classes -2..3, a five-pixel cross for 4, two pixels for
// 5, one pixel from 6 on. Classes below -2 draw nothing.
void DrawStarSymbol(int sizeClass, int x, int y, int colour);

// Draws planet 1..8 (Mercury..Pluto) at (ScreenX, ScreenY) truncated; other
// numbers draw nothing.
void DrawPlanetSymbol(int planetNumber);

// Draws the Moon at (ScreenX, ScreenY) truncated in the phase of MoonAge
// 0..28 (lit on the right while waxing); other ages draw nothing.
void DrawMoonPhase();

}  // namespace bronquel
