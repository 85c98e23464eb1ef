#!/usr/bin/python3
"""The true sky's reference table from PyEphem, and the check against it.

  true_sky_reference.py --write TABLE
      Computes 200 cases with PyEphem (Debian's python3-ephem) and writes TABLE:
      for each case the local date and clock time, the zone, the place and a
      J2000 star, then PyEphem's apparent topocentric right ascension and
      declination of date and observed azimuth and altitude (1013.25 hPa,
      10 degrees C) of the Sun, Mercury .. Neptune, Pluto, the Moon and the
      star, its local apparent sidereal time and the days since its previous
      new moon. The bounds the check applies head the table.

  true_sky_reference.py --check TABLE VALUES_PROGRAM
      Runs VALUES_PROGRAM (tools/accuracy-report/true_sky_values.cpp) on the
      table's cases and fails (status 1) when any difference passes its
      bound; prints the largest difference of each kind. Where PyEphem is
      installed, it first computes the cases again and fails when the table is
      not what PyEphem gives; where it is missing it says so in one line and
      checks against the table alone.

The cases: instants from 1900 to 2100 at random (seed 15), every zone of the
zone table, the unknown zone (-1) and zones written out with half and
quarter hours in turn, latitudes from 70 S to 70 N,
longitudes all round; the star at a random place of the sphere.
"""

import math
import random
import subprocess
import sys

CASE_COUNT = 200
SEED = 15
# The zone table's offsets, the unknown zone (-1) and offsets written out
# (UTC+5:30 is -5.5 hours behind Greenwich, GMT-3:30 3.5).
ZONES = [0, 0, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, -1, 3.5, -5.5, -5.75, -9.5, -12.75, -14, 10]
BODIES = ["Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
          "Pluto", "Moon", "star"]
PRESSURE_HPA = 1013.25
TEMPERATURE_C = 10.0

# The bounds: angles in arc minutes, sidereal time in seconds of time, the
# Moon's age in days. Places above this altitude (degrees, PyEphem's observed
# one) are compared in azimuth and altitude too; lower down the two refraction
# formulas part (PyEphem's holds an object below the horizon raised by a
# constant amount).
BOUNDS = {
    "body_arcmin": 1.0,
    "star_arcmin": 0.5,
    "lst_seconds": 0.1,
    "moon_age_days": 0.05,
    "observed_above_deg": 2.0,
}
# How close the stored table must stay to PyEphem computed again (arc minutes).
RECOMPUTE_ARCMIN = 0.001


def make_cases():
    rng = random.Random(SEED)
    cases = []
    for i in range(CASE_COUNT):
        year = 1900 + (i * 201) // CASE_COUNT + rng.randint(0, 1)
        year = min(year, 2100)
        month = rng.randint(1, 12)
        day = rng.randint(1, 28)
        hour = rng.randint(0, 23)
        minute = rng.randint(0, 59)
        zone = ZONES[i % len(ZONES)]
        latitude = round(rng.uniform(-70, 70), 2)
        longitude_west = round(rng.uniform(-180, 180), 2)
        ra = round(rng.uniform(0, 360), 4)
        dec = round(math.degrees(math.asin(rng.uniform(-1, 1))), 4)
        cases.append((year, month, day, hour, minute, zone, latitude, longitude_west, ra, dec))
    return cases


def pyephem_row(ephem, case):
    import datetime
    year, month, day, hour, minute, zone, latitude, longitude_west, ra, dec = case
    utc = datetime.datetime(year, month, day) + datetime.timedelta(hours=hour + zone,
                                                                   minutes=minute)
    observer = ephem.Observer()
    observer.date = ephem.Date(utc)
    observer.lat = str(latitude)
    observer.lon = str(-longitude_west)
    observer.elevation = 0
    observer.pressure = PRESSURE_HPA
    observer.temp = TEMPERATURE_C
    values = [math.degrees(observer.sidereal_time()) / 15,
              observer.date - ephem.previous_new_moon(observer.date)]
    star = ephem.FixedBody()
    star._ra = math.radians(ra)
    star._dec = math.radians(dec)
    star._epoch = ephem.J2000
    bodies = [ephem.Sun(), ephem.Mercury(), ephem.Venus(), ephem.Mars(), ephem.Jupiter(),
              ephem.Saturn(), ephem.Uranus(), ephem.Neptune(), ephem.Pluto(), ephem.Moon(), star]
    for body in bodies:
        body.compute(observer)
        values += [math.degrees(body.ra), math.degrees(body.dec), math.degrees(body.az),
                   math.degrees(body.alt)]
    return values


