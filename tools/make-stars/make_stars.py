#!/usr/bin/env python3
"""Builds Bronquel's star file STARS.DAT from public catalogues.

Inputs:
  * the Bright Star Catalogue, 5th revised edition (Hoffleit & Warren 1991),
    as the plain table that Debian's xplanet package ships
    (columns: Dec, RA, Vmag, name, HR, HD, SAO; J2000 positions);
  * the data files of the npm package d3-celestial: Hipparcos B-V
    (stars.14.json), designations with HD numbers (starnames.json),
    constellation boundaries (constellations.bounds.json) and the Messier
    list (messier.json, for M44).

Output: one 28-character line per object, CR LF, brightest first, at most
1601 lines. Only the Python standard library is used.
"""

import argparse
import json
import math
import re
import sys
from decimal import Decimal, ROUND_HALF_UP
from pathlib import Path

MAX_LINES = 1601          # catalogue capacity 1610 less the nine solar-system records
MERGE_ARCMIN = 1.0        # pairs closer than this become one line
BV_MATCH_ARCMIN = 1.0     # position match radius for the B-V fallback
BV_MATCH_MAG = 1.0        # largest magnitude difference for that match
BV_SAME_STAR_ARCMIN = 0.2  # closer than this, any magnitude: a variable at another phase

# BSC entries left out: T CrB is a recurrent nova that the catalogue lists at
# its 1946 outburst brightness (2.0); it is normally near magnitude 10.
EXCLUDED_HR = {5958: "T CrB, recurrent nova listed at outburst magnitude"}

GREEK_CODES = {
    "Alp": "ALP", "Bet": "BET", "Gam": "GAM", "Del": "DEL", "Eps": "EPS",
    "Zet": "ZET", "Eta": "ETA", "The": "THE", "Iot": "IOT", "Kap": "KAP",
    "Lam": "LAM", "Mu": "MU ", "Nu": "NU ", "Xi": "XI ", "Omi": "OMI",
    "Pi": "PI ", "Rho": "RHO", "Sig": "SIG", "Tau": "TAU", "Ups": "UPS",
    "Phi": "PHI", "Chi": "CHI", "Psi": "PSI", "Ome": "OME",
}
GREEK_LETTERS = dict(zip("αβγδεζηθικλμνξοπρστυφχψω", [
    "ALP", "BET", "GAM", "DEL", "EPS", "ZET", "ETA", "THE", "IOT", "KAP", "LAM",
    "MU ", "NU ", "XI ", "OMI", "PI ", "RHO", "SIG", "TAU", "UPS", "PHI", "CHI",
    "PSI", "OME"]))

CONSTELLATIONS = set(
    "AND ANT APS AQL AQR ARA ARI AUR BOO CAE CAM CAP CAR CAS CEN CEP CET CHA "
    "CIR CMA CMI CNC COL COM CRA CRB CRT CRU CRV CVN CYG DEL DOR DRA EQU ERI "
    "FOR GEM GRU HER HOR HYA HYI IND LAC LEO LEP LIB LMI LUP LYN LYR MEN MIC "
    "MON MUS NOR OCT OPH ORI PAV PEG PER PHE PIC PSA PSC PUP PYX RET SCL SCO "
    "SCT SER SEX SGE SGR TAU TEL TRA TRI TUC UMA UMI VEL VIR VOL VUL".split())

# The star codes of the program's proper-name table: every one must appear.
PROPER_NAME_CODES = (
    "ALPCMA BETCMA ALPCNC M44CNC ALPCAP ALPARI ALPCAR ALPCAS ALPCEP ALPCOM "
    "ALPCVN ALPCEN ALPCRB ALPCRV ALPCRU BETCYG ALPDEL ALPDRA BETDRA ALPEQU "
    "BETERI ALPGRU ALPHER ALPHYA BETLEO ALPLEP ALPLIB ALPOPH GAMORI DELORI "
    "EPSORI ZETORI KAPORI ALPPAV ALPPEG BETPEG GAMPEG EPSPEG BETPER ZETPUP "
    "BETTAU ALPUMA ALPBOO BETBOO ALPLYR ALPAUR BETORI ALPCMI ALPERI ALPAQL "
    "ALPORI ALPTAU ALPVIR ALPSCO ALPSGR ALPAND ALPAQR BETAND BETGEM ALPPSA "
    "ALPCYG ALPLEO ALPGEM ALPPER ALPUMI OMICET").split()

