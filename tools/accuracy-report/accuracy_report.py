#!/usr/bin/python3
"""Compares Bronquel's Moon, planet and sidereal-time results with PyEphem.

Builds tools/accuracy-report/bronquel_values.cpp against src/ with g++, runs it
for a handful of local dates and clock times from 1950 to 2050, computes the
same quantities with PyEphem (Debian package python3-ephem) and prints a table
of the differences as Markdown.

Frames compared:
  Moon     Bronquel: geocentric, mean equinox and ecliptic of date, fixed
           obliquity, UT taken as dynamical time. PyEphem: apparent geocentric
           right ascension and declination of date (g_ra, g_dec), and the
           ecliptic longitude and latitude of date derived from them.
  Planets  Bronquel's right ascension is the geocentric ecliptic longitude in
           hours; it is compared with PyEphem's apparent geocentric ecliptic
           longitude of date, and also with the true right ascension of date.
           Bronquel's declination is compared with PyEphem's apparent
           declination of date.
  Sidereal Bronquel's local sidereal time (minus the sidereal offset) against
           PyEphem's local apparent sidereal time at the same instant and
           longitude.

The accurate sky (--accurate): tools/accuracy-report/true_sky_values.cpp is
built against src/ephemeris/true_sky.cpp, ERFA and libnova, and run for the
same cases at latitude 40 N; its apparent topocentric right ascension and
declination of date are compared with PyEphem's (ra, dec) for the same
observer, its apparent sidereal time with PyEphem's, and its Moon's age with
the days since PyEphem's previous new moon. Then the largest differences over
the 200 cases of tests/reference/true-sky-pyephem.txt (see
true_sky_reference.py), per body.

Usage: /usr/bin/python3 tools/accuracy-report/accuracy_report.py
"""

import contextlib
import datetime
import io
import math
import os
import subprocess
import sys
import tempfile

import ephem

import true_sky_reference as reference

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SOURCES = [
    "src/ephemeris/angle_reduction.cpp",
    "src/ephemeris/sky_places.cpp",
    "src/ephemeris/true_sky.cpp",
    "src/ephemeris/julian_day.cpp",
    "src/ephemeris/lunar_series.cpp",
    "src/ephemeris/moon_position.cpp",
    "src/ephemeris/planet_positions.cpp",
    "src/ephemeris/sidereal_time.cpp",
    "src/catalogue/catalogue.cpp",
    "src/catalogue/name_tables.cpp",
    "src/parameters/view_parameters.cpp",
    "src/parameters/zones.cpp",
    "src/machine/clock.cpp",
    "src/machine/machine_state.cpp",
]

# Local date and clock time, zone (hours behind Greenwich), longitude west.
CASES = [
    (1950, 3, 15, 21, 0, 5, 82.5),
    (1969, 7, 20, 20, 0, 4, 82.5),
    (1992, 4, 12, 0, 0, 0, 0.0),
    (2000, 1, 1, 12, 0, 0, 0.0),
    (2024, 4, 8, 14, 0, 5, 82.5),
    (2050, 10, 31, 22, 30, 8, 122.4),
]

PLANETS = ["Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"]


def build(directory):
    binary = os.path.join(directory, "bronquel_values")
    command = ["g++", "-std=c++20", "-O2", "-I", os.path.join(ROOT, "src"),
               os.path.join(HERE, "bronquel_values.cpp")]
    command += [os.path.join(ROOT, s) for s in SOURCES]
    command += ["-lerfa", "-lnova", "-lm", "-o", binary]
    subprocess.run(command, check=True)
    return binary


TRUE_SKY_LATITUDE = 40.0


def build_true_sky(directory):
    binary = os.path.join(directory, "true_sky_values")
    command = ["g++", "-std=c++20", "-O2", "-I", os.path.join(ROOT, "src"),
               os.path.join(HERE, "true_sky_values.cpp"),
               os.path.join(ROOT, "src/ephemeris/true_sky.cpp"), "-lerfa", "-lnova", "-lm",
               "-o", binary]
    subprocess.run(command, check=True)
    return binary


