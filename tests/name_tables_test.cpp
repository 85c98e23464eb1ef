// The name tables: their shape, and lookups that match codes exactly.
#include "catalogue/name_tables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace bronquel {
namespace {

TEST(NameTables, CodesHaveTheirFixedLengthsAndTextsFitTheirFields) {
  for (std::size_t i = 0; i < ConstellationTable.size(); ++i) {
    const ConstellationEntry& e = ConstellationTable[i];
    EXPECT_EQ(e.code.size(), 3u) << e.code;
    EXPECT_LE(e.genitive.size(), 19u) << e.code;
    if (i > 0) {
      EXPECT_LT(ConstellationTable[i - 1].code, e.code) << "alphabetical order";
    }
  }
  for (const GreekLetterEntry& e : GreekLetterTable) {
    EXPECT_EQ(e.code.size(), 3u) << e.code;
    EXPECT_LE(e.display.size(), 7u) << e.code;
  }
  for (const ProperNameEntry& e : ProperNameTable) {
    EXPECT_EQ(e.code.size(), 6u) << e.code;
    EXPECT_LE(e.name.size(), 10u) << e.code;
  }
  // The last nine proper names are the planets in PlanetNumber order, then the Moon.
  for (std::size_t p = 0; p < PlanetCodeTable.size(); ++p) {
    EXPECT_EQ(ProperNameTable[66 + p].code, PlanetCodeTable[p]) << p + 1;
  }
  EXPECT_EQ(ProperNameTable[74].code, "MOON *");
}

using Lookup = std::optional<std::string_view> (*)(std::string_view);

struct LookupCase {
  const char* table;
  Lookup find;
  std::string code;
  std::optional<std::string_view> expected;  // nothing: not found
};

TEST(NameTables, LookupsAreExact) {
  const LookupCase cases[] = {
      // One code, two tables: a Greek letter first, a constellation last.
      {"greek", FindGreekLetter, "TAU", "Tau"},
      {"constellation", FindConstellation, "TAU", "Tauri"},
      {"greek", FindGreekLetter, "DEL", "\xEB Delta"},
      {"constellation", FindConstellation, "DEL", "Delphini"},
      // The trailing blank of a two-letter code counts.
      {"greek", FindGreekLetter, "MU ", "\xE6 Mu"},
      {"greek", FindGreekLetter, "MU", std::nullopt},
      {"greek", FindGreekLetter, " MU", std::nullopt},
      {"greek", FindGreekLetter, "PI ", "\xE3 Pi"},
      // Case, surrounding blanks and length all count.
      {"greek", FindGreekLetter, "alp", std::nullopt},
      {"greek", FindGreekLetter, "ALPHA", std::nullopt},
      {"constellation", FindConstellation, "Ori", std::nullopt},
      {"constellation", FindConstellation, "ORI ", std::nullopt},
      {"constellation", FindConstellation, " ORI", std::nullopt},
      {"constellation", FindConstellation, "OR", std::nullopt},
      {"constellation", FindConstellation, "", std::nullopt},
      {"proper", FindProperName, "alpcma", std::nullopt},
      {"proper", FindProperName, "ALPCMA ", std::nullopt},
      {"proper", FindProperName, "ALPCM", std::nullopt},
      {"proper", FindProperName, "", std::nullopt},
      // One name for two codes.
      {"proper", FindProperName, "ALPPER", "Algenib"},
      {"proper", FindProperName, "GAMPEG", "Algenib"},
      // Names kept cut to ten characters, and the genitives as the program writes them.
      {"proper", FindProperName, "ALPLIB", "Zuben"},
      {"proper", FindProperName, "ALPOPH", "Ras Alhage"},
      {"proper", FindProperName, "M44CNC", "Beehive"},
      {"proper", FindProperName, "OMICET", "Mira"},
      {"constellation", FindConstellation, "CAM", "Camelopardi"},
      {"constellation", FindConstellation, "LEP", "Leporia"},
      {"constellation", FindConstellation, "BOO", "Bootis"},
      {"constellation", FindConstellation, "CMA", "Canis Majoris"},
      {"constellation", FindConstellation, "AND", "Andromedae"},
      {"constellation", FindConstellation, "VUL", "Vulpeculae"},
      // The Moon's code, and a planet code without its blank.
      {"proper", FindProperName, "MOON *", "Moon"},
      {"proper", FindProperName, "MARS*", std::nullopt},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(c.find(c.code), c.expected) << c.table << " \"" << c.code << "\"";
  }
}

TEST(NameTables, GreekGlyphsAreCodePage437Bytes) {
  const struct {
    const char* code;
    unsigned char glyph;
  } glyphs[] = {{"ALP", 0xE0}, {"BET", 0xE1}, {"GAM", 0xE7}, {"DEL", 0xEB}, {"THE", 0xE9},
                {"MU ", 0xE6}, {"PI ", 0xE3}, {"SIG", 0xE5}, {"PHI", 0xED}};
  int withGlyph = 0;
  for (const GreekLetterEntry& e : GreekLetterTable) {
    if (static_cast<unsigned char>(e.display[0]) >= 0x80) ++withGlyph;
  }
  EXPECT_EQ(withGlyph, 9);
  for (const auto& g : glyphs) {
    const std::string_view display = FindGreekLetter(g.code).value_or("");
    ASSERT_GE(display.size(), 3u) << g.code;
    EXPECT_EQ(static_cast<unsigned char>(display[0]), g.glyph) << g.code;
    EXPECT_EQ(display[1], ' ') << g.code;
  }
  EXPECT_EQ(FindGreekLetter("OME"), "Omega");
}

TEST(NameTables, OnlyThePlanetsAndTheMoonCarryTheSolarSystemMark) {
  for (const std::string_view code : PlanetCodeTable) EXPECT_TRUE(HasSolarSystemMark(code)) << code;
  EXPECT_TRUE(HasSolarSystemMark(kMoonCode));
  EXPECT_EQ(FindProperName(kMoonCode).value_or(""), "Moon");
  // The named stars' codes must not, or they would lose their magnitude.
  for (std::size_t i = 0; i < 66; ++i) {
    EXPECT_FALSE(HasSolarSystemMark(ProperNameTable[i].code)) << ProperNameTable[i].code;
  }
  // Anywhere in the name, as identification reads a label.
  EXPECT_TRUE(HasSolarSystemMark("AB*CDE"));
  EXPECT_FALSE(HasSolarSystemMark(""));
}

TEST(NameTables, PlanetCodesAreProperNamesButNotConstellations) {
  const std::string_view names[] = {"Mercury", "Venus",  "Mars",    "Jupiter",
                                    "Saturn",  "Uranus", "Neptune", "Pluto"};
  for (std::size_t p = 0; p < PlanetCodeTable.size(); ++p) {
    const std::string_view code = PlanetCodeTable[p];
    EXPECT_EQ(FindProperName(code), names[p]) << code;
    EXPECT_EQ(FindConstellation(code.substr(3)), std::nullopt) << code;
    EXPECT_EQ(code.back(), '*') << code;
  }
}

}  // namespace
}  // namespace bronquel