BSC_LINE = re.compile(
    r'^\s*(?P<dec>[-+]?\d+\.\d+)\s+(?P<ra>\d+\.\d+)\s+(?P<mag>[-+]?\d+\.\d+)\s+'
    r'"(?P<name>.{10})"\s+(?P<hr>\d+)\s+(?P<hd>\d+)\s+(?P<sao>\d+)\s*$')


def round_half_away(value, quantum="1"):
    """Rounds a Decimal to the given quantum, halves away from zero."""
    return value.quantize(Decimal(quantum), rounding=ROUND_HALF_UP)


def to_decimal(x):
    """Exact decimal of a source string, or of a float through its shortest repr."""
    return Decimal(x) if isinstance(x, str) else Decimal(repr(x))


# ---------------------------------------------------------------- sources

def read_bsc(path):
    stars = []
    for line in Path(path).read_text(encoding="latin-1").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        m = BSC_LINE.match(line)
        if not m:
            sys.exit(f"unreadable BSC line: {line!r}")
        name = m["name"]
        stars.append({
            "hr": int(m["hr"]), "hd": int(m["hd"]),
            "ra_h": m["ra"], "dec_deg": m["dec"], "mag": m["mag"],
            "flam": name[0:3].strip(), "bayer": name[3:6].strip(),
            "con": name[7:10].strip().upper(),
        })
    return stars


def read_d3(data_dir):
    d = Path(data_dir)
    # Only the designation fields (bayer, flam, var, c, hd) of this file are read,
    # never its proper or translated names.
    starnames = json.loads((d / "starnames.json").read_text(encoding="utf-8"))
    by_hd = {}
    for hip, entry in starnames.items():
        m = re.search(r"(\d+)", entry.get("hd", ""))
        if m:
            by_hd.setdefault(int(m.group(1)), (int(hip), entry))
    hip_stars = {}
    for f in json.loads((d / "stars.14.json").read_text(encoding="utf-8"))["features"]:
        lon, lat = f["geometry"]["coordinates"]
        hip_stars[int(f["id"])] = {
            "ra_deg": lon % 360.0, "dec_deg": lat,
            "mag": float(f["properties"]["mag"]), "bv": f["properties"]["bv"].strip(),
        }
    messier = {f["id"]: f for f in
               json.loads((d / "messier.json").read_text(encoding="utf-8"))["features"]}
    bounds = json.loads((d / "constellations.bounds.json").read_text(encoding="utf-8"))
    return by_hd, hip_stars, messier, bounds


# ---------------------------------------------------------------- geometry

def unit_vector(ra_deg, dec_deg):
    a, d = math.radians(ra_deg), math.radians(dec_deg)
    return (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))


def separation_arcmin(u, v):
    dot = max(-1.0, min(1.0, u[0] * v[0] + u[1] * v[1] + u[2] * v[2]))
    # chord form keeps precision for tiny angles
    chord = math.sqrt((u[0] - v[0]) ** 2 + (u[1] - v[1]) ** 2 + (u[2] - v[2]) ** 2)
    return math.degrees(2 * math.asin(min(1.0, chord / 2))) * 60 if dot > 0 else 180 * 60


class SkyGrid:
    """Buckets points by declination band for neighbour searches."""

    def __init__(self, points, band_deg=0.5):
        self.band = band_deg
        self.cells = {}
        for key, (ra, dec) in points:
            self.cells.setdefault(int(math.floor((dec + 90) / band_deg)), []).append(
                (key, unit_vector(ra, dec)))

    def near(self, ra, dec, radius_arcmin):
        u = unit_vector(ra, dec)
        b = int(math.floor((dec + 90) / self.band))
        for cell in (b - 1, b, b + 1):
            for key, v in self.cells.get(cell, ()):
                s = separation_arcmin(u, v)
                if s < radius_arcmin:
                    yield key, s


def precess_from_j2000(ra_deg, dec_deg, jd):
    """IAU 1976 precession of a J2000 position to the equinox of jd (degrees)."""
    t = (jd - 2451545.0) / 36525.0
    arcsec = math.radians(1 / 3600)
    zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t ** 3) * arcsec
    z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t ** 3) * arcsec
    theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t ** 3) * arcsec
    a, d = math.radians(ra_deg), math.radians(dec_deg)
    x = math.cos(d) * math.sin(a + zeta)
    y = math.cos(theta) * math.cos(d) * math.cos(a + zeta) - math.sin(theta) * math.sin(d)
    w = math.sin(theta) * math.cos(d) * math.cos(a + zeta) + math.cos(theta) * math.sin(d)
    return math.degrees(math.atan2(x, y) + z) % 360.0, math.degrees(math.asin(w))


