/*
 * Plans one night by finding the Sun's events first, deriving the dark hours from them, and then
 * searching those hours for the Moon, the planets and the named stars. RunTonight fills the global
 * ViewParameters, checks the zone and loads the Catalogue before it calls NightPlan, which reads
 * both globals. NightPlan gathers its results as BodyPlan and PlanEvent values and renders them as
 * a text table, CSV rows or one JSON object. Times stay UTC Julian dates until Clock turns them
 * into the view's zone for printing. An empty plan string means failure, with the reason in
 * `error`.
 */
#include "charts/tonight.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/name_tables.h"
#include "catalogue/star_file.h"
#include "charts/text_fields.h"
#include "charts/view_options.h"
#include "cli/command_line.h"
#include "ephemeris/night_events.h"
#include "machine/cp437.h"
#include "machine/host.h"
#include "machine/units.h"
#include "parameters/view_parameters.h"
#include "parameters/zones.h"

namespace bronquel {

namespace {

constexpr const char* kProgram = "bronquel-tonight";
constexpr int kNoonHour = 12;
constexpr double kDayLength = 1;  // the night's span, noon to noon, in days
constexpr int kExitNoSky = 2;     // the true sky does not cover the night

// The Sun's altitudes of the twilights, degrees.
constexpr double kCivilDeg = -6;
constexpr double kNauticalDeg = -12;
constexpr double kAstronomicalDeg = -18;

// One row of the CSV and JSON output, or one Sun line of the text table. A row without `utc`
// explains itself through `note` or through the event text.
struct PlanEvent {
  std::string body;
  std::string event;
  std::optional<double> utc;  // nothing for "up all night" and the like
  double altitudeDeg = 0;     // for a transit
  std::string direction;      // for a transit
  std::string note;           // why there is no time
  bool transit = false;
  std::optional<std::pair<double, double>> starPlace;  // J2000 RA and Dec, radians
};

PlanEvent Event(const std::string& body, const std::string& event, std::optional<double> utc) {
  PlanEvent e;
  e.body = body;
  e.event = event;
  e.utc = utc;
  return e;
}

// One body's search result over the dark hours. The text table prints it as a single row; the
// other formats split it into PlanEvents.
struct BodyPlan {
  std::string name;
  NightEvents events;
  std::optional<std::pair<double, double>> starPlace;  // a star's J2000 RA and Dec, radians
};

constexpr const char* kCompassPoints[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                          "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

// Rounds to the nearest of 16 points, 22.5 degrees apart. An azimuth of 350 degrees gives
// floor(15.56 + 0.5) = 16, which the modulo wraps to 0, so N.
std::string CompassPoint(double azimuthRad) {
  // Adding 360 first turns a slightly negative azimuth such as -10 into 350, so the index cannot
  // be negative.
  const double degrees = std::fmod(azimuthRad * kDegreesPerRadian + 360, 360);
  const int point = static_cast<int>(std::floor(degrees / 22.5 + 0.5)) % 16;
  return kCompassPoints[point];
}

struct PhaseName {
  double upToDeg;
  const char* name;
};
// Upper bounds of sectors 45 degrees wide, centred on the principal phases, so "new" stands at
// both ends. The bounds must stay ascending because the first one above the elongation wins: 100
// degrees passes 22.5 and 67.5 and stops at 112.5, the first quarter.
constexpr PhaseName kPhaseNames[] = {
    {22.5, "new"},
    {67.5, "waxing crescent"},
    {112.5, "first quarter"},
    {157.5, "waxing gibbous"},
    {202.5, "full"},
    {247.5, "waning gibbous"},
    {292.5, "last quarter"},
    {337.5, "waning crescent"},
    {360.1, "new"},
};

std::string PhaseNameOf(double elongationDeg) {
  for (const PhaseName& phase : kPhaseNames) {
    if (elongationDeg < phase.upToDeg) return phase.name;
  }
  return "new";
}

// With `seconds` the result is a full local date and time, as CSV and JSON need; without, just
// hours and minutes for the text table.
std::string Clock(double utc, bool seconds) {
  const LocalReading r = LocalReadingOf(utc, ViewParameters.ZoneOffset);
  char text[32];
  if (seconds) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", r.year, r.month, r.day,
                  r.hour, r.minute, r.second);
  } else {
    // Rounded to the minute for reading.
    const LocalReading m = LocalReadingOf(utc + 30.0 / 86400, ViewParameters.ZoneOffset);
    // The half minute was added to the date itself, so 21:59:40 becomes 22:00:10 and prints as
    // 22:00, with the carry into the hour already done.
    std::snprintf(text, sizeof text, "%02d:%02d", m.hour, m.minute);
  }
  return text;
}

// The altitudes the Sun's events are found at, from its rise and set
// (NAN: its standard altitude) down to the end of astronomical twilight.
struct SunAltitude {
  double degrees;
  const char* evening;
  const char* morning;
};
// DarkHours relies on this order: index 0 is the rise and set altitude, and each later entry lies
// deeper.
constexpr SunAltitude kSunAltitudes[] = {
    {NAN, "sunset", "sunrise"},
    {kCivilDeg, "end of civil twilight", "start of civil twilight"},
    {kNauticalDeg, "end of nautical twilight", "start of nautical twilight"},
    {kAstronomicalDeg, "end of astronomical twilight", "start of astronomical twilight"},
};
using SunEvents = std::array<NightEvents, std::size(kSunAltitudes)>;

// Searches the whole noon-to-noon span once for each altitude; result i belongs to entry i of
// kSunAltitudes, and the callers pair them by that index.
SunEvents FindSunEvents(const NightSearch& search) {
  SunEvents found;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const double degrees = kSunAltitudes[i].degrees;
    const std::optional<double> altitude =
        std::isnan(degrees) ? std::nullopt : std::optional<double>(degrees * kRadiansPerDegree);
    found[i] = search.Find(NightTarget{}, altitude, search.start(), search.end());
  }
  return found;
}

