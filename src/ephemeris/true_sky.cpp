#include "ephemeris/true_sky.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/jupiter.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/pluto.h>
#include <libnova/refraction.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "machine/units.h"

namespace bronquel {

static_assert(sizeof(eraASTROM) == sizeof(TrueSkyFrame), "TrueSkyFrame mirrors eraASTROM");

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kLightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;

// The standard atmosphere of the chart: pressure (hPa), temperature (degrees
// C), relative humidity (0..1) and the wavelength of visual light (micrometres).
constexpr double kPressureHpa = 1013.25;
constexpr double kTemperatureC = 10;
constexpr double kRelativeHumidity = 0;
constexpr double kWavelengthMicrons = 0.55;

// ERFA's A tan z + B tan^3 z refraction holds to 0.05" above 20 degrees of
// altitude but is 20' off at the horizon, where Bennett's formula (libnova)
// holds to 0.07'. Between these two altitudes the chart blends them (they
// differ by less than 0.1' there), so that a rising star does not jump.
constexpr double kBennettHighestRad = 10 * kRadiansPerDegree;
constexpr double kErfaLowestRad = 20 * kRadiansPerDegree;
// Bennett's formula diverges a few degrees below the horizon; a true altitude
// below this one is lifted as much as this one is.
constexpr double kLowestRefractedDeg = -1;
constexpr int kRefractionIterations = 4;

// The Moon's mean synodic motion relative to the Sun, degrees per day, to
// start the search for the new moon.
constexpr double kSynodicDegreesPerDay = 360 / 29.530588853;
constexpr int kNewMoonIterations = 8;
constexpr double kNewMoonToleranceDays = 1e-5;  // about a second

using Vector = std::array<double, 3>;

Vector Difference(const Vector& a, const Vector& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vector Sum(const Vector& a, const Vector& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

Vector Scaled(const Vector& a, double k) {
  return {a[0] * k, a[1] * k, a[2] * k};
}

double Length(const Vector& a) {
  return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

Vector Rotated(const std::array<std::array<double, 3>, 3>& m, const Vector& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The transpose times v: the inverse of a rotation.
Vector RotatedBack(const std::array<std::array<double, 3>, 3>& m, const Vector& v) {
  return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2],
          m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
          m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}

// Delta T = TT - UT1 in seconds for a year with a fraction, by the
// polynomials of Espenak and Meeus (NASA, Five Millennium Canon of Solar
// Eclipses, 2006), used where the leap-second table does not reach.
double DeltaTSeconds(double y) {
  if (y < 500) {
    const double u = y / 100;
    return 10583.6 +
           u * (-1014.41 +
                u * (33.78311 +
                     u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
  }
  if (y < 1600) {
    const double u = (y - 1000) / 100;
    return 1574.2 +
           u * (-556.01 +
                u * (71.23472 +
                     u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
  }
  if (y < 1700) {
    const double t = y - 1600;
    return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129));
  }
  if (y < 1800) {
    const double t = y - 1700;
    return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000)));
  }
  if (y < 1860) {
    const double t = y - 1800;
    return 13.72 +
           t * (-0.332447 +
                t * (0.0068612 +
                     t * (0.0041116 +
                          t * (-0.00037436 +
                               t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (y < 1900) {
    const double t = y - 1860;
    return 7.62 +
           t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + t * (0.407 + t * (-1.0 / 233 + t / 2547));
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + t * (1.067 + t * (-1.0 / 260 - t / 718));
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 +
           t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  const double u = (y - 1820) / 100;
  if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
  return -20 + 32 * u * u;
}

// TT and UT1 for a UTC given as a Julian date in two parts.
TrueSkyTime TimeFromUtc(double utc1, double utc2, int& year) {
  TrueSkyTime time;
  // The day part names the calendar day, the fraction lies in 0..1.
  const double shift = std::floor(utc2);
  time.utc1 = utc1 + shift;
  time.utc2 = utc2 - shift;
  time.ut11 = time.utc1;
  time.ut12 = time.utc2;
  int month = 0;
  int day = 0;
  double fraction = 0;
  year = 0;
  if (eraJd2cal(time.utc1, time.utc2, &year, &month, &day, &fraction) != 0) return time;
  double taiMinusUtc = 0;
  double tai1 = 0;
  double tai2 = 0;
  if (eraDat(year, month, day, fraction, &taiMinusUtc) == 0 &&
      eraUtctai(time.utc1, time.utc2, &tai1, &tai2) == 0) {
    eraTaitt(tai1, tai2, &time.tt1, &time.tt2);
    time.fromLeapSeconds = true;
    return time;
  }
  // Outside the table: the clock keeps UT1 (before 1960) or a UTC that
  // leap seconds will keep within 0.9 s of UT1 (after the table's end).
  const double yearWithFraction = year + (month - 0.5) / 12;
  time.tt1 = time.ut11;
  time.tt2 = time.ut12 + DeltaTSeconds(yearWithFraction) / kSecondsPerDay;
  return time;
}

double CentredAngle(double a) {
  return eraAnpm(a);
}

// A copy of one record as the other of the same size (std::bit_cast, which
// the web page's library lacks).
template <typename To, typename From>
To CopyAs(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                std::is_trivially_copyable_v<To>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

eraASTROM FrameOf(const TrueSkyContext& context) {
  return CopyAs<eraASTROM>(context.frame);
}

// Rectangular from spherical (radians, distance).
Vector FromSpherical(double longitude, double latitude, double distance) {
  return {distance * std::cos(latitude) * std::cos(longitude),
          distance * std::cos(latitude) * std::sin(longitude), distance * std::sin(latitude)};
}

// A planet's heliocentric position at TT (Julian date), ICRS axes, au.
// libnova's VSOP87 series and its Pluto series both give the ecliptic and
// equinox of J2000.
Vector HeliocentricPlanet(const TrueSkyContext& context, TrueSkyBody body, double tt) {
  ln_helio_posn h{};
  switch (body) {
    case TrueSkyBody::kMercury:
      ln_get_mercury_helio_coords(tt, &h);
      break;
    case TrueSkyBody::kVenus:
      ln_get_venus_helio_coords(tt, &h);
      break;
    case TrueSkyBody::kMars:
      ln_get_mars_helio_coords(tt, &h);
      break;
    case TrueSkyBody::kJupiter:
      ln_get_jupiter_helio_coords(tt, &h);
      break;
    case TrueSkyBody::kSaturn:
      ln_get_saturn_helio_coords(tt, &h);
      break;
    case TrueSkyBody::kUranus:
      ln_get_uranus_helio_coords(tt, &h);
      break;
    case TrueSkyBody::kNeptune:
      ln_get_neptune_helio_coords(tt, &h);
      break;
    case TrueSkyBody::kPluto:
      ln_get_pluto_helio_coords(tt, &h);
      break;
    default:
      return {0, 0, 0};
  }
  return RotatedBack(context.icrsToEclipticJ2000,
                     FromSpherical(h.L * kRadiansPerDegree, h.B * kRadiansPerDegree, h.R));
}

// A body's barycentric position at TT `tt` (ICRS, au).
Vector BarycentricBody(const TrueSkyContext& context, TrueSkyBody body, double tt) {
  const double ttNow = context.time.tt1 + context.time.tt2;
  if (body == TrueSkyBody::kSun) return context.sunBarycentricAu;
  if (body == TrueSkyBody::kMoon) {
    double pv[2][3];
    eraMoon98(tt, 0, pv);
    // The Earth's centre moved back along its velocity over the light time.
    const Vector earth =
        Sum(context.earthBarycentricAu, Scaled(context.earthVelocityAuPerDay, tt - ttNow));
    return Sum(earth, Vector{pv[0][0], pv[0][1], pv[0][2]});
  }
  return Sum(context.sunBarycentricAu, HeliocentricPlanet(context, body, tt));
}

// ERFA's number of a planet for eraPlan94 (3 is the Earth-Moon barycentre),
// or 0 for a body it does not have.
int Plan94Number(TrueSkyBody body) {
  const int number = static_cast<int>(body);
  if (body >= TrueSkyBody::kMercury && body <= TrueSkyBody::kVenus) return number;
  if (body >= TrueSkyBody::kMars && body <= TrueSkyBody::kNeptune) return number + 1;
  return 0;
}

// The body's position from the observer, light time included (ICRS, au).
Vector TopocentricBody(const TrueSkyContext& context, TrueSkyBody body) {
  const eraASTROM frame = FrameOf(context);
  const Vector observer = {frame.eb[0], frame.eb[1], frame.eb[2]};
  const double ttNow = context.time.tt1 + context.time.tt2;
  if (body == TrueSkyBody::kSun) {
    return Difference(context.sunBarycentricAu, observer);  // its own motion is negligible
  }
  // The light time from a first place: for Mercury to Neptune ERFA's short
  // theory, whose distance is ample for it, otherwise the body's own. The
  // second place, at the instant the light left, is the one seen: a further
  // pass would move no body by more than a few kilometres.
  Vector first{};
  if (const int number = Plan94Number(body); number != 0) {
    double pv[2][3];
    (void)eraPlan94(ttNow, 0, number, pv);
    first = Sum(context.sunBarycentricAu, Vector{pv[0][0], pv[0][1], pv[0][2]});
  } else {
    first = BarycentricBody(context, body, ttNow);
  }
  const double lightTime = Length(Difference(first, observer)) * kLightDaysPerAu;
  return Difference(BarycentricBody(context, body, ttNow - lightTime), observer);
}

// Refraction in radians for a true (unrefracted) altitude in radians, by
// Bennett's formula solved for the apparent altitude.
double LowRefraction(double trueAltitudeRad) {
  const double trueDeg = std::fmax(trueAltitudeRad / kRadiansPerDegree, kLowestRefractedDeg);
  double apparentDeg = trueDeg;
  double refractionDeg = 0;
  for (int i = 0; i < kRefractionIterations; ++i) {
    refractionDeg = ln_get_refraction_adj(apparentDeg, kPressureHpa, kTemperatureC);
    apparentDeg = trueDeg + refractionDeg;
  }
  return refractionDeg * kRadiansPerDegree;
}

// The apparent and observed place of an ICRS direction; `deflect` applies
// the Sun's light deflection (for every source but the Sun itself).
TrueSkyPlace PlaceOf(const TrueSkyContext& context, double rightAscension, double declination,
                     bool deflect) {
  eraASTROM frame = FrameOf(context);
  double ri = 0;
  double di = 0;
  if (deflect) {
    eraAtciq(rightAscension, declination, 0, 0, 0, 0, &frame, &ri, &di);
  } else {
    eraAtciqn(rightAscension, declination, 0, 0, 0, 0, &frame, 0, nullptr, &ri, &di);
  }
  double azimuth = 0;
  double zenithDistance = 0;
  double hourAngle = 0;
  double observedDec = 0;
  double observedRa = 0;
  eraAtioq(ri, di, &frame, &azimuth, &zenithDistance, &hourAngle, &observedDec, &observedRa);
  double altitude = kPi / 2 - zenithDistance;
  if (altitude < kErfaLowestRad) {
    const double erfaAltitude = altitude;
    frame.refa = 0;
    frame.refb = 0;
    eraAtioq(ri, di, &frame, &azimuth, &zenithDistance, &hourAngle, &observedDec, &observedRa);
    const double trueAltitude = kPi / 2 - zenithDistance;
    const double bennett = LowRefraction(trueAltitude);
    const double weight = std::clamp(
        (erfaAltitude - kBennettHighestRad) / (kErfaLowestRad - kBennettHighestRad), 0.0, 1.0);
    altitude = trueAltitude + weight * (erfaAltitude - trueAltitude) + (1 - weight) * bennett;
  }
  TrueSkyPlace place;
  place.rightAscensionRad = eraAnp(ri - context.equationOfOrigins);
  place.declinationRad = di;
  place.azimuthRad = azimuth;
  place.altitudeRad = altitude;
  return place;
}

// The geocentric ecliptic longitude of date of a vector (radians).
double EclipticLongitude(const TrueSkyContext& context, const Vector& v) {
  const Vector e = Rotated(context.icrsToEclipticOfDate, v);
  return std::atan2(e[1], e[0]);
}

// The Moon's geometric longitude minus the Sun's at TT `tt` (radians,
// -pi..pi), seen from the Earth's centre.
double MoonMinusSun(const TrueSkyContext& context, double tt) {
  double moon[2][3];
  eraMoon98(tt, 0, moon);
  double heliocentric[2][3];
  double barycentric[2][3];
  (void)eraEpv00(tt, 0, heliocentric, barycentric);
  const Vector moonVector = {moon[0][0], moon[0][1], moon[0][2]};
  const Vector sunVector = {-heliocentric[0][0], -heliocentric[0][1], -heliocentric[0][2]};
  return CentredAngle(EclipticLongitude(context, moonVector) -
                      EclipticLongitude(context, sunVector));
}

// The Julian date of the instant's calendar day at 0h, in two parts. A day
// past the month's end (29 February of a century year the four-year rule
// admits) runs on into the next month, as the classic calendar takes it.
bool CalendarDay(const ClockInstant& instant, double& djm0, double& djm) {
  if (instant.day < 1 || instant.day > 31) return false;
  const int status = eraCal2jd(instant.year, instant.month, instant.day, &djm0, &djm);
  return status == 0 || status == -3;
}

// The instant as ERFA's UTC Julian date: the clock time plus the zone, on a
// day of 86401 seconds where a leap second ends it.
bool UtcOf(const ClockInstant& instant, double& utc1, double& utc2) {
  double djm0 = 0;
  double djm = 0;
  if (!CalendarDay(instant, djm0, djm)) return false;
  const double seconds =
      ((instant.hour + instant.zoneOffset) * 60.0 + instant.minute) * 60 + instant.second;
  const double dayShift = std::floor(seconds / kSecondsPerDay);
  double secondOfDay = seconds - dayShift * kSecondsPerDay;
  int year = 0;
  int month = 0;
  int day = 0;
  double fraction = 0;
  if (eraJd2cal(djm0, djm + dayShift, &year, &month, &day, &fraction) != 0) return false;
  const int hour = static_cast<int>(secondOfDay / 3600);
  secondOfDay -= hour * 3600.0;
  const int minute = static_cast<int>(secondOfDay / 60);
  secondOfDay -= minute * 60.0;
  return eraDtf2d("UTC", year, month, day, hour, minute, secondOfDay, &utc1, &utc2) >= 0;
}

}  // namespace

TrueSkyTime TrueSkyTimeOf(const ClockInstant& instant) {
  double utc1 = 0;
  double utc2 = 0;
  int year = 0;
  if (!UtcOf(instant, utc1, utc2)) return {};
  return TimeFromUtc(utc1, utc2, year);
}

TrueSkyStatus PrepareTrueSky(const ClockInstant& instant, const ObserverPlace& place,
                             TrueSkyContext& context) {
  double utc1 = 0;
  double utc2 = 0;
  if (!UtcOf(instant, utc1, utc2)) {
    context = TrueSkyContext{};
    context.place = place;
    context.status = TrueSkyStatus::kBadDate;
    return context.status;
  }
  return PrepareTrueSkyAt(utc1 + utc2, place, context);
}

TrueSkyStatus PrepareTrueSkyAt(double utcJulianDate, const ObserverPlace& place,
                               TrueSkyContext& context) {
  context = TrueSkyContext{};
  context.place = place;
  const double day = std::floor(utcJulianDate - 0.5) + 0.5;
  int year = 0;
  context.time = TimeFromUtc(day, utcJulianDate - day, year);
  context.year = year;
  if (!std::isfinite(utcJulianDate) || year == 0) {
    context.status = TrueSkyStatus::kBadDate;
    return context.status;
  }
  if (year < kTrueSkyFirstYear || year > kTrueSkyLastYear) {
    context.status = TrueSkyStatus::kOutOfRange;
    return context.status;
  }
  const TrueSkyTime& t = context.time;
  double heliocentric[2][3];
  double barycentric[2][3];
  // Outside 1900..2100 the Earth's series degrades slowly; its warning is
  // covered by the years above.
  (void)eraEpv00(t.tt1, t.tt2, heliocentric, barycentric);
  double npb[3][3];
  eraPnm06a(t.tt1, t.tt2, npb);
  double x = 0;
  double y = 0;
  eraBpn2xy(npb, &x, &y);
  const double s = eraS06(t.tt1, t.tt2, x, y);
  const double theta = eraEra00(t.ut11, t.ut12);
  const double sp = eraSp00(t.tt1, t.tt2);
  double refa = 0;
  double refb = 0;
  eraRefco(kPressureHpa, kTemperatureC, kRelativeHumidity, kWavelengthMicrons, &refa, &refb);
  const double eastLongitude = -place.longitudeWestDeg * kRadiansPerDegree;
  eraASTROM frame{};
  eraApco(t.tt1, t.tt2, barycentric, heliocentric[0], x, y, s, theta, eastLongitude,
          place.latitudeDeg * kRadiansPerDegree, 0, 0, 0, sp, refa, refb, &frame);
  context.frame = CopyAs<TrueSkyFrame>(frame);
  context.equationOfOrigins = eraEors(npb, s);
  context.localSiderealRad = eraAnp(theta - context.equationOfOrigins + eastLongitude);
  for (int i = 0; i < 3; ++i) {
    context.earthBarycentricAu[i] = barycentric[0][i];
    context.earthVelocityAuPerDay[i] = barycentric[1][i];
    context.sunBarycentricAu[i] = barycentric[0][i] - heliocentric[0][i];
  }
  double ecliptic[3][3];
  double eclipticJ2000[3][3];
  eraEcm06(t.tt1, t.tt2, ecliptic);
  eraEcm06(ERFA_DJ00, 0, eclipticJ2000);
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) {
      context.icrsToEclipticOfDate[i][k] = ecliptic[i][k];
      context.icrsToEclipticJ2000[i][k] = eclipticJ2000[i][k];
    }
  }
  context.status = TrueSkyStatus::kGood;
  return context.status;
}

TrueSkyPlace TrueStarPlace(const TrueSkyContext& context, double rightAscensionRad,
                           double declinationRad) {
  return PlaceOf(context, rightAscensionRad, declinationRad, true);
}

void TrueBodyAstrometric(const TrueSkyContext& context, TrueSkyBody body, double& rightAscensionRad,
                         double& declinationRad) {
  Vector v = TopocentricBody(context, body);
  double theta = 0;
  double phi = 0;
  eraC2s(v.data(), &theta, &phi);
  rightAscensionRad = eraAnp(theta);
  declinationRad = phi;
}

TrueSkyPlace TrueBodyPlace(const TrueSkyContext& context, TrueSkyBody body) {
  Vector v = TopocentricBody(context, body);
  double theta = 0;
  double phi = 0;
  eraC2s(v.data(), &theta, &phi);
  TrueSkyPlace place = PlaceOf(context, eraAnp(theta), phi, body != TrueSkyBody::kSun);
  place.distanceAu = Length(v);
  return place;
}

bool TrueBodyHolds(const TrueSkyContext& context, TrueSkyBody body) {
  if (context.status != TrueSkyStatus::kGood) return false;
  if (body == TrueSkyBody::kPluto) {
    return context.year >= kPlutoFirstYear && context.year <= kPlutoLastYear;
  }
  return true;
}

double TrueMoonElongationDeg(const TrueSkyContext& context) {
  return eraAnp(MoonMinusSun(context, context.time.tt1 + context.time.tt2)) / kRadiansPerDegree;
}

TrueMoonPhase TrueMoonPhaseOf(const TrueSkyContext& context) {
  const double tt = context.time.tt1 + context.time.tt2;
  TrueMoonPhase phase;
  const double difference = MoonMinusSun(context, tt);
  phase.elongationDeg = eraAnp(difference) / kRadiansPerDegree;
  // Secant steps from the instant the mean motion gives, searching back.
  double t0 = tt - eraAnp(difference) / kRadiansPerDegree / kSynodicDegreesPerDay;
  double f0 = MoonMinusSun(context, t0);
  double t1 = t0 - f0 / kRadiansPerDegree / kSynodicDegreesPerDay;
  for (int i = 0; i < kNewMoonIterations && std::fabs(t1 - t0) > kNewMoonToleranceDays; ++i) {
    const double f1 = MoonMinusSun(context, t1);
    const double slope = (f1 - f0) / (t1 - t0);
    t0 = t1;
    f0 = f1;
    if (!(slope > 0)) break;
    t1 = t1 - f1 / slope;
  }
  phase.ageDays = tt - t1;
  return phase;
}

}  // namespace bronquel
