/*
 * Turns the codes packed in catalogue names into display words by exact lookup in constant tables.
 * The three Find functions differ only in the table they search and the field they hand back; they
 * share one linear search that returns the first match or nothing. A separate test tells
 * solar-system names from star names by their asterisk. The tables are never written, so lookups
 * can come in any order.
 */
#include "catalogue/name_tables.h"

#include <algorithm>

namespace bronquel {

// The size stands here and in the header's declaration, so a new row needs both changed. More than
// 88 rows do not compile, while fewer would leave empty codes at the end, which a lookup of an
// empty text would match. The search does not rely on the alphabetical order. The header's extern
// declaration is what makes this const array visible to other source files.
const std::array<ConstellationEntry, 88> ConstellationTable = {{
    {"AND", "Andromedae"},
    {"ANT", "Antliae"},
    {"APS", "Apodis"},
    {"AQL", "Aquilae"},
    {"AQR", "Aquarii"},
    {"ARA", "Arae"},
    {"ARI", "Arietis"},
    {"AUR", "Aurigae"},
    {"BOO", "Bootis"},
    {"CAE", "Caeli"},
    {"CAM", "Camelopardi"},
    {"CAP", "Capricorni"},
    {"CAR", "Carinae"},
    {"CAS", "Cassiopeiae"},
    {"CEN", "Centauri"},
    {"CEP", "Cephei"},
    {"CET", "Ceti"},
    {"CHA", "Chamaeleontis"},
    {"CIR", "Circini"},
    {"CMA", "Canis Majoris"},
    {"CMI", "Canis Minoris"},
    {"CNC", "Cancri"},
    {"COL", "Columbae"},
    {"COM", "Comae Berenices"},
    {"CRA", "Coronae Australis"},
    {"CRB", "Coronae Borealis"},
    {"CRT", "Crateris"},
    {"CRU", "Crucis"},
    {"CRV", "Corvi"},
    {"CVN", "Canum Venaticorum"},
    {"CYG", "Cygni"},
    {"DEL", "Delphini"},
    {"DOR", "Doradus"},
    {"DRA", "Draconis"},
    {"EQU", "Equulei"},
    {"ERI", "Eridani"},
    {"FOR", "Fornacis"},
    {"GEM", "Geminorum"},
    {"GRU", "Gruis"},
    {"HER", "Herculis"},
    {"HOR", "Horologii"},
    {"HYA", "Hydrae"},
    {"HYI", "Hydri"},
    {"IND", "Indi"},
    {"LAC", "Lacertae"},
    {"LEO", "Leonis"},
    {"LEP", "Leporia"},
    {"LIB", "Librae"},
    {"LMI", "Leonis Minoris"},
    {"LUP", "Lupi"},
    {"LYN", "Lyncis"},
    {"LYR", "Lyrae"},
    {"MEN", "Mensae"},
    {"MIC", "Microscopii"},
    {"MON", "Monocerotis"},
    {"MUS", "Muscae"},
    {"NOR", "Normae"},
    {"OCT", "Octantis"},
    {"OPH", "Ophiuchi"},
    {"ORI", "Orionis"},
    {"PAV", "Pavonis"},
    {"PEG", "Pegasi"},
    {"PER", "Persei"},
    {"PHE", "Phoenicis"},
    {"PIC", "Pictoris"},
    {"PSA", "Piscis Austrini"},
    {"PSC", "Piscium"},
    {"PUP", "Puppis"},
    {"PYX", "Pyxidis"},
    {"RET", "Reticuli"},
    {"SCL", "Sculptoris"},
    {"SCO", "Scorpii"},
    {"SCT", "Scuti"},
    {"SER", "Serpentis"},
    {"SEX", "Sextantis"},
    {"SGE", "Sagittae"},
    {"SGR", "Sagittarii"},
    {"TAU", "Tauri"},
    {"TEL", "Telescopii"},
    {"TRA", "Trianguli Australis"},
    {"TRI", "Trianguli"},
    {"TUC", "Tucanae"},
    {"UMA", "Ursae Majoris"},
    {"UMI", "Ursae Minoris"},
    {"VEL", "Velorum"},
    {"VIR", "Virginis"},
    {"VOL", "Volantis"},
    {"VUL", "Vulpeculae"},
}};

// Nine letters are led by their code page 437 glyph and a blank; E1 shows as
// a sharp s and E7 as tau, the glyphs that stand for beta and gamma.
const std::array<GreekLetterEntry, 24> GreekLetterTable = {{
    {"ALP", "\xE0 Alpha"}, {"BET", "\xE1 Beta"},  {"GAM", "\xE7 Gamma"}, {"DEL", "\xEB Delta"},
    {"EPS", "Epsilon"},    {"ZET", "Zeta"},       {"ETA", "Eta"},        {"THE", "\xE9 Theta"},
    {"IOT", "Iota"},       {"KAP", "Kappa"},      {"LAM", "Lambda"},     {"MU ", "\xE6 Mu"},
    {"NU ", "Nu"},         {"XI ", "Xi"},         {"OMI", "Omicron"},    {"PI ", "\xE3 Pi"},
    {"RHO", "Rho"},        {"SIG", "\xE5 Sigma"}, {"TAU", "Tau"},        {"UPS", "Upsilon"},
    {"PHI", "\xED Phi"},   {"CHI", "Chi"},        {"PSI", "Psi"},        {"OME", "Omega"},
}};

// Names longer than 10 characters are kept cut ("Zuben", "Ras Alhage").
const std::array<ProperNameEntry, 75> ProperNameTable = {{
    {"ALPCMA", "Sirius"},     {"BETCMA", "Mirzam"},     {"ALPCNC", "Acubens"},
    {"M44CNC", "Beehive"},    {"ALPCAP", "Giedi"},      {"ALPARI", "Hama"},
    {"ALPCAR", "Canopus"},    {"ALPCAS", "Schedar"},    {"ALPCEP", "Alderamin"},
    {"ALPCOM", "Diadem"},     {"ALPCVN", "Cor Caroli"}, {"ALPCEN", "Rigil"},
    {"ALPCRB", "Gemma"},      {"ALPCRV", "Al Chiba"},   {"ALPCRU", "Acrux"},
    {"BETCYG", "Albireo"},    {"ALPDEL", "Sualocin"},   {"ALPDRA", "Thuban"},
    {"BETDRA", "Rastaban"},   {"ALPEQU", "Kitalpha"},   {"BETERI", "Cursa"},
    {"ALPGRU", "Alnair"},     {"ALPHER", "Ras Algeth"}, {"ALPHYA", "Alphard"},
    {"BETLEO", "Denebola"},   {"ALPLEP", "Arneb"},      {"ALPLIB", "Zuben"},
    {"ALPOPH", "Ras Alhage"}, {"GAMORI", "Bellatrix"},  {"DELORI", "Mintaka"},
    {"EPSORI", "Alnilam"},    {"ZETORI", "Alnitak"},    {"KAPORI", "Saiph"},
    {"ALPPAV", "Peacock"},    {"ALPPEG", "Markab"},     {"BETPEG", "Scheat"},
    {"GAMPEG", "Algenib"},    {"EPSPEG", "Enif"},       {"BETPER", "Algol"},
    {"ZETPUP", "Naos"},       {"BETTAU", "El Nath"},    {"ALPUMA", "Dubhe"},
    {"ALPBOO", "Arcturus"},   {"BETBOO", "Nekkar"},     {"ALPLYR", "Vega"},
    {"ALPAUR", "Capella"},    {"BETORI", "Rigel"},      {"ALPCMI", "Procyon"},
    {"ALPERI", "Achernar"},   {"ALPAQL", "Altair"},     {"ALPORI", "Betelgeuse"},
    {"ALPTAU", "Aldebaran"},  {"ALPVIR", "Spica"},      {"ALPSCO", "Antares"},
    {"ALPSGR", "Rukbat"},     {"ALPAND", "Sirrah"},     {"ALPAQR", "Sadalmelik"},
    {"BETAND", "Mirach"},     {"BETGEM", "Pollux"},     {"ALPPSA", "Fomalhaut"},
    {"ALPCYG", "Deneb"},      {"ALPLEO", "Regulus"},    {"ALPGEM", "Castor"},
    {"ALPPER", "Algenib"},    {"ALPUMI", "Polaris"},    {"OMICET", "Mira"},
    {"MERCY*", "Mercury"},    {"VENUS*", "Venus"},      {"MARS *", "Mars"},
    {"JUPTR*", "Jupiter"},    {"SATRN*", "Saturn"},     {"URANS*", "Uranus"},
    {"NEPTN*", "Neptune"},    {"PLUTO*", "Pluto"},      {"MOON *", "Moon"},
}};

// The position is the planet number less 1: MarkSolarSystemRecord takes entry body - 1 as the
// record's name, so body 3 gives "MARS *". Each text must stay equal, blank included, to its code
// in ProperNameTable, or FindProperName would no longer turn it into "Mars".
const std::array<std::string_view, 8> PlanetCodeTable = {"MERCY*", "VENUS*", "MARS *", "JUPTR*",
                                                         "SATRN*", "URANS*", "NEPTN*", "PLUTO*"};

namespace {

// The text of the first entry whose code equals `code` exactly.
template <typename Table, typename Field>
std::optional<std::string_view> FindFirst(const Table& table, std::string_view code, Field field) {
  // Comparing string_views takes in the length, so "MU" does not find "MU ", and "ori" does not
  // find "ORI". The scan runs from the front, so of two rows with the same code the earlier one
  // wins.
  const auto entry = std::find_if(table.begin(), table.end(),
                                  [code](const auto& candidate) { return candidate.code == code; });
  if (entry == table.end()) return std::nullopt;
  // The member pointer picks which text of the row to return. The result views a string literal,
  // which lives as long as the program, so callers may keep it.
  return (*entry).*field;
}

}  // namespace

// Codes are unique only within their own table: "TAU" gives "Tauri" here but "Tau" from
// FindGreekLetter, so the caller must know which half of a name it passes.
std::optional<std::string_view> FindConstellation(std::string_view code) {
  return FindFirst(ConstellationTable, code, &ConstellationEntry::genitive);
}

// The result may start with a code page 437 glyph byte, as for "ALP", so it needs converting
// before it goes out as UTF-8.
std::optional<std::string_view> FindGreekLetter(std::string_view code) {
  return FindFirst(GreekLetterTable, code, &GreekLetterEntry::display);
}

// Takes the whole name, not a part of it: "ALPORI" gives "Betelgeuse", while "ALP" or "ORI" alone
// gives nothing.
std::optional<std::string_view> FindProperName(std::string_view name) {
  return FindFirst(ProperNameTable, name, &ProperNameEntry::name);
}

bool HasSolarSystemMark(std::string_view name) {
  // The asterisk may stand anywhere, so a longer label works as well as a bare code; an empty text
  // gives false.
  return name.find('*') != std::string_view::npos;
}

}  // namespace bronquel