def print_true_sky(binary, label):
    cases = [(year, month, day, hour, minute, zone, TRUE_SKY_LATITUDE, west, 0.0, 0.0)
             for year, month, day, hour, minute, zone, west in CASES]
    names = ["Sun"] + PLANETS + ["Moon"]
    rows = []
    for case, fields in zip(CASES, reference.run_values(binary, cases)):
        ours = [float(v) for v in fields[1:]]
        observer = ephem.Observer()
        observer.date = ephem.Date(universal_time(case))
        observer.lat = str(TRUE_SKY_LATITUDE)
        observer.lon = str(-case[6])
        observer.elevation = 0
        observer.pressure = 1013.25
        observer.temp = 10.0
        seps = {}
        for b, name in enumerate(names):
            body = getattr(ephem, name)()
            body.compute(observer)
            r = ours[3 + 4 * b: 5 + 4 * b]
            seps[name] = reference.separation_arcmin(r[0], r[1], math.degrees(body.ra), math.degrees(body.dec))
        lst = math.degrees(observer.sidereal_time()) / 15
        true_age = observer.date - ephem.previous_new_moon(observer.date)
        rows.append((case, ours, seps, lst, true_age))

    print("\n## The accurate sky (`--accurate`)\n")
    print(f"The same cases at latitude {TRUE_SKY_LATITUDE:.0f} N: Bronquel's apparent "
          "topocentric place of date against PyEphem's (`ra`, `dec`) for the same observer, "
          "as the angle between them.\n")
    print("Moon (arc minutes; age in days) and sidereal time (seconds of time)\n")
    print("| local time | Moon | age | true age | elongation | sidereal time |")
    print("|---|---:|---:|---:|---:|---:|")
    for case, ours, seps, lst, true_age in rows:
        d_lst = ((ours[0] - lst + 12) % 24 - 12) * 3600
        print(f"| {label(case)} | {seps['Moon']:.2f} | {ours[1]:.2f} | {true_age:.2f} "
              f"| {ours[2]:.1f} | {d_lst:+.3f} |")
    print("\nSun and planets (arc minutes)\n")
    print("| body | " + " | ".join(str(case[0]) for case, *_ in rows) + " |")
    print("|---|" + "---:|" * len(rows))
    for name in names[:-1]:
        print(f"| {name} | " + " | ".join(f"{seps[name]:.2f}" for _, _, seps, _, _ in rows)
              + " |")

    table = os.path.join(ROOT, "tests/reference/true-sky-pyephem.txt")
    bounds, cases = reference.read_table(table)
    outputs = reference.run_values(binary, [case for case, _ in cases])
    largest = {}
    for (case, values), ours in zip(cases, outputs):
        for kind, body, value in reference.differences(case, values, ours):
            key = body or kind
            largest[key] = max(largest.get(key, 0.0), value)
    print(f"\nOver the {len(cases)} cases of the reference table (1900 to 2100, latitudes "
          "70 S to 70 N, every zone; azimuth and altitude where PyEphem's altitude is above "
          f"{bounds['observed_above_deg']:g} degrees): the largest angle between the two places "
          "(arc minutes), the largest difference of sidereal time (seconds) and of the "
          "Moon's age (days), with the bounds the test holds them to.\n")
    print("| what | largest | bound |")
    print("|---|---:|---:|")
    for key in sorted(largest):
        kind = ("lst_seconds" if key == "lst_seconds" else "moon_age_days"
                if key == "moon_age_days" else "star_arcmin" if key.startswith("star")
                else "body_arcmin")
        print(f"| {key.replace('_', ' ')} | {largest[key]:.3f} | {bounds[kind]:g} |")


def bronquel_values(binary, case):
    out = subprocess.run([binary] + [str(x) for x in case], check=True, capture_output=True,
                         text=True).stdout
    values = {"planets": {}}
    for line in out.splitlines():
        fields = line.split()
        if fields[0] == "moon":
            values["moon"] = [float(x) for x in fields[1:]]
        elif fields[0] == "planet":
            values["planets"][int(fields[1])] = (float(fields[2]), float(fields[3]))
        elif fields[0] == "lst":
            values["lst"] = float(fields[1])
    return values


def wrap180(degrees):
    return (degrees + 180.0) % 360.0 - 180.0


def universal_time(case):
    year, month, day, hour, minute, zone, _ = case
    local = datetime.datetime(year, month, day) + datetime.timedelta(hours=hour, minutes=minute)
    return local + datetime.timedelta(hours=zone)