def write_table(path):
    import ephem
    with open(path, "w") as out:
        out.write("# The true sky's reference: PyEphem %s, written by "
                  "tools/accuracy-report/true_sky_reference.py --write\n" % ephem.__version__)
        out.write("# Atmosphere %.2f hPa, %.1f C. Columns: year month day hour minute zone "
                  "latitude longitude_west star_ra star_dec (J2000, degrees), lst_hours "
                  "moon_age_days, then ra dec az alt (degrees) of: %s\n"
                  % (PRESSURE_HPA, TEMPERATURE_C, " ".join(BODIES)))
        for name, value in BOUNDS.items():
            out.write("# bound %s %g\n" % (name, value))
        for case in make_cases():
            row = list(case) + pyephem_row(ephem, case)
            out.write(" ".join(str(v) if isinstance(v, int) else "%.7f" % v if i >= 10 else
                               "%g" % v if i == 5 else repr(v) for i, v in enumerate(row)) + "\n")


def read_table(path):
    bounds = {}
    rows = []
    with open(path) as table:
        for line in table:
            if line.startswith("# bound "):
                _, _, name, value = line.split()
                bounds[name] = float(value)
            elif line.strip() and not line.startswith("#"):
                fields = line.split()
                case = (tuple(int(f) for f in fields[:5]) + (float(fields[5]),)
                        + tuple(float(f) for f in fields[6:10]))
                rows.append((case, [float(f) for f in fields[10:]]))
    return bounds, rows


def separation_arcmin(ra1, dec1, ra2, dec2):
    """Angle between two directions given in degrees, in arc minutes."""
    a1, d1, a2, d2 = map(math.radians, (ra1, dec1, ra2, dec2))
    x = math.cos(d1) * math.cos(d2) * math.cos(a1 - a2) + math.sin(d1) * math.sin(d2)
    y = math.hypot(math.cos(d2) * math.sin(a1 - a2),
                   math.cos(d1) * math.sin(d2) - math.sin(d1) * math.cos(d2) * math.cos(a1 - a2))
    return math.degrees(math.atan2(y, x)) * 60


def run_values(program, cases):
    text = "".join(" ".join(str(v) for v in case) + "\n" for case in cases)
    result = subprocess.run([program], input=text, capture_output=True, text=True, check=True)
    return [line.split() for line in result.stdout.splitlines()]


def differences(case, reference, ours):
    """The differences of one case: a list of (kind, body, value)."""
    found = []
    lst = (float(ours[1]) - reference[0] + 12) % 24 - 12
    found.append(("lst_seconds", "", abs(lst) * 3600))
    found.append(("moon_age_days", "", abs(float(ours[2]) - reference[1])))
    for b, body in enumerate(BODIES):
        r = reference[2 + 4 * b: 6 + 4 * b]
        o = [float(v) for v in ours[4 + 4 * b: 8 + 4 * b]]
        kind = "star_arcmin" if body == "star" else "body_arcmin"
        found.append((kind, body + " RA/Dec", separation_arcmin(r[0], r[1], o[0], o[1])))
        if r[3] > BOUNDS["observed_above_deg"]:
            found.append((kind, body + " Az/Alt", separation_arcmin(r[2], r[3], o[2], o[3])))
    return found


def check(path, program):
    bounds, rows = read_table(path)
    try:
        import ephem
    except ImportError:
        ephem = None
        print("PyEphem (python3-ephem) is missing: checked against the stored table only")
    failures = 0
    if ephem is not None:
        worst = 0.0
        for case, reference in rows:
            again = pyephem_row(ephem, case)
            for b in range(len(BODIES)):
                r, a = reference[2 + 4 * b: 6 + 4 * b], again[2 + 4 * b: 6 + 4 * b]
                worst = max(worst, separation_arcmin(r[0], r[1], a[0], a[1]))
        print("stored table against PyEphem %s now: %.4f' at most" % (ephem.__version__, worst))
        if worst > RECOMPUTE_ARCMIN:
            print("FAIL: the stored table is not what PyEphem gives")
            failures += 1
    outputs = run_values(program, [case for case, _ in rows])
    largest = {}
    for (case, reference), ours in zip(rows, outputs):
        if ours[0] != "good":
            print("FAIL: case %s: %s" % (case, ours[0]))
            failures += 1
            continue
        for kind, body, value in differences(case, reference, ours):
            if value > bounds[kind]:
                print("FAIL: case %s: %s %s %.3f past %g" % (case, kind, body, value,
                                                            bounds[kind]))
                failures += 1
            if value > largest.get(kind, (0, "", None))[0]:
                largest[kind] = (value, body, case)
    for kind, (value, body, case) in sorted(largest.items()):
        print("largest %s: %.4f (bound %g) %s %s" % (kind, value, bounds[kind], body, case))
    print("%d cases, %d failures" % (len(rows), failures))
    return 1 if failures else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--write":
        write_table(argv[2])
        return 0
    if len(argv) == 4 and argv[1] == "--check":
        return check(argv[2], argv[3])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
