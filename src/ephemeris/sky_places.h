// The places one sky view draws, from one of two sources chosen at start-up:
// the classic theory (the default) or the true sky. The sky view asks only
// for directions and shown coordinates; it does not know which source gives
// them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "catalogue/catalogue.h"
#include "machine/units.h"

namespace bronquel {

enum class SkyModel : std::uint8_t {
  kClassic,   // the program's own theory, unchanged
  kAccurate,  // the true sky (ERFA and libnova)
};

// The source of places, set once at start-up (--accurate); classic by default.
extern SkyModel ChosenSkyModel;

// A unit vector toward the object in the observer's horizon frame.
struct HorizonDirection {
  double east = 0;
  double north = 0;
  double up = 0;  // the sine of the altitude
};

// Prepares the view's places from ViewParameters: fills ObserverAngles and,
// for the true sky, its context of the instant and place (kept while those
// stay the same). Called at the start of every drawing.
void BeginSkyPlaces();

// The view prepared by BeginSkyPlaces: which source places it and the
// classic sky's angles. Written only by BeginSkyPlaces.
struct SkyFrameSet {
  bool accurate = false;      // the true sky places this view
  double siderealOffset = 0;  // radians, 0 <= S < 2pi
  double cosLatitude = 1;
  double sinLatitude = 0;
};
extern SkyFrameSet SkyFrame;

// SkyDirectionOf under the true sky.
HorizonDirection TrueSkyDirectionOf(const CatalogueRecord& record);

// A record's sine and cosine of declination for the classic sky, which a
// caller may keep from one view to the next (the chart keeps one per
// record): they are computed again whenever the record's declination is not,
// bit for bit, the one they were computed from.
struct DeclinationTerms {
  std::uint64_t declinationBits = 0;  // to start with, the terms of declination 0
  double sine = 0;
  double cosine = 1;
};

// Given a Catalogue record (stars hold J2000 places; the planets and the Moon
// what PlaceViewSolarSystemBodies wrote) and the terms kept for it, returns
// where it stands for the observer of the view prepared by BeginSkyPlaces. A
// record whose place is not a number (Pluto outside its series) gets a
// direction that is not a number, which falls outside every window. The
// classic sky's arithmetic is here, inline, because the chart runs it for
// every record.
inline HorizonDirection SkyDirectionOf(const CatalogueRecord& record, DeclinationTerms& kept) {
  if (SkyFrame.accurate) return TrueSkyDirectionOf(record);
  std::uint64_t declinationBits = 0;  // std::bit_cast, which the web build's library lacks
  std::memcpy(&declinationBits, &record.Declination, sizeof declinationBits);
  if (declinationBits != kept.declinationBits) {
    kept = {declinationBits, std::sin(record.Declination), std::cos(record.Declination)};
  }
  double hourAngle = record.RightAscension + SkyFrame.siderealOffset;  // the hour angle, reversed
  // Reduced by the same turn as the sidereal offset.
  if (hourAngle >= kTruncatedTwoPi) hourAngle -= kTruncatedTwoPi;
  const double sinH = std::sin(hourAngle);
  const double cosH = std::cos(hourAngle);
  const double sinD = kept.sine;
  const double cosD = kept.cosine;
  HorizonDirection direction;
  direction.east = sinH * cosD;
  direction.north = sinD * SkyFrame.cosLatitude - cosH * cosD * SkyFrame.sinLatitude;
  direction.up = cosH * cosD * SkyFrame.cosLatitude + sinD * SkyFrame.sinLatitude;
  return direction;
}

// The same with nothing kept.
inline HorizonDirection SkyDirectionOf(const CatalogueRecord& record) {
  DeclinationTerms fresh;
  return SkyDirectionOf(record, fresh);
}

// Given a Catalogue record, returns the right ascension and declination in
// radians that the identification line shows: the record's own for the
// classic sky, the apparent topocentric place of date for the true sky.
void ShownPlaceOf(const CatalogueRecord& record, double& rightAscensionRad, double& declinationRad);

// One line for the chart's top strip when the view cannot be drawn as asked
// (a year the true sky does not cover, Pluto outside its series); empty when
// all is well.
std::string_view SkyPlacesNotice();

// Writes the planets and the Moon of ViewParameters' date, clock time, zone
// and place into the last nine Catalogue records and MoonAge, as the chosen
// source places them: PlaceSolarSystemBodies for the classic sky; for the
// true sky astrometric topocentric places, and MoonAge 0..28 from the true
// elongation, or PlaceSolarSystemBodies where the true sky does not cover the
// date. Needs RecordCount from 9 to the capacity; otherwise writes nothing.
// Called before every sky view is drawn.
void PlaceViewSolarSystemBodies();

}  // namespace bronquel