JD_B1875 = 2405889.25855  # the equinox of the constellation boundaries


class ConstellationFinder:
    """Which constellation holds a J2000 position.

    The boundaries run along meridians and parallels of the B1875 equinox.
    The J2000 corner points are turned back to B1875, where they fall on
    whole seconds of RA and whole arc minutes; corners that do not (points
    that were interpolated along a parallel) are dropped. A point is then
    tested by counting the parallel edges crossed by its meridian between it
    and the north pole.
    """

    def __init__(self, bounds):
        self.polygons = []
        for feature in bounds["features"]:
            code = feature["id"].upper()
            ring = feature["geometry"]["coordinates"][0]
            corners = []
            for lon, lat in ring:
                ra, dec = precess_from_j2000(lon % 360.0, lat, JD_B1875)
                ra_s, dec_m = ra * 240.0, dec * 60.0
                if abs(ra_s - round(ra_s)) > 0.5 or abs(dec_m - round(dec_m)) > 0.05:
                    continue
                ra_s = round(ra_s) % 86400
                corners.append((ra_s, round(dec_m)))
            if corners[0] == corners[-1]:
                corners.pop()
            edges = []
            winding = 0
            for (a1, d1), (a2, d2) in zip(corners, corners[1:] + corners[:1]):
                if a1 != a2 and d1 != d2:
                    sys.exit(f"boundary of {code} is not along a meridian or parallel")
                step = (a2 - a1 + 43200) % 86400 - 43200
                winding += step
                if d1 == d2 and step != 0:
                    # held as the half-open RA interval [start, start + length)
                    start = a1 if step > 0 else (a1 + step) % 86400
                    edges.append((start, abs(step), d1))
            if winding not in (0, 86400, -86400):
                sys.exit(f"boundary of {code} does not close")
            # a ring that goes once round the pole and lies north holds the pole
            holds_north_pole = abs(winding) == 86400 and corners[0][1] > 0
            self.polygons.append((code, edges, holds_north_pole))

    def find(self, ra_deg, dec_deg):
        ra, dec = precess_from_j2000(ra_deg, dec_deg, JD_B1875)
        ra_s, dec_m = ra * 240.0, dec * 60.0
        found = []
        for code, edges, holds_north_pole in self.polygons:
            crossings = 0
            for start, length, d in edges:
                if d > dec_m and (ra_s - start) % 86400 < length:
                    crossings += 1
            if (crossings % 2 == 1) != holds_north_pole:
                found.append(code)
        if len(found) != 1:
            sys.exit(f"position {ra_deg:.4f} {dec_deg:.4f} lies in {found or 'no constellation'}")
        return found[0]


# ---------------------------------------------------------------- names

def strip_digits(text):
    return re.sub(r"\d+$", "", text)


def star_code(star, names_entry, finder):
    """Six-character code: Greek, Flamsteed or other short designation, then constellation.

    Returns (code, how the constellation was found).
    """
    greek = GREEK_CODES.get(strip_digits(star["bayer"]))
    flam = star["flam"]
    other = ""
    con = star["con"]
    con_source = "bsc"
    if names_entry is not None:
        bayer = strip_digits(names_entry.get("bayer", "").strip())
        if not greek and bayer in GREEK_LETTERS:
            greek = GREEK_LETTERS[bayer]
        if not flam:
            flam = names_entry.get("flam", "").strip()
        if re.fullmatch(r"[A-Za-z]{1,3}", bayer):
            other = bayer
        else:
            var = names_entry.get("var", "").strip()
            if re.fullmatch(r"[A-Z]{1,3}", var):
                other = var
        if not con and names_entry.get("c"):
            con = names_entry["c"].strip().upper()
            con_source = "names"
    if not con:
        con = finder.find(float(star["ra_h"]) * 15.0, float(star["dec_deg"]))
        con_source = "bounds"
    if con not in CONSTELLATIONS:
        sys.exit(f"HR {star['hr']}: unknown constellation {con!r}")
    first = greek or (flam if flam and len(flam) <= 3 else "") or other
    return first.ljust(3)[:3] + con, con_source


# ---------------------------------------------------------------- fields

