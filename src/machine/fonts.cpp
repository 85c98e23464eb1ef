#include "machine/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "machine/cp437.h"

namespace bronquel {

RomFonts Fonts;

namespace {

constexpr const char* kTextFontPath = "/usr/share/fonts/pc/Px_IBM_EGA8.ttf";
constexpr const char* kGraphicsFontPath = "/usr/share/fonts/pc/Px_IBM_CGA.ttf";
// The outline fonts hit their pixel grids exactly at these sizes: the EGA font
// at 16 (ascender 11 over 14 rows), the CGA font at 8 (baseline on row 7).
constexpr int kTextPixelSize = 16;
constexpr int kTextAscender = 11;
constexpr int kGraphicsPixelSize = 8;
constexpr int kGraphicsBaseline = 7;

bool loaded = false;

// Renders one glyph as a monochrome bitmap into rows of bytes.
template <std::size_t Rows>
void RenderGlyph(FT_Face face, char32_t codePoint, int baseline,
                 std::array<std::uint8_t, Rows>& rows) {
  rows.fill(0);
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (index == 0) return;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    const int row = baseline - slot->bitmap_top + static_cast<int>(r);
    if (row < 0 || row >= static_cast<int>(Rows)) continue;
    for (unsigned c = 0; c < bitmap.width; ++c) {
      const int column = slot->bitmap_left + static_cast<int>(c);
      if (column < 0 || column >= 8) continue;
      const std::uint8_t byte = bitmap.buffer[r * bitmap.pitch + (c >> 3)];
      if (byte & (0x80 >> (c & 7))) rows[row] |= static_cast<std::uint8_t>(0x80 >> column);
    }
  }
}

template <std::size_t Rows>
bool LoadFont(FT_Library library, const char* path, int pixelSize, int baseline,
              std::array<std::array<std::uint8_t, Rows>, 256>& glyphs, std::string& error) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path, 0, &face) != 0) {
    error = std::string("cannot read the font ") + path + " (install fonts-pc)";
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, pixelSize);
  for (int i = 0; i < 256; ++i) {
    // Byte 0 and the blank have no ink; the code page's low glyphs do.
    if (i == 0) {
      glyphs[i].fill(0);
      continue;
    }
    RenderGlyph(face, kCp437ToUnicode[i], baseline, glyphs[i]);
  }
  FT_Done_Face(face);
  return true;
}

}  // namespace

bool LoadRomFonts(std::string& error) {
  if (loaded) return true;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "cannot start FreeType";
    return false;
  }
  const bool ok =
      LoadFont(library, kTextFontPath, kTextPixelSize, kTextAscender, Fonts.text, error) &&
      LoadFont(library, kGraphicsFontPath, kGraphicsPixelSize, kGraphicsBaseline, Fonts.graphics,
               error);
  FT_Done_FreeType(library);
  loaded = ok;
  return ok;
}

}  // namespace bronquel
