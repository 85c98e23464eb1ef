"""bronquel-tonight against PyEphem, an independent ephemeris, at 50 places
and dates: both hemispheres, every zone of the table, 1950 to 2090, with
polar day and polar night among them. Every time the plan gives (sunset,
sunrise, the twilights, and each rise, transit and set of the Sun, the
Moon, the planets and the named stars) must lie within 1 minute of
PyEphem's, and for the Sun, the Moon and the planets the plan must hold as
many rises and sets in the night as PyEphem finds. PyEphem is asked with
the same definitions: no refraction model (pressure 0) and the standard
altitudes as horizons (-50' for the Sun's centre, -34' for the Moon's upper
limb and for the centres of stars and planets, -6, -12 and -18 degrees for
the Sun's centre in twilight).

    pyephem-test.py BRONQUEL-TONIGHT DATA-DIR
Exits 77 (skipped) when PyEphem is missing."""
import datetime
import json
import math
import random
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("skipped: PyEphem (python3-ephem) is not installed")
    sys.exit(77)

TONIGHT, DATA = sys.argv[1], sys.argv[2]
TOLERANCE_S = 60
ZONES = ["GMT", "CUT", "UCT", "ADT", "AST", "EDT", "EST", "CDT", "CST", "MDT", "MST", "PDT", "PST"]
PLANETS = {"Mercury": ephem.Mercury, "Venus": ephem.Venus, "Mars": ephem.Mars,
           "Jupiter": ephem.Jupiter, "Saturn": ephem.Saturn, "Uranus": ephem.Uranus,
           "Neptune": ephem.Neptune, "Pluto": ephem.Pluto}
TWILIGHT = {"civil": "-6", "nautical": "-12", "astronomical": "-18"}

# Hand-picked: polar night and day, the tropics, the far south; then random.
CASES = [
    ("2026-12-24", "EST", 40.7, 74.0), ("2026-06-21", "GMT", 78.2, -15.6),
    ("2026-12-21", "GMT", 78.2, -15.6), ("2031-06-20", "PDT", 64.8, 147.7),
    ("2031-12-21", "AST", 69.6, -18.9), ("1999-03-20", "GMT", 0.0, 0.0),
    ("2044-09-23", "CST", -77.8, -166.7), ("2010-01-15", "MST", -33.9, -151.2),
    ("1975-07-04", "EDT", 27.2, 82.5), ("2088-02-29", "PST", 60.2, -24.9),
]
rng = random.Random(20261224)
while len(CASES) < 50:
    day = datetime.date(1950, 1, 1) + datetime.timedelta(days=rng.randrange(0, 51500))
    latitude = round(rng.uniform(-70, 70), 1)
    longitude = round(rng.uniform(0, 360), 1)
    CASES.append((day.isoformat(), rng.choice(ZONES), latitude, longitude))


def view_of(date, zone, latitude, longitude):
    lat = f"{abs(latitude):.1f}{'S' if latitude < 0 else 'N'}"
    lon = f"{longitude % 360:.1f}W"
    return f"{date},{zone},{lat},{lon}"


def observer(latitude, longitude, horizon):
    o = ephem.Observer()
    o.lat = str(latitude)
    o.lon = str(-longitude)  # PyEphem counts east positive
    o.elevation = 0
    o.pressure = 0
    o.horizon = horizon
    return o


def body_of(event):
    name = event["body"]
    if name == "Sun":
        return ephem.Sun()
    if name == "Moon":
        return ephem.Moon()
    if name in PLANETS and "ra2000" not in event:
        return PLANETS[name]()
    star = ephem.FixedBody()
    star._ra = math.radians(event["ra2000"])
    star._dec = math.radians(event["dec2000"])
    star._epoch = ephem.J2000
    return star


def utc_of(text, behind):
    local = datetime.datetime.fromisoformat(text)
    return local + datetime.timedelta(hours=behind)


def reference(event, when, latitude, longitude):
    """PyEphem's time of the same event near `when` (a UTC datetime)."""
    kind = event["event"]
    horizon, use_center = "-0:34", True
    if event["body"] == "Sun":
        horizon = "-0:50"
        for name, degrees in TWILIGHT.items():
            if name in kind:
                horizon = degrees
    if event["body"] == "Moon":
        use_center = False
    o = observer(latitude, longitude, horizon)
    o.date = ephem.Date(when - datetime.timedelta(hours=2))
    body = body_of(event)
    rising = kind in ("rise", "sunrise") or kind.startswith("start")
    if kind == "transit":
        found = o.next_transit(body)
    elif rising:
        found = o.next_rising(body, use_center=use_center)
    else:
        found = o.next_setting(body, use_center=use_center)
    return ephem.Date(found).datetime()


def count_crossings(name, start, end, latitude, longitude):
    """How many rises and sets PyEphem finds from start to end (UTC)."""
    body = {"Sun": ephem.Sun, "Moon": ephem.Moon}.get(name) or PLANETS[name]
    horizon = "-0:50" if name == "Sun" else "-0:34"
    use_center = name != "Moon"
    counts = []
    for method in ("next_rising", "next_setting"):
        o = observer(latitude, longitude, horizon)
        o.date = ephem.Date(start)
        n = 0
        while True:
            try:
                t = getattr(o, method)(body(), use_center=use_center)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            if ephem.Date(t).datetime() > end:
                break
            n += 1
            o.date = ephem.Date(t + ephem.minute)
        counts.append(n)
    return counts


failures = 0
worst = 0.0
checked = 0
for date, zone, latitude, longitude in CASES:
    view = view_of(date, zone, latitude, longitude)
    run = subprocess.run([TONIGHT, "-C", DATA, "--view", view, "--format", "json"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        print(f"FAIL {view}: status {run.returncode}: {run.stderr.strip()}")
        failures += 1
        continue
    plan = json.loads(run.stdout)
    behind = plan["hours_behind_greenwich"]
    noon = datetime.datetime.fromisoformat(date + "T12:00:00") + datetime.timedelta(hours=behind)
    ours = {}
    for event in plan["events"]:
        if event["time"] is None:
            continue
        when = utc_of(event["time"], behind)
        theirs = reference(event, when, latitude, longitude)
        error = abs((theirs - when).total_seconds())
        worst = max(worst, error)
        checked += 1
        if error > TOLERANCE_S:
            failures += 1
            print(f"FAIL {view}: {event['body']} {event['event']} at {when:%Y-%m-%d %H:%M:%S} UTC, "
                  f"PyEphem {theirs:%Y-%m-%d %H:%M:%S} ({error:.0f} s)")
        if event["event"] in ("rise", "set") and "ra2000" not in event:
            ours.setdefault(event["body"], [0, 0])[event["event"] == "set"] += 1
    for event in plan["events"]:
        if event["body"] == "Sun" and event["event"] in ("sunrise", "sunset"):
            ours.setdefault("Sun", [0, 0])[event["event"] == "sunset"] += 1
    for name in ["Moon"] + [n for n in PLANETS if any(e["body"] == n for e in plan["events"])]:
        want = count_crossings(name, noon, noon + datetime.timedelta(days=1), latitude, longitude)
        got = ours.get(name, [0, 0])
        if got != want:
            failures += 1
            print(f"FAIL {view}: {name} rises and sets {got}, PyEphem {want}")

print(f"{len(CASES)} places and dates, {checked} times checked, the worst {worst:.1f} s from "
      f"PyEphem (bound {TOLERANCE_S} s); {failures} failures")
sys.exit(1 if failures else 0)
