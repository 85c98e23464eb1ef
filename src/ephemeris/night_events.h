// The events of one night for one observer, found by a search through the
// true sky: when a body crosses its standard altitude (rise and set: -50' for
// the Sun's centre, the Moon's upper limb on the unrefracted horizon less
// 34', -34' for stars and planets; or any altitude, for twilight), and when
// it crosses the meridian. The search samples the night every 10 minutes
// and refines each crossing, so that polar day and night and a body that
// rises twice or not at all come out as they are; a pass above or below the
// altitude shorter than the step can go unseen.
#pragma once

#include <optional>
#include <vector>

#include "ephemeris/true_sky.h"

namespace bronquel {

// What the plan follows: a body of the true sky, or a star by its J2000
// (ICRS) place.
struct NightTarget {
  bool star = false;
  TrueSkyBody body = TrueSkyBody::kSun;  // when not a star
  double rightAscensionRad = 0;          // when a star
  double declinationRad = 0;
};

// A crossing of the meridian: its UTC Julian date and the observed altitude
// and azimuth (radians, refraction included) there.
struct MeridianPassage {
  double utcJulianDate = 0;
  double altitudeRad = 0;
  double azimuthRad = 0;
};

struct NightEvents {
  std::vector<double> rises;  // UTC Julian dates, in order
  std::vector<double> sets;
  std::optional<MeridianPassage> transit;  // the upper one, if in the night
  bool alwaysAbove = false;                // above the altitude all night
  bool alwaysBelow = false;                // below it all night
  double highestAltitudeRad = 0;           // geometric, over the dark span given
};

// The instants of one night, prepared once and shared by every target:
// samples every kNightStepMinutes from `startUtc` to `endUtc`.
class NightSearch {
 public:
  // Fails (ok() false) when the true sky does not cover the night.
  NightSearch(double startUtc, double endUtc, const ObserverPlace& place);
  bool ok() const { return ok_; }
  double start() const { return start_; }
  double end() const { return end_; }

  // The events of `target` against its standard altitude, or against
  // `altitudeRad` when given (the Sun's centre for twilight). The highest
  // altitude is taken over darkStart..darkEnd.
  NightEvents Find(const NightTarget& target, std::optional<double> altitudeRad, double darkStart,
                   double darkEnd) const;

 private:
  double Value(const TrueSkyContext& context, const NightTarget& target,
               std::optional<double> altitudeRad) const;
  double HourAngle(const TrueSkyContext& context, const NightTarget& target) const;
  double Refine(double a, double b, const NightTarget& target, std::optional<double> altitudeRad,
                bool hourAngle) const;

  ObserverPlace place_;
  double start_ = 0;
  double end_ = 0;
  bool ok_ = false;
  std::vector<double> times_;
  std::vector<TrueSkyContext> contexts_;
};

constexpr double kNightStepMinutes = 10;

// Given a prepared context, returns the target's unrefracted (geometric)
// altitude in radians, from its apparent topocentric place of date and the
// apparent local sidereal time.
double GeometricAltitude(const TrueSkyContext& context, const NightTarget& target);

// The standard altitude of the target's rise and set, in radians.
double StandardAltitude(const TrueSkyContext& context, const NightTarget& target);

// The Moon's phase as the fraction of its disc that is lit, 0..1, from the
// true elongation (the phase angle taken as 180 degrees less it).
double IlluminatedFraction(double elongationDeg);

// A local clock reading of a UTC Julian date in a zone `zoneOffset` hours (or a
// fraction of them) behind Greenwich (Gregorian calendar).
struct LocalReading {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalReading LocalReadingOf(double utcJulianDate, double zoneOffset);

// The UTC Julian date of a local clock reading (seconds 0).
double UtcJulianDateOf(int year, int month, int day, int hour, int minute, double zoneOffset);

}  // namespace bronquel