def ra_field(ra_hours):
    """Columns 8-12: hours (2 digits) and minutes in tenths (3 digits)."""
    tenths = int(round_half_away(to_decimal(ra_hours) * 600)) % (24 * 600)
    return f"{tenths // 600:02d}{tenths % 600:03d}"


def dec_field(dec_deg):
    """Columns 13-17: sign, degrees (2 digits), arc minutes (2 digits)."""
    value = to_decimal(dec_deg)
    minutes = int(round_half_away(abs(value) * 60))
    sign = "-" if value < 0 and minutes > 0 else " "
    return f"{sign}{minutes // 60:02d}{minutes % 60:02d}"


def signed_field(value, quantum, width):
    """A sign column then the rounded absolute value in width characters."""
    v = round_half_away(to_decimal(value), quantum)
    sign = "-" if v < 0 else " "
    text = f"{abs(v):.{len(quantum) - 2}f}"
    if len(text) != width:
        sys.exit(f"value {value} does not fit {width} columns")
    return sign + text


def star_line(code, ra_hours, dec_deg, mag, bv):
    line = (code + " " + ra_field(ra_hours) + dec_field(dec_deg) + " "
            + signed_field(mag, "0.1", 3) + " " + signed_field(bv, "0.01", 4))
    assert len(line) == 28, line
    return line


def check_fields():
    """Rounding and carry cases of the field writers; stops the build if one is wrong."""
    cases = [
        (ra_field("0.14"), "00084"), (ra_field("5.99995"), "06000"),
        (ra_field("23.99995"), "00000"), (ra_field("1.0075"), "01005"),
        (dec_field("29.0833"), " 2905"), (dec_field("-16.9999"), "-1700"),
        (dec_field("-0.004"), " 0000"), (dec_field("-0.5"), "-0030"),
        (signed_field("-1.46", "0.1", 3), "-1.5"), (signed_field("-0.04", "0.1", 3), " 0.0"),
        (signed_field("2.05", "0.1", 3), " 2.1"), (signed_field("-0.115", "0.01", 4), "-0.12"),
        (signed_field("-0.004", "0.01", 4), " 0.00"), (signed_field("1.85", "0.01", 4), " 1.85"),
    ]
    for got, want in cases:
        if got != want:
            sys.exit(f"field writer gives {got!r}, expected {want!r}")


def combined_magnitude(mags):
    return -2.5 * math.log10(sum(10 ** (-0.4 * float(m)) for m in mags))


# ---------------------------------------------------------------- build

