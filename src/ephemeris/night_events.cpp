/*
 * Finds when a star or a body of the solar system rises, sets and crosses the meridian within a
 * span of time, and how high it gets between two given instants. The NightSearch constructor
 * prepares sky contexts along the span once; Find evaluates a target on all of them, looks for
 * sign changes between neighbours and has Refine bisect each one with freshly prepared contexts.
 * The samples are kept, so further targets need no new grid. Instants are Julian Dates in UTC,
 * which LocalReadingOf and UtcJulianDateOf convert to and from local calendar time.
 */
#include "ephemeris/night_events.h"

#include <cmath>

#include "ephemeris/julian_day.h"
#include "machine/units.h"

namespace bronquel {

namespace {

constexpr double kMinutesPerDay = 1440;
constexpr double kHoursPerDay = 24;
constexpr double kSecondsPerDay = 86400;
constexpr double kRadiansPerArcminute = kRadiansPerDegree / 60;
// The standard altitudes: the Sun's centre at -50' (34' of refraction and
// 16' of semidiameter), stars and planets at -34' (refraction), the Moon's
// upper limb at -34' on its topocentric place.
constexpr double kRefractionAtHorizonRad = 34 * kRadiansPerArcminute;
constexpr double kSunStandardRad = -50 * kRadiansPerArcminute;
constexpr double kMoonRadiusKm = 1737.4;
constexpr double kKmPerAu = 149597870.7;
// Each crossing is refined by bisection to well under a second.
constexpr int kRefineSteps = 24;

// Holds two kinds of place: the right ascension and declination, from which the geometric altitude
// is worked out, and the observed altitude and azimuth, which are used only to report a transit.
struct ApparentPlace {
  double rightAscensionRad = 0;
  double declinationRad = 0;
  double distanceAu = 0;
  double observedAltitudeRad = 0;
  double observedAzimuthRad = 0;
};

// A star brings its own coordinates in the target; anything else is looked up by its body.
ApparentPlace PlaceOf(const TrueSkyContext& context, const NightTarget& target) {
  const TrueSkyPlace place =
      target.star ? TrueStarPlace(context, target.rightAscensionRad, target.declinationRad)
                  : TrueBodyPlace(context, target.body);
  return {place.rightAscensionRad, place.declinationRad, place.distanceAu, place.altitudeRad,
          place.azimuthRad};
}

// The hour angle of a right ascension, -pi..pi, west positive.
double HourAngleOf(const TrueSkyContext& context, double rightAscensionRad) {
  // Brings the difference to the nearest turn: a sidereal angle of 0.1 and a right ascension of
  // 6.2 differ by -6.1, which becomes +0.18, just west of the meridian. The next line moves the
  // one end -pi to +pi, so each direction has a single value.
  double h = std::remainder(context.localSiderealRad - rightAscensionRad, kTwoPi);
  if (h <= -kPi) h += kTwoPi;
  return h;
}

// The altitude without refraction. Refraction is in the standard altitudes instead, so adding it
// here would count it twice.
double AltitudeOf(const TrueSkyContext& context, const ApparentPlace& place) {
  const double latitude = context.place.latitudeDeg * kRadiansPerDegree;
  const double h = HourAngleOf(context, place.rightAscensionRad);
  return std::asin(std::sin(latitude) * std::sin(place.declinationRad) +
                   std::cos(latitude) * std::cos(place.declinationRad) * std::cos(h));
}

double StandardAltitudeOf(const NightTarget& target, const ApparentPlace& place) {
  if (target.star) return -kRefractionAtHorizonRad;
  if (target.body == TrueSkyBody::kSun) return kSunStandardRad;
  if (target.body == TrueSkyBody::kMoon) {
    // The Moon's apparent size follows its distance: at 0.00257 au the semidiameter is about
    // 15.5', which puts the standard altitude near -49.5'.
    const double semidiameter = std::asin(kMoonRadiusKm / (place.distanceAu * kKmPerAu));
    return -kRefractionAtHorizonRad - semidiameter;
  }
  return -kRefractionAtHorizonRad;
}

}  // namespace

double GeometricAltitude(const TrueSkyContext& context, const NightTarget& target) {
  return AltitudeOf(context, PlaceOf(context, target));
}

double StandardAltitude(const TrueSkyContext& context, const NightTarget& target) {
  return StandardAltitudeOf(target, PlaceOf(context, target));
}

// Takes 180 degrees minus the elongation as the phase angle, which supposes the Sun to be very far
// away: 0 gives 0, 90 gives one half and 180 gives 1.
double IlluminatedFraction(double elongationDeg) {
  return (1 - std::cos(elongationDeg * kRadiansPerDegree)) / 2;
}

NightSearch::NightSearch(double startUtc, double endUtc, const ObserverPlace& place)
    : place_(place), start_(startUtc), end_(endUtc) {
  // Rounded up, so the steps cover the whole span; the last one may be shorter, because the final
  // sample is put exactly at the end.
  const int steps =
      static_cast<int>(std::ceil((endUtc - startUtc) * kMinutesPerDay / kNightStepMinutes));
  // An empty or reversed span has no steps and leaves the search not ok, as does the first context
  // that cannot be prepared. Find then returns its events untouched.
  ok_ = steps > 0;
  for (int i = 0; i <= steps && ok_; ++i) {
    const double t = i == steps ? endUtc : startUtc + i * kNightStepMinutes / kMinutesPerDay;
    TrueSkyContext context;
    ok_ = PrepareTrueSkyAt(t, place, context) == TrueSkyStatus::kGood;
    times_.push_back(t);
    contexts_.push_back(context);
  }
}

// Positive above the altitude looked for, negative below it. A given altitude takes the place of
// the standard one; the Moon's standard altitude is worked out anew for each instant, since its
// distance changes.
double NightSearch::Value(const TrueSkyContext& context, const NightTarget& target,
                          std::optional<double> altitudeRad) const {
  const ApparentPlace place = PlaceOf(context, target);
  return AltitudeOf(context, place) -
         (altitudeRad ? *altitudeRad : StandardAltitudeOf(target, place));
}

double NightSearch::HourAngle(const TrueSkyContext& context, const NightTarget& target) const {
  return HourAngleOf(context, PlaceOf(context, target).rightAscensionRad);
}

// Bisects a sign change of the altitude difference (or of the hour angle)
// between the instants a and b.
double NightSearch::Refine(double a, double b, const NightTarget& target,
                           std::optional<double> altitudeRad, bool hourAngle) const {
  TrueSkyContext context;
  const auto value = [&](double t) {
    PrepareTrueSkyAt(t, place_, context);
    return hourAngle ? HourAngle(context, target) : Value(context, target, altitudeRad);
  };
  // Only the sign at `a` is needed, as the caller has already found that the sign differs at `b`.
  double fa = value(a);
  for (int i = 0; i < kRefineSteps; ++i) {
    const double m = (a + b) / 2;
    const double fm = value(m);
    // Keeps the crossing between a and b: the end whose sign the middle shares is moved. Zero
    // counts as not negative, the same rule by which Find detects a crossing. 24 halvings divide
    // the interval by about 16.8 million.
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

NightEvents NightSearch::Find(const NightTarget& target, std::optional<double> altitudeRad,
                              double darkStart, double darkEnd) const {
  NightEvents events;
  if (!ok_) return events;
  std::vector<double> values;
  std::vector<double> hourAngles;
  values.reserve(times_.size());
  bool anyAbove = false;
  bool anyBelow = false;
  // The lowest altitude there is, so the first sample between darkStart and darkEnd replaces it.
  // It remains when there is no such sample and no transit in that time.
  events.highestAltitudeRad = -kPi / 2;
  for (std::size_t i = 0; i < times_.size(); ++i) {
    const ApparentPlace place = PlaceOf(contexts_[i], target);
    const double altitude = AltitudeOf(contexts_[i], place);
    const double value =
        altitude - (altitudeRad ? *altitudeRad : StandardAltitudeOf(target, place));
    values.push_back(value);
    hourAngles.push_back(HourAngleOf(contexts_[i], place.rightAscensionRad));
    (value >= 0 ? anyAbove : anyBelow) = true;
    // Only the highest altitude is limited to this interval; rises, sets and the transit are
    // searched over the whole span.
    if (times_[i] >= darkStart && times_[i] <= darkEnd) {
      events.highestAltitudeRad = std::max(events.highestAltitudeRad, altitude);
    }
  }
  for (std::size_t i = 1; i < times_.size(); ++i) {
    // A difference of exactly 0 belongs to the upper side, so touching it from below is a rise. A
    // rise and a set within one step leave the signs alike and are not seen.
    if ((values[i - 1] < 0) != (values[i] < 0)) {
      const double t = Refine(times_[i - 1], times_[i], target, altitudeRad, false);
      (values[i] >= 0 ? events.rises : events.sets).push_back(t);
    }
    // The upper transit: the hour angle goes from east (negative) to west
    // through 0, not through the jump at +-pi.
    if (!events.transit && hourAngles[i - 1] < 0 && hourAngles[i] >= 0 &&
        hourAngles[i] - hourAngles[i - 1] < kPi) {
      MeridianPassage passage;
      // No altitude is passed, since Refine bisects the hour angle here and does not read it.
      passage.utcJulianDate = Refine(times_[i - 1], times_[i], target, std::nullopt, true);
      TrueSkyContext context;
      PrepareTrueSkyAt(passage.utcJulianDate, place_, context);
      const ApparentPlace place = PlaceOf(context, target);
      passage.altitudeRad = place.observedAltitudeRad;
      passage.azimuthRad = place.observedAzimuthRad;
      // The top of the path mostly falls between two samples, so the transit's own altitude is
      // compared too. It is the geometric one, like that of the samples, not the observed one just
      // stored.
      if (passage.utcJulianDate >= darkStart && passage.utcJulianDate <= darkEnd) {
        events.highestAltitudeRad = std::max(events.highestAltitudeRad, AltitudeOf(context, place));
      }
      events.transit = passage;
    }
  }
  // The crossing lists need no entry at all, and one side must never have been sampled. A search
  // that is not ok does not get this far.
  events.alwaysAbove = !anyBelow && events.rises.empty() && events.sets.empty();
  events.alwaysBelow = !anyAbove && events.rises.empty() && events.sets.empty();
  return events;
}

LocalReading LocalReadingOf(double utcJulianDate, double zoneOffset) {
  // Rounded to the second first, so that 59.9996 s never reads as 60.
  const double local = utcJulianDate - zoneOffset / kHoursPerDay;
  // A Julian Date changes at noon; the half day added makes the count change at midnight. The
  // offset is positive west of Greenwich, so it was taken off to get local time.
  const double seconds = std::round((local + 0.5) * kSecondsPerDay);
  const long long days = static_cast<long long>(std::floor(seconds / kSecondsPerDay));
  long long secondOfDay = static_cast<long long>(seconds) - days * 86400;
  // The Gregorian date of a Julian day number (Fliegel and Van Flandern).
  long long l = days + 68569;
  // Integer division throughout, with n counting centuries, i years and j months from March, so
  // that the leap day ends the year. Day 2451545 gives n = 68, i = 99 and j = 11, and from these
  // day 1, month 1 and year 100 * 19 + 99 + 1 = 2000.
  const long long n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const long long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const long long j = 80 * l / 2447;
  LocalReading reading;
  reading.day = static_cast<int>(l - 2447 * j / 80);
  // 1 for January and February (j of 11 or 12), which belong to the next calendar year, otherwise
  // 0.
  l = j / 11;
  reading.month = static_cast<int>(j + 2 - 12 * l);
  reading.year = static_cast<int>(100 * (n - 49) + i + l);
  reading.hour = static_cast<int>(secondOfDay / 3600);
  secondOfDay %= 3600;
  reading.minute = static_cast<int>(secondOfDay / 60);
  reading.second = static_cast<int>(secondOfDay % 60);
  return reading;
}

// The way back from local time, to the minute. The day may run over: 22:30 with an offset of 5
// adds 1.146 days, and ComputeJulianDay carries that into the next date.
double UtcJulianDateOf(int year, int month, int day, int hour, int minute, double zoneOffset) {
  return ComputeJulianDay(year, month,
                          day + (hour + zoneOffset) / kHoursPerDay + minute / kMinutesPerDay);
}

}  // namespace bronquel
