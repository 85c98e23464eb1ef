// The Borland-style graphics operations on the EGA framebuffer: mode set-up and
// its result codes, colours and solid fills, pixels, lines, circles, ellipse
// arcs, flood fill, bars and 8x8 bitmap text. Every operation clips to the
// 640x350 surface; nothing drawn off the surface wraps or fails. Coordinates
// are whole pixels, x 0..639 to the right, y 0..349 downwards; pixels are
// square, so no aspect correction is applied.
#pragma once

#include <string>
#include <string_view>

#include "screen/colours.h"

namespace bronquel {

// Result codes of graphresult, numbered as the BGI numbers them.
namespace graphics_error {
constexpr int kOk = 0;
constexpr int kNoInitGraph = -1;
constexpr int kNotDetected = -2;
constexpr int kInvalidMode = -10;
constexpr int kError = -11;
}  // namespace graphics_error

constexpr int kDetectDriver = 0;  // initgraph picks the adapter's driver itself
constexpr int kEgaDriver = 3;     // also serves VGA adapters
constexpr int kEgaHighMode = 1;   // 640x350, 16 colours: the only mode of the surface

namespace fill_pattern {
constexpr int kEmpty = 0;  // fills in the background colour, 0
constexpr int kSolid = 1;
constexpr int kLast = 12;  // patterns 2..12 are accepted and drawn solid
}  // namespace fill_pattern

// What the graphics operations remember between calls.
struct GraphicsState {
  int drawColour = colour::kWhite;
  int fillPattern = fill_pattern::kSolid;
  int fillColour = colour::kWhite;
  int x = 0;  // current position
  int y = 0;
  int result = graphics_error::kOk;
};

// Prepares the surface. Given a driver (kDetectDriver or a driver number) and a
// mode, and a driver directory that is not needed here. When the adapter can
// give 640x350x16 (Video.graphicsAvailable) the surface enters graphics mode as
// setgraphmode does and a detected driver reads back as kEgaDriver/kEgaHighMode;
// otherwise nothing changes, driver is set to kNotDetected and graphresult
// reports kNotDetected.
void initgraph(int& driver, int& mode, std::string_view path);

// Returns the result code of the last failed operation, or kOk, and resets it
// to kOk.
int graphresult();

// Returns the message text for a graphresult code, e.g. kNotDetected gives
// "Graphics hardware not detected"; an unknown code names its number.
std::string grapherrormsg(int code);

// Enters graphics mode: the surface is black, the text log empty, the current
// position 0,0, the drawing colour 15 and the fill solid 15. The surface has one
// mode, 640x350x16, whatever the mode number. Without a graphics adapter nothing
// changes and graphresult reports kNotDetected.
void setgraphmode(int mode);

// Returns the screen to the text console; the text cells are kept.
void restorecrtmode();

// Sets the colour of lines, outlines and text: an index 0..15 (higher bits are
// dropped, as the EGA has four colour planes).
void setcolor(int colour);

// Returns the drawing colour, 0..15.
int getcolor();

// Sets the fill used by bar, fillellipse and floodfill: a pattern 0..12 and a
// colour 0..15. Pattern 0 fills in colour 0; every other pattern fills solid in
// the colour. A pattern outside 0..12 leaves the fill unchanged and graphresult
// reports kError.
void setfillstyle(int pattern, int colour);

// Sets pixel (x, y) to colour 0..15; nothing happens off the surface.
void putpixel(int x, int y, int colour);

// Returns the colour index 0..15 at (x, y); 0 (black) off the surface.
int getpixel(int x, int y);

// Draws a one-pixel line from (x1, y1) to (x2, y2), both ends included, in the
// drawing colour. Only the part on the surface is stepped, so far-away ends cost
// nothing. The current position is not changed.
void line(int x1, int y1, int x2, int y2);

// Draws the outline of a circle of radius r pixels (r >= 0; 0 is one pixel)
// around (x, y) in the drawing colour; it spans 2r+1 pixels each way.
void circle(int x, int y, int radius);

// Draws the part of the outline of an ellipse around (x, y) with horizontal
// radius rx and vertical radius ry (pixels, >= 0) whose pixels lie at angles
// start..end: whole degrees counter-clockwise from the +x axis, 90 straight up.
// An end below the start wraps past 360 (270..0 is 270..360), and a range of
// 360 degrees or more is the whole ellipse. Both limits are included.
void ellipse(int x, int y, int start, int end, int rx, int ry);

// Draws an ellipse around (x, y) with radii rx, ry (pixels, >= 0): the inside
// in the fill, the outline (the pixels ellipse would draw) in the drawing colour.
void fillellipse(int x, int y, int rx, int ry);

// Fills, in the fill, the 4-connected region around (x, y) bounded by pixels of
// colour border and by the surface edge. A seed off the surface or on a border
// pixel fills nothing.
void floodfill(int x, int y, int border);

// Fills the rectangle with corners (x1, y1) and (x2, y2), in any order, edges
// included, in the fill; no outline.
void bar(int x1, int y1, int x2, int y2);

// Sets the current position, where outtext starts.
void moveto(int x, int y);

// Return the current position.
int getx();
int gety();

// Draws code page 437 text in the 8x8 ROM font at the current position (top
// left of the first character), in the drawing colour: only the glyphs' set
// pixels are drawn. Moves the current position 8 pixels right per character and
// appends the text to Framebuffer.textLog.
void outtext(std::string_view text);

// Return the size in pixels of text in the 8x8 font: 8 high, 8 per character.
int textheight(std::string_view text);
int textwidth(std::string_view text);

// Return the largest coordinates of the surface: 639 and 349.
int getmaxx();
int getmaxy();

}  // namespace bronquel