// The Sun's evening and morning events at one altitude.
void AddSunEvents(const NightEvents& events, const char* evening, const char* morning,
                  std::vector<PlanEvent>& sun) {
  const char* none = events.alwaysAbove   ? "none: the Sun stays above"
                     : events.alwaysBelow ? "none: the Sun stays below"
                                          : "none";
  // The span opens at noon, so the first set belongs to the evening and the last rise to the
  // morning. Either may be missing without the other.
  sun.push_back(Event("Sun", evening,
                      events.sets.empty() ? std::nullopt : std::optional(events.sets.front())));
  sun.push_back(Event("Sun", morning,
                      events.rises.empty() ? std::nullopt : std::optional(events.rises.back())));
  // Looks at just the two rows pushed above, so rows of other altitudes keep their own notes.
  for (std::size_t i = sun.size() - 2; i < sun.size(); ++i) {
    if (!sun[i].utc) sun[i].note = none;
  }
}

// The first of the Sun's rises after `start`, or `end` when none comes.
double FirstRiseAfter(const NightEvents& events, double start, double end) {
  // Takes the first match as the earliest, so `rises` must be in time order. A rise at or before
  // `start` cannot end a dark spell that begins there.
  const auto rise = std::find_if(events.rises.begin(), events.rises.end(),
                                 [start](double utc) { return utc > start; });
  return rise == events.rises.end() ? end : *rise;
}