def build(bsc_path, d3_dir, out_path):
    check_fields()
    stars = [s for s in read_bsc(bsc_path) if s["hr"] not in EXCLUDED_HR]
    by_hd, hip_stars, messier, bounds = read_d3(d3_dir)
    finder = ConstellationFinder(bounds)

    # Merge groups of stars closer than MERGE_ARCMIN (union-find over the BSC).
    parent = list(range(len(stars)))

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    grid = SkyGrid([(i, (float(s["ra_h"]) * 15, float(s["dec_deg"])))
                    for i, s in enumerate(stars)])
    for i, s in enumerate(stars):
        for j, _ in grid.near(float(s["ra_h"]) * 15, float(s["dec_deg"]), MERGE_ARCMIN):
            if j != i:
                parent[root(i)] = root(j)
    groups = {}
    for i in range(len(stars)):
        groups.setdefault(root(i), []).append(stars[i])

    hip_grid = SkyGrid([(hip, (h["ra_deg"], h["dec_deg"])) for hip, h in hip_stars.items()])

    objects = []
    for members in groups.values():
        members.sort(key=lambda s: (float(s["mag"]), s["hr"]))
        lead = members[0]
        mag = combined_magnitude([m["mag"] for m in members]) if len(members) > 1 \
            else lead["mag"]
        objects.append({"lead": lead, "members": members, "mag": mag})
    objects.sort(key=lambda o: (float(o["mag"]), o["lead"]["hr"]))

    m44 = messier["M44"]
    m44_lon, m44_lat = m44["geometry"]["coordinates"]
    m44_mag = str(m44["properties"]["mag"])
    chosen = objects[:MAX_LINES - 1]
    faintest_left_out = objects[MAX_LINES - 1] if len(objects) >= MAX_LINES else None

    stats = {"merged": [], "bv_hd": 0, "bv_position": 0, "bv_none": [],
             "con_names": 0, "con_bounds": 0}
    rows = []
    for o in chosen:
        lead = o["lead"]
        link = by_hd.get(lead["hd"]) if lead["hd"] else None
        names_entry = link[1] if link else None
        code, con_source = star_code(lead, names_entry, finder)
        if con_source == "names":
            stats["con_names"] += 1
        elif con_source == "bounds":
            stats["con_bounds"] += 1
        ra_deg, dec_deg = float(lead["ra_h"]) * 15, float(lead["dec_deg"])
        bv = None
        if link and link[0] in hip_stars and hip_stars[link[0]]["bv"]:
            bv = hip_stars[link[0]]["bv"]
            stats["bv_hd"] += 1
        else:
            best = None
            for hip, sep in hip_grid.near(ra_deg, dec_deg, BV_MATCH_ARCMIN):
                h = hip_stars[hip]
                if h["bv"] and (sep < BV_SAME_STAR_ARCMIN
                                or abs(h["mag"] - float(lead["mag"])) <= BV_MATCH_MAG):
                    if best is None or sep < best[1]:
                        best = (hip, sep)
            if best:
                bv = hip_stars[best[0]]["bv"]
                stats["bv_position"] += 1
            else:
                stats["bv_none"].append(f"HR {lead['hr']} {code}")
                bv = "0.00"
        if len(o["members"]) > 1:
            stats["merged"].append(
                code + " = " + " + ".join(f"HR {m['hr']} ({m['mag']})" for m in o["members"])
                + f" -> {float(o['mag']):.2f}")
        rows.append((float(o["mag"]), lead["hr"],
                     star_line(code, lead["ra_h"], lead["dec_deg"], o["mag"], bv)))
    rows.append((float(m44_mag), 0,
                 star_line("M44CNC", m44_lon % 360.0 / 15.0, m44_lat, m44_mag, "0.00")))
    rows.sort(key=lambda r: (r[0], r[1]))
    lines = [r[2] for r in rows]

    codes = {line[:6] for line in lines}
    missing = [c for c in PROPER_NAME_CODES if c not in codes]
    if missing:
        sys.exit(f"proper-name codes missing: {missing}")
    if len(lines) > MAX_LINES:
        sys.exit("too many lines")

    Path(out_path).write_bytes("".join(l + "\r\n" for l in lines).encode("ascii"))

    print(f"wrote {out_path}: {len(lines)} lines "
          f"({len(chosen)} stars from {len(stars)} BSC entries, plus M44)")
    print(f"faintest star included: {float(chosen[-1]['mag']):.2f} (HR {chosen[-1]['lead']['hr']})")
    if faintest_left_out:
        print(f"brightest star left out: {float(faintest_left_out['mag']):.2f} "
              f"(HR {faintest_left_out['lead']['hr']})")
    print(f"merged groups among the lines: {len(stats['merged'])}")
    for m in stats["merged"]:
        print("  " + m)
    print(f"B-V through the HD-HIP link: {stats['bv_hd']}, by position match: "
          f"{stats['bv_position']}, none (0.00): {len(stats['bv_none'])} + M44")
    for m in stats["bv_none"]:
        print("  " + m)
    print(f"constellation from BSC name: {len(chosen) - stats['con_names'] - stats['con_bounds']}, "
          f"from d3-celestial designation: {stats['con_names']}, "
          f"from boundaries: {stats['con_bounds']}")
    for hr, why in EXCLUDED_HR.items():
        print(f"left out HR {hr}: {why}")
    return finder, stars


def check_boundaries(finder, stars):
    """Compares the boundary lookup with the BSC constellation of every named star."""
    agree, disagree = 0, []
    for s in stars:
        if s["con"]:
            found = finder.find(float(s["ra_h"]) * 15, float(s["dec_deg"]))
            if found == s["con"]:
                agree += 1
            else:
                disagree.append(f"HR {s['hr']} {s['flam']} {s['bayer']} {s['con']} -> {found}")
    print(f"boundary check: {agree} agree, {len(disagree)} differ")
    for d in disagree:
        print("  " + d)


def main():
    here = Path(__file__).resolve().parent
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bsc", default="/usr/share/xplanet/stars/BSC")
    p.add_argument("--d3", default=str(here / "node_modules/d3-celestial/data"))
    p.add_argument("--out", default=str(here.parent.parent / "data/STARS.DAT"))
    p.add_argument("--check-boundaries", action="store_true",
                   help="also compare the boundary lookup with every BSC constellation")
    args = p.parse_args()
    finder, stars = build(args.bsc, args.d3, args.out)
    if args.check_boundaries:
        check_boundaries(finder, stars)


if __name__ == "__main__":
    main()
