// The true sky: apparent and observed places of the Sun, the Moon, the eight
// planets, Pluto and J2000 stars for one instant and one observer. ERFA gives
// the time scales, the Earth's orientation, the star places, refraction's
// atmosphere constants and the Moon (eraMoon98); libnova gives the planets
// (VSOP87) and Pluto. The context of an instant and place is computed once
// (PrepareTrueSky); each place after it is a cheap call.
#pragma once

#include <array>
#include <cstdint>

namespace bronquel {

// An instant as the observer's clock reads it (Gregorian calendar).
struct ClockInstant {
  int year = 2000;
  int month = 1;          // 1..12
  int day = 1;            // 1..31
  int hour = 0;           // local clock, 0..24
  int minute = 0;         // 0..59
  double second = 0;      // 0..60
  double zoneOffset = 0;  // hours the clock is behind Greenwich (west positive), as ZoneOffset
};

// Where the observer stands, at sea level.
struct ObserverPlace {
  double latitudeDeg = 0;       // north positive
  double longitudeWestDeg = 0;  // west positive, as the view settings hold it
};

// The instant on the time scales, as two-part Julian dates (day + fraction).
struct TrueSkyTime {
  double utc1 = 0, utc2 = 0;     // UTC, ERFA's quasi Julian date on a leap-second day
  double tt1 = 0, tt2 = 0;       // Terrestrial Time
  double ut11 = 0, ut12 = 0;     // UT1, taken as UTC (within 0.9 s since 1972)
  bool fromLeapSeconds = false;  // TT - UTC from the leap-second table, else from the Delta T model
};

enum class TrueSkyBody : std::uint8_t {
  kSun,
  kMercury,
  kVenus,
  kMars,
  kJupiter,
  kSaturn,
  kUranus,
  kNeptune,
  kPluto,
  kMoon,
};
constexpr int kTrueSkyBodyCount = 10;

// The years the true sky is computed for, and Pluto's narrower ones (its
// series holds from 1885 to 2099).
constexpr int kTrueSkyFirstYear = 1000;
constexpr int kTrueSkyLastYear = 3000;
constexpr int kPlutoFirstYear = 1885;
constexpr int kPlutoLastYear = 2099;

enum class TrueSkyStatus : std::uint8_t {
  kGood,
  kOutOfRange,  // the year lies outside kTrueSkyFirstYear..kTrueSkyLastYear
  kBadDate,     // the calendar refuses the date
};

// One place as the observer sees it.
struct TrueSkyPlace {
  double rightAscensionRad = 0;  // apparent topocentric, of date (equinox based), 0..2pi
  double declinationRad = 0;     // apparent topocentric, of date
  double azimuthRad = 0;         // observed, from north through east, 0..2pi
  double altitudeRad = 0;        // observed, refraction included
  double distanceAu = 0;         // from the observer; 0 for a star
};

// The Moon's phase: the true elongation and the true age.
struct TrueMoonPhase {
  double elongationDeg = 0;  // apparent geocentric ecliptic longitude Moon - Sun, 0..360
  double ageDays = 0;        // days since the true previous new moon
};

// ERFA's star-independent parameters (its eraASTROM record, 31 doubles),
// held as plain numbers so that no header outside the ephemeris sees ERFA.
using TrueSkyFrame = std::array<double, 31>;

// Everything that depends only on the instant and the place.
struct TrueSkyContext {
  TrueSkyTime time;
  ObserverPlace place;
  TrueSkyStatus status = TrueSkyStatus::kBadDate;
  int year = 0;                                // the UTC year of the instant
  TrueSkyFrame frame{};                        // for the star places
  double equationOfOrigins = 0;                // ERA - GST, radians: apparent RA = CIRS RA - this
  double localSiderealRad = 0;                 // apparent local sidereal time, 0..2pi
  std::array<double, 3> earthBarycentricAu{};  // the Earth's centre, ICRS
  std::array<double, 3> earthVelocityAuPerDay{};
  std::array<double, 3> sunBarycentricAu{};
  std::array<std::array<double, 3>, 3> icrsToEclipticOfDate{};  // rotation matrices
  std::array<std::array<double, 3>, 3> icrsToEclipticJ2000{};
};

// Given a clock instant, returns it on the time scales: local clock + zone
// gives UTC; TT - UTC from the leap seconds (eraDat) from 1960 to the end of
// its table, otherwise TT = UT1 + Delta T from a polynomial model. Pure.
TrueSkyTime TrueSkyTimeOf(const ClockInstant& instant);

// Fills `context` for the instant and place; returns its status (also kept
// in context.status). Costs tens of microseconds: once per view.
TrueSkyStatus PrepareTrueSky(const ClockInstant& instant, const ObserverPlace& place,
                             TrueSkyContext& context);

// The same for an instant given as a UTC Julian date (for searches in time).
TrueSkyStatus PrepareTrueSkyAt(double utcJulianDate, const ObserverPlace& place,
                               TrueSkyContext& context);

// Given a prepared context and a J2000 (ICRS) right ascension and declination
// in radians, returns the star's apparent and observed place: precession and
// nutation, annual aberration, light deflection, diurnal aberration and
// refraction for 1013.25 hPa and 10 degrees C. About a microsecond.
TrueSkyPlace TrueStarPlace(const TrueSkyContext& context, double rightAscensionRad,
                           double declinationRad);

// Given a prepared context and a body, returns its apparent topocentric and
// observed place, light time and parallax included.
TrueSkyPlace TrueBodyPlace(const TrueSkyContext& context, TrueSkyBody body);

// Given a prepared context and a body, returns its astrometric topocentric
// place (ICRS right ascension and declination, radians, light time and
// parallax included): what TrueStarPlace turns into TrueBodyPlace's place.
void TrueBodyAstrometric(const TrueSkyContext& context, TrueSkyBody body, double& rightAscensionRad,
                         double& declinationRad);

// Whether the body's theory holds at the context's instant (Pluto only from
// kPlutoFirstYear to kPlutoLastYear; every body within the true sky's years).
bool TrueBodyHolds(const TrueSkyContext& context, TrueSkyBody body);

// Given a prepared context, returns the Moon's true elongation and its age
// since the true previous new moon, found by a search through the ephemeris.
TrueMoonPhase TrueMoonPhaseOf(const TrueSkyContext& context);

// The elongation of TrueMoonPhaseOf alone, without the search for the age.
double TrueMoonElongationDeg(const TrueSkyContext& context);

}  // namespace bronquel