// The dark hours: the Sun below the deepest of the twilight altitudes it
// reaches, else below its rise and set altitude; nothing when it stays up.
std::optional<std::pair<double, double>> DarkHours(const NightSearch& search,
                                                   const SunEvents& sunEvents) {
  // The twilights, deepest first.
  for (std::size_t i = sunEvents.size() - 1; i >= 1; --i) {
    // The index runs from 3 down to 1. If the Sun sinks to -14 degrees at its lowest, the -18
    // entry is skipped as always above and the crossings of -12 bound the dark hours.
    const NightEvents& events = sunEvents[i];
    if (events.alwaysBelow) return std::pair(search.start(), search.end());
    if (events.alwaysAbove) continue;
    // A rise with no set before it means the Sun was already below this altitude when the span
    // began, so darkness starts with the span. This also keeps front() off an empty `sets` when
    // there is a rise alone.
    const bool belowAtStart = !events.rises.empty() &&
                              (events.sets.empty() || events.rises.front() < events.sets.front());
    const double start = belowAtStart ? search.start() : events.sets.front();
    return std::pair(start, FirstRiseAfter(events, start, search.end()));
  }
  // Reached when the Sun stays above even the civil twilight altitude, as on a bright summer night
  // when it sets but sinks no lower than -3 degrees.
  const NightEvents& events = sunEvents[0];
  if (events.alwaysAbove || events.sets.empty()) return std::nullopt;
  const double start = events.sets.front();
  return std::pair(start, FirstRiseAfter(events, start, search.end()));
}

// A body's events in time order: rises, transit, sets, or its one line.
void AddBodyEvents(const BodyPlan& plan, std::vector<PlanEvent>& out) {
  // A body that is up all night can still have a transit. Its untimed row goes straight to `out`,
  // ahead of the timed rows, because the sort below covers just the local list.
  if (plan.events.alwaysAbove) {
    out.push_back(Event(plan.name, "up all night", std::nullopt));
    out.back().starPlace = plan.starPlace;
  } else if (plan.events.alwaysBelow) {
    out.push_back(Event(plan.name, "never rises", std::nullopt));
    out.back().starPlace = plan.starPlace;
  }
  std::vector<PlanEvent> events;
  for (double t : plan.events.rises) events.push_back(Event(plan.name, "rise", t));
  for (double t : plan.events.sets) events.push_back(Event(plan.name, "set", t));
  if (plan.events.transit) {
    PlanEvent transit = Event(plan.name, "transit", plan.events.transit->utcJulianDate);
    transit.transit = true;
    transit.altitudeDeg = plan.events.transit->altitudeRad * kDegreesPerRadian;
    transit.direction = CompassPoint(plan.events.transit->azimuthRad);
    events.push_back(transit);
  }
  // Each entry of the local list was made with a time, which is what allows the comparison to
  // dereference `utc` unchecked.
  std::sort(events.begin(), events.end(),
            [](const PlanEvent& a, const PlanEvent& b) { return *a.utc < *b.utc; });
  const std::size_t first = out.size();
  out.insert(out.end(), events.begin(), events.end());
  for (std::size_t i = first; i < out.size(); ++i) out[i].starPlace = plan.starPlace;
}

// A sort key: 1e300 is later than any Julian date in use, so bodies without a transit in the dark
// hours come last.
double TransitOrLast(const BodyPlan& plan) {
  return plan.events.transit ? plan.events.transit->utcJulianDate : 1e300;
}

