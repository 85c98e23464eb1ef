/*
 * Chooses between the classic and the true sky for each view and gives out places from the one in
 * force. BeginSkyPlaces sets SkyFrame and the notice, and must run before directions or shown
 * places are asked for, since these read the stored context without checking it. The context is
 * shared with the placing of the planets and the Moon, so whichever comes first for a new instant
 * or place computes it and the other reuses it.
 */
#include "ephemeris/sky_places.h"

#include <cmath>
#include <limits>

#include "ephemeris/planet_positions.h"
#include "ephemeris/sidereal_time.h"
#include "ephemeris/true_sky.h"
#include "machine/units.h"
#include "parameters/view_parameters.h"

namespace bronquel {

SkyModel ChosenSkyModel = SkyModel::kClassic;
SkyFrameSet SkyFrame;

namespace {

// The Moon's drawings run over a cycle of 28 days: 7 the first quarter, 14
// full, 21 the last quarter, 0 and 28 new.
constexpr double kPhaseDaysPerTurn = 28;
constexpr double kDegreesPerTurn = 360;

constexpr std::string_view kOutOfRangeNotice =
    "Classic sky drawn: the accurate sky covers the years 1000 to 3000";
constexpr std::string_view kPlutoNotice =
    "Pluto not drawn: its accurate series covers 1885 to 2099";

// The true sky's context of the view being drawn, and the view's notice.
struct SkyPlaceState {
  std::string_view notice;
  bool contextValid = false;  // `context` belongs to `instant` and `place`
  ClockInstant instant;
  ObserverPlace place;
  TrueSkyContext context;
};

SkyPlaceState SkyPlaces;

ClockInstant InstantOf(const ViewParameterSet& view) {
  ClockInstant instant;
  instant.year = view.Year;
  instant.month = view.Month;
  instant.day = view.Day;
  instant.hour = view.Hour;
  instant.minute = view.Minute;
  instant.zoneOffset = view.ZoneOffset;
  return instant;
}

bool SameInstant(const ClockInstant& a, const ClockInstant& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second && a.zoneOffset == b.zoneOffset;
}

// The true sky's context for ViewParameters, computed again only when the
// instant or the place changed.
const TrueSkyContext& ViewContext() {
  const ClockInstant instant = InstantOf(ViewParameters);
  const ObserverPlace place{ViewParameters.Latitude, ViewParameters.Longitude};
  // The comparison is exact, so the smallest change of time, zone or place prepares the context
  // again. The returned reference is to the one stored context, which a later call may overwrite.
  if (!SkyPlaces.contextValid || !SameInstant(instant, SkyPlaces.instant) ||
      place.latitudeDeg != SkyPlaces.place.latitudeDeg ||
      place.longitudeWestDeg != SkyPlaces.place.longitudeWestDeg) {
    PrepareTrueSky(instant, place, SkyPlaces.context);
    SkyPlaces.instant = instant;
    SkyPlaces.place = place;
    // Set whatever status came back, so a date that is not covered is not tried again at every
    // drawing; callers must check the status themselves.
    SkyPlaces.contextValid = true;
  }
  return SkyPlaces.context;
}

TrueSkyBody PlanetBody(int planetNumber) {
  // Relies on the enumerators from kMercury on following the planet numbers without a gap: 1 gives
  // kMercury itself, 8 the seventh after it.
  return static_cast<TrueSkyBody>(static_cast<int>(TrueSkyBody::kMercury) + planetNumber - 1);
}

// The true sky's part of PlaceViewSolarSystemBodies. Returns false, writing
// nothing, when there is no room for the nine records or the true sky does
// not cover the date.
bool PlaceTrueSolarSystemBodies() {
  const int last = RecordCount;
  if (last < kSolarSystemRecords || last > CatalogueCapacity) return false;
  const TrueSkyContext& context = ViewContext();
  // Checked before the first write, so that the classic theory can fill all nine records instead.
  if (context.status != TrueSkyStatus::kGood) return false;
  for (int p = 1; p <= kPlanetCount; ++p) {
    CatalogueRecord& record = Catalogue[last - kSolarSystemRecords + p];
    MarkSolarSystemRecord(record, p);
    const TrueSkyBody body = PlanetBody(p);
    if (TrueBodyHolds(context, body)) {
      TrueBodyAstrometric(context, body, record.RightAscension, record.Declination);
    } else {
      // The record keeps its slot, so the others do not move; the value that is not a number
      // carries through the sines and cosines into the direction.
      record.RightAscension = std::numeric_limits<double>::quiet_NaN();
      record.Declination = std::numeric_limits<double>::quiet_NaN();
    }
  }
  CatalogueRecord& record = Catalogue[last];
  MarkSolarSystemRecord(record, kMoonBody);
  TrueBodyAstrometric(context, TrueSkyBody::kMoon, record.RightAscension, record.Declination);
  // An elongation of 90 degrees gives 7 and 180 gives 14; 355 gives 27.6, which rounds to 28
  // rather than back to 0.
  MoonAge = static_cast<std::int16_t>(
      std::lround(TrueMoonElongationDeg(context) / kDegreesPerTurn * kPhaseDaysPerTurn));
  return true;
}

}  // namespace

void BeginSkyPlaces() {
  ComputeObserverAngles();
  // Needs the angles computed just above. These classic terms are filled for either model, so the
  // early returns below leave a complete classic frame.
  SkyFrame.siderealOffset = ComputeSiderealOffset();
  SkyFrame.cosLatitude = std::cos(ObserverAngles.latitudeRad);
  SkyFrame.sinLatitude = std::sin(ObserverAngles.latitudeRad);
  SkyFrame.accurate = false;
  SkyPlaces.notice = {};
  if (ChosenSkyModel != SkyModel::kAccurate) return;
  const TrueSkyContext& context = ViewContext();
  if (context.status != TrueSkyStatus::kGood) {
    SkyPlaces.notice = kOutOfRangeNotice;
    return;
  }
  SkyFrame.accurate = true;
  if (!TrueBodyHolds(context, TrueSkyBody::kPluto)) SkyPlaces.notice = kPlutoNotice;
}

HorizonDirection TrueSkyDirectionOf(const CatalogueRecord& record) {
  // The planets and the Moon take this same path as the stars, which is why their records hold
  // astrometric places and not apparent ones.
  const TrueSkyPlace place =
      TrueStarPlace(SkyPlaces.context, record.RightAscension, record.Declination);
  const double cosAltitude = std::cos(place.altitudeRad);
  HorizonDirection direction;
  // Azimuth runs from north through east: at altitude 0 and azimuth 90 degrees the vector is east
  // 1, north 0, up 0.
  direction.east = cosAltitude * std::sin(place.azimuthRad);
  direction.north = cosAltitude * std::cos(place.azimuthRad);
  direction.up = std::sin(place.altitudeRad);
  return direction;
}

void ShownPlaceOf(const CatalogueRecord& record, double& rightAscensionRad,
                  double& declinationRad) {
  // Asks which source is in force, not which was chosen, so a view that fell back to the classic
  // sky shows classic coordinates.
  if (!SkyFrame.accurate) {
    rightAscensionRad = record.RightAscension;
    declinationRad = record.Declination;
    return;
  }
  const TrueSkyPlace place =
      TrueStarPlace(SkyPlaces.context, record.RightAscension, record.Declination);
  rightAscensionRad = place.rightAscensionRad;
  declinationRad = place.declinationRad;
}

std::string_view SkyPlacesNotice() {
  return SkyPlaces.notice;
}

void PlaceViewSolarSystemBodies() {
  // A false result also covers a RecordCount out of range; PlaceSolarSystemBodies makes the same
  // test and then writes nothing either.
  if (ChosenSkyModel == SkyModel::kAccurate && PlaceTrueSolarSystemBodies()) return;
  PlaceSolarSystemBodies();
}

}  // namespace bronquel