def of_date(body, when):
    """Apparent geocentric RA, Dec and ecliptic lon, lat of date, in degrees."""
    body.compute(when)
    equatorial = ephem.Equatorial(body.g_ra, body.g_dec, epoch=when)
    ecliptic = ephem.Ecliptic(equatorial, epoch=when)
    return (math.degrees(body.g_ra), math.degrees(body.g_dec), math.degrees(ecliptic.lon),
            math.degrees(ecliptic.lat))


def main():
    def label(case):
        year, month, day, hour, minute, zone, _ = case
        return f"{year:04d}-{month:02d}-{day:02d} {hour:02d}:{minute:02d} z{zone}"

    with tempfile.TemporaryDirectory() as directory:
        binary = build(directory)
        rows = [(case, bronquel_values(binary, case)) for case in CASES]
        true_sky_binary = build_true_sky(os.path.join(directory))
        true_sky_text = io.StringIO()
        with contextlib.redirect_stdout(true_sky_text):
            print_true_sky(true_sky_binary, label)

    print(f"PyEphem {ephem.__version__}; differences are Bronquel minus PyEphem.\n")

    print("Moon (arc minutes; age in days)\n")
    print("| local time | UT | dRA | dDec | dlambda | dbeta | age | true age | dT (s) |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|")
    for case, values in rows:
        when = ephem.Date(universal_time(case))
        ra, dec, lon, lat = of_date(ephem.Moon(), when)
        b_ra, b_dec, age, b_lon, b_lat = values["moon"]
        true_age = when - ephem.previous_new_moon(when)
        print(f"| {label(case)} | {universal_time(case):%Y-%m-%d %H:%M} "
              f"| {wrap180(b_ra * 15 - ra) * 60:+.1f} | {(b_dec - dec) * 60:+.1f} "
              f"| {wrap180(b_lon - lon) * 60:+.1f} | {(b_lat - lat) * 60:+.1f} "
              f"| {int(age)} | {true_age:.2f} | {ephem.delta_t(when):.0f} |")

    print("\nPlanets (degrees): right ascension against the ecliptic longitude of date "
          "(dlon) and against the true right ascension of date (dRA); declination (dDec)\n")
    header = "| body | " + " | ".join(f"{case[0]} dlon / dRA / dDec" for case, _ in rows) + " |"
    print(header)
    print("|---|" + "---:|" * len(rows))
    worst = {"lon": 0.0, "ra": 0.0, "dec": 0.0}
    for p, name in enumerate(PLANETS, start=1):
        cells = []
        for case, values in rows:
            when = ephem.Date(universal_time(case))
            ra, dec, lon, _ = of_date(getattr(ephem, name)(), when)
            b_hours, b_dec = values["planets"][p]
            d_lon = wrap180(b_hours * 15 - lon)
            d_ra = wrap180(b_hours * 15 - ra)
            d_dec = b_dec - dec
            worst["lon"] = max(worst["lon"], abs(d_lon))
            worst["ra"] = max(worst["ra"], abs(d_ra))
            worst["dec"] = max(worst["dec"], abs(d_dec))
            cells.append(f"{d_lon:+.2f} / {d_ra:+.2f} / {d_dec:+.2f}")
        print(f"| {name} | " + " | ".join(cells) + " |")
    print(f"\nLargest: dlon {worst['lon']:.2f}, dRA {worst['ra']:.2f}, dDec {worst['dec']:.2f} "
          "degrees.")

    print("\nLocal sidereal time (minutes of time)\n")
    print("| local time | longitude W | Bronquel (h) | PyEphem (h) | difference (min) |")
    print("|---|---:|---:|---:|---:|")
    for case, values in rows:
        observer = ephem.Observer()
        observer.lon = str(-case[6])
        observer.date = ephem.Date(universal_time(case))
        lst = math.degrees(observer.sidereal_time()) / 15
        diff = (values["lst"] - lst + 12) % 24 - 12
        print(f"| {label(case)} | {case[6]:.1f} | {values['lst']:.4f} | {lst:.4f} "
              f"| {diff * 60:+.2f} |")
    print(true_sky_text.getvalue(), end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