struct TrueBodyName {
  TrueSkyBody body;
  const char* name;
};
constexpr TrueBodyName kPlanets[] = {
    {TrueSkyBody::kMercury, "Mercury"}, {TrueSkyBody::kVenus, "Venus"},
    {TrueSkyBody::kMars, "Mars"},       {TrueSkyBody::kJupiter, "Jupiter"},
    {TrueSkyBody::kSaturn, "Saturn"},   {TrueSkyBody::kUranus, "Uranus"},
    {TrueSkyBody::kNeptune, "Neptune"}, {TrueSkyBody::kPluto, "Pluto"},
};

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string TextPlan(const std::string& heading, const std::vector<PlanEvent>& sun,
                     const std::string& moonLine, const std::vector<BodyPlan>& bodies, bool dark) {
  std::string out = heading + "\n\n";
  for (const PlanEvent& e : sun) {
    char line[128];
    std::snprintf(line, sizeof line, "  %-32s %s\n", e.event.c_str(),
                  e.utc ? Clock(*e.utc, false).c_str() : e.note.c_str());
    out += line;
  }
  out += "\n" + moonLine + "\n\n";
  // Without dark hours the table of bodies is left out, though the caller still passes the Moon
  // and planets in `bodies`.
  if (!dark) return out + "No dark hours: the Sun does not set.\n";
  char line[160];
  std::snprintf(line, sizeof line, "  %-24s %-13s %-16s %s\n", "", "rise", "transit", "set");
  out += line;
  for (const BodyPlan& plan : bodies) {
    std::string rise, set, transit;
    // A body may rise more than once in the span; the times then share the column, separated by
    // blanks.
    for (double t : plan.events.rises) {
      if (!rise.empty()) rise += ' ';
      rise += Clock(t, false);
    }
    for (double t : plan.events.sets) {
      if (!set.empty()) set += ' ';
      set += Clock(t, false);
    }
    // The status replaces whatever stands in the rise column, while the transit column is still
    // filled when there is one.
    if (plan.events.alwaysAbove) rise = "up all night";
    if (plan.events.alwaysBelow) rise = "never rises";
    if (plan.events.transit) {
      char text[48];
      // The two hex escapes are the degree sign in UTF-8. The character after them must not be a
      // hex digit, which would be read as part of the escape.
      std::snprintf(text, sizeof text, "%s %3.0f\xC2\xB0 %s",
                    Clock(plan.events.transit->utcJulianDate, false).c_str(),
                    plan.events.transit->altitudeRad * kDegreesPerRadian,
                    CompassPoint(plan.events.transit->azimuthRad).c_str());
      transit = text;
    }
    // The degree sign takes two bytes and one column.
    std::snprintf(line, sizeof line, "  %-24s %-13s %-17s %s\n", plan.name.c_str(), rise.c_str(),
                  transit.c_str(), set.c_str());
    out += line;
  }
  return out;
}

}  // namespace

std::string NightPlan(double minAltitudeDeg, PlanFormat format, std::string& error) {
  const ViewParameterSet& view = ViewParameters;
  // The zone offset counts hours behind Greenwich, so local noon at offset 5 is 17:00 UTC.
  const double start =
      UtcJulianDateOf(view.Year, view.Month, view.Day, kNoonHour, 0, view.ZoneOffset);
  const ObserverPlace place{view.Latitude, view.Longitude};
  const NightSearch search(start, start + kDayLength, place);
  if (!search.ok()) {
    error = "the true sky does not cover " + std::to_string(view.Year) + " (years " +
            std::to_string(kTrueSkyFirstYear) + " to " + std::to_string(kTrueSkyLastYear) + ")";
    // Empty text is the caller's sign of failure; the successful paths return at least a heading
    // or a header row.
    return {};
  }
  const SunEvents sunEvents = FindSunEvents(search);
  std::vector<PlanEvent> sun;
  for (std::size_t i = 0; i < sunEvents.size(); ++i) {
    AddSunEvents(sunEvents[i], kSunAltitudes[i].evening, kSunAltitudes[i].morning, sun);
  }
  // The timed events in time order, then those that do not happen.
  std::stable_sort(sun.begin(), sun.end(), [](const PlanEvent& a, const PlanEvent& b) {
    // Timed events go before untimed ones. Two untimed events compare as equal, and the stable
    // sort then leaves them in the order of kSunAltitudes.
    if (a.utc && b.utc) return *a.utc < *b.utc;
    return a.utc.has_value() && !b.utc.has_value();
  });
  const auto dark = DarkHours(search, sunEvents);
  // With no dark hours both ends are the opening noon: the span has no length, and the midpoint
  // used for the Moon's phase is that noon.
  const double darkStart = dark ? dark->first : search.start();
  const double darkEnd = dark ? dark->second : search.start();

  std::vector<BodyPlan> bodies;
  NightTarget moon;
  moon.body = TrueSkyBody::kMoon;
  bodies.push_back({"Moon", search.Find(moon, std::nullopt, darkStart, darkEnd), std::nullopt});
  TrueSkyContext middle;
  // One moment serves the phase and the test of the planets. The Moon's elongation grows by about
  // 12 degrees a day, so the middle of the dark hours represents the night.
  PrepareTrueSkyAt((darkStart + darkEnd) / 2, place, middle);
  const TrueMoonPhase phase = TrueMoonPhaseOf(middle);
  const double lit = IlluminatedFraction(phase.elongationDeg);
  for (const TrueBodyName& planet : kPlanets) {
    // A planet that fails this test at the middle moment is left out of the plan altogether.
    if (!TrueBodyHolds(middle, planet.body)) continue;
    NightTarget target;
    target.body = planet.body;
    bodies.push_back(
        {planet.name, search.Find(target, std::nullopt, darkStart, darkEnd), std::nullopt});
  }
  const double minAltitudeRad = minAltitudeDeg * kRadiansPerDegree;
  // The named stars up in the dark hours; none when there are none.
  for (int i = 1; dark && i <= RecordCount - SolarSystemSlots; ++i) {
    // Records count from 1, and the last SolarSystemSlots of them are not visited, since the Moon
    // and planets were added from the true sky above.
    const CatalogueRecord& record = Catalogue[static_cast<std::size_t>(i)];
    const auto name = FindProperName(record.Name);
    if (!name) continue;
    NightTarget target;
    target.star = true;
    target.rightAscensionRad = record.RightAscension;
    target.declinationRad = record.Declination;
    // Names are converted from CP437 here, so the rendering code handles nothing but UTF-8. The
    // position is kept beside the events for the JSON output.
    BodyPlan plan{Cp437ToUtf8(*name), search.Find(target, std::nullopt, darkStart, darkEnd),
                  std::pair(record.RightAscension, record.Declination)};
    // Both sides are radians, and a star that just reaches the limit stays in.
    if (plan.events.highestAltitudeRad >= minAltitudeRad) bodies.push_back(plan);
  }
  // Bodies without a transit share one key, so the stable sort keeps them as they were added:
  // Moon, planets, then stars by record number.
  std::stable_sort(bodies.begin(), bodies.end(), [](const BodyPlan& a, const BodyPlan& b) {
    return TransitOrLast(a) < TransitOrLast(b);
  });

  // Adding the day to the Julian date lets month and year ends carry: a night of 31 December ends
  // on 1 January of the next year.
  const LocalReading next = LocalReadingOf(start + kDayLength, view.ZoneOffset);
  char heading[256];
  // Longitude is held in degrees west from 0 to 360, so values above 180 print as east: 208.8
  // becomes 151.2 E.
  std::snprintf(heading, sizeof heading,
                "The night of %04d-%02d-%02d to %04d-%02d-%02d at %.4g\xC2\xB0%s %.4g\xC2\xB0%s, "
                "times %s (the true sky)",
                view.Year, view.Month, view.Day, next.year, next.month, next.day,
                std::abs(view.Latitude), view.Latitude < 0 ? "S" : "N",
                view.Longitude > 180 ? 360 - view.Longitude : view.Longitude,
                view.Longitude > 180 ? "E" : "W", view.ZoneText.c_str());
  if (format == PlanFormat::kText) {
    const std::string moonLine = "Moon: " + PhaseNameOf(phase.elongationDeg) + ", " +
                                 Fixed(lit * 100, 0) + "% lit, " + Fixed(phase.ageDays, 1) +
                                 " days old";
    return TextPlan(heading, sun, moonLine, bodies, dark.has_value());
  }
  // The Sun's rows come first, then each body's rows in turn, so times ascend within a body but
  // not down the whole list.
  std::vector<PlanEvent> events = sun;
  for (const BodyPlan& plan : bodies) AddBodyEvents(plan, events);
  if (format == PlanFormat::kCsv) {
    std::string out = "body,event,time,altitude,direction,note\n";
    for (const PlanEvent& e : events) {
      // The event and direction go in unquoted because they come from fixed texts in this file
      // that hold no comma or quote; a body's name may come from the star file.
      out += CsvField(e.body) + "," + e.event + "," + (e.utc ? Clock(*e.utc, true) : "") + "," +
             (e.transit ? Fixed(e.altitudeDeg, 1) : "") + "," + e.direction + "," +
             CsvField(e.note) + "\n";
    }
    return out;
  }
  // Numbers are written bare and texts through JsonString. Missing dark hours or a missing time
  // become null, so those keys are present in every plan.
  std::string out = "{\"night\": " + JsonString(heading) +
                    ",\n \"zone\": " + JsonString(view.ZoneText) +
                    ", \"hours_behind_greenwich\": " + Fixed(view.ZoneOffset, 2) +
                    ",\n \"moon\": {\"phase\": " + JsonString(PhaseNameOf(phase.elongationDeg)) +
                    ", \"illuminated\": " + Fixed(lit, 3) +
                    ", \"age\": " + Fixed(phase.ageDays, 2) + "},\n \"dark\": " +
                    (dark ? "[" + JsonString(Clock(darkStart, true)) + ", " +
                                JsonString(Clock(darkEnd, true)) + "]"
                          : std::string("null")) +
                    ",\n \"events\": [";
  for (std::size_t i = 0; i < events.size(); ++i) {
    const PlanEvent& e = events[i];
    // The separator is written before each element but the first, because JSON allows no comma
    // after the last one.
    out += std::string(i == 0 ? "\n  " : ",\n  ") + "{\"body\": " + JsonString(e.body) +
           ", \"event\": " + JsonString(e.event) +
           ", \"time\": " + (e.utc ? JsonString(Clock(*e.utc, true)) : std::string("null"));
    // Unlike the time, these keys are left out when they do not apply, so a reader must test for
    // them.
    if (e.transit) {
      out += ", \"altitude\": " + Fixed(e.altitudeDeg, 1) +
             ", \"direction\": " + JsonString(e.direction);
    }
    if (!e.note.empty()) out += ", \"note\": " + JsonString(e.note);
    if (e.starPlace) {
      out += ", \"ra2000\": " + Fixed(e.starPlace->first * kDegreesPerRadian, 6) +
             ", \"dec2000\": " + Fixed(e.starPlace->second * kDegreesPerRadian, 6);
    }
    out += "}";
  }
  return out + "\n ]}\n";
}

int RunTonight(const PlanRequest& request) {
  try {
    // Runs first because the zone check and the plan read what it sets, and inside the try block
    // so that a ProgramExit thrown on the way becomes an exit status.
    StartViewParameters(request.view);
    if (!ParseZoneText(ViewParameters.ZoneText)) {
      // The saved settings may hold any text; the times need a real zone.
      std::fprintf(stderr, "%s: the zone '%s' names no zone; give one with --zone\n", kProgram,
                   ViewParameters.ZoneText.c_str());
      return kExitNoSky;
    }
    StarFileProgress quiet;
    // The Catalogue must be loaded before NightPlan walks its records.
    if (!LoadStarFile(quiet)) {
      std::fprintf(stderr, "%s: cannot open STARS.DAT\n", kProgram);
      return kExitNoStarFile;
    }
    std::string error;
    const std::string plan = NightPlan(request.minAltitudeDeg, request.format, error);
    if (plan.empty()) {
      std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
      return kExitNoSky;
    }
    return PrintToStandardOutput(kProgram, plan);
  } catch (const ProgramExit& exit) {
    return exit.status;  // a run-time error, reported on standard error
  }
  return 0;
}

}  // namespace bronquel
