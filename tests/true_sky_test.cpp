// The true sky: its time scales, the years it covers, refraction across the
// switch between its two formulas, the Moon's age at known phases, the
// catalogue records it writes for the view that chooses it, and the chart
// against PyEphem's places.
#include "ephemeris/true_sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/sky_places.h"
#include "parameters/view_parameters.h"
#include "skyview/identification.h"
#include "skyview/sky_chart.h"
#include "test_support.h"

namespace bronquel {
namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kArcminPerRadian = 60 / kRadiansPerDegree;

double TtMinusUtcSeconds(const ClockInstant& instant) {
  const TrueSkyTime t = TrueSkyTimeOf(instant);
  return ((t.tt1 - t.utc1) + (t.tt2 - t.utc2)) * kSecondsPerDay;
}

ClockInstant At(int year, int month, int day, int hour, int minute, double zone = 0) {
  ClockInstant instant;
  instant.year = year;
  instant.month = month;
  instant.day = day;
  instant.hour = hour;
  instant.minute = minute;
  instant.zoneOffset = zone;
  return instant;
}

TEST(TrueSkyTime, LeapSecondsInsideTheTableAndDeltaTOutside) {
  struct Case {
    ClockInstant instant;
    bool fromLeapSeconds;
    double low, high;  // TT - UTC, seconds
  };
  const Case cases[] = {
      // 37 leap seconds since 2017 January 1, 36 in 2016, 25 in 1990.
      {At(2017, 1, 1, 0, 0), true, 69.184 - 1e-4, 69.184 + 1e-4},
      {At(2016, 6, 1, 12, 0), true, 68.184 - 1e-4, 68.184 + 1e-4},
      {At(1990, 6, 1, 12, 0), true, 57.184 - 1e-4, 57.184 + 1e-4},
      // Before 1960 Delta T itself: observed, 29.1 s in 1950 and -2.7 s in 1900.
      {At(1950, 1, 1, 0, 0), false, 28.5, 29.8},
      {At(1900, 1, 1, 0, 0), false, -3.5, -1.5},
      // After the table, a prediction: more than now, less than 5 minutes.
      {At(2100, 1, 1, 0, 0), false, 70, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instant.year);
    const TrueSkyTime t = TrueSkyTimeOf(c.instant);
    EXPECT_EQ(t.fromLeapSeconds, c.fromLeapSeconds);
    const double difference = TtMinusUtcSeconds(c.instant);
    EXPECT_GE(difference, c.low);
    EXPECT_LE(difference, c.high);
    // UT1 is taken as UTC.
    EXPECT_EQ(t.ut11 + t.ut12, t.utc1 + t.utc2);
  }
}

TEST(TrueSkyTime, TheLastMinuteBeforeALeapSecondLasts61Seconds) {
  const TrueSkyTime before = TrueSkyTimeOf(At(2016, 12, 31, 23, 59));
  const TrueSkyTime after = TrueSkyTimeOf(At(2017, 1, 1, 0, 0));
  const TrueSkyTime plain = TrueSkyTimeOf(At(2017, 1, 1, 0, 1));
  EXPECT_NEAR(((after.tt1 - before.tt1) + (after.tt2 - before.tt2)) * kSecondsPerDay, 61, 1e-4);
  EXPECT_NEAR(((plain.tt1 - after.tt1) + (plain.tt2 - after.tt2)) * kSecondsPerDay, 60, 1e-4);
}

TEST(TrueSkyTime, TheZoneAndAnHourOf24MoveTheInstantByTheirHours) {
  const TrueSkyTime utc = TrueSkyTimeOf(At(2000, 1, 2, 0, 0));
  for (const ClockInstant& same :
       {At(2000, 1, 1, 19, 0, 5), At(2000, 1, 1, 24, 0, 0), At(2000, 1, 2, 1, 0, -1),
        At(2000, 1, 1, 20, 30, 3.5), At(2000, 1, 2, 5, 45, -5.75)}) {
    const TrueSkyTime t = TrueSkyTimeOf(same);
    EXPECT_NEAR((t.utc1 + t.utc2) - (utc.utc1 + utc.utc2), 0, 1e-9);
    EXPECT_NEAR((t.tt1 + t.tt2) - (utc.tt1 + utc.tt2), 0, 1e-9);
  }
}

TEST(TrueSkyContext, TheYearsItCoversAndTheDatesItRefuses) {
  struct Case {
    ClockInstant instant;
    TrueSkyStatus status;
  };
  const Case cases[] = {
      {At(999, 12, 31, 12, 0), TrueSkyStatus::kOutOfRange},
      {At(1000, 1, 1, 12, 0), TrueSkyStatus::kGood},
      {At(3000, 12, 31, 12, 0), TrueSkyStatus::kGood},
      {At(3001, 1, 1, 12, 0), TrueSkyStatus::kOutOfRange},
      {At(32767, 6, 1, 12, 0), TrueSkyStatus::kOutOfRange},
      {At(2026, 13, 1, 12, 0), TrueSkyStatus::kBadDate},
      {At(2026, 2, 32, 12, 0), TrueSkyStatus::kBadDate},
      // The clock's new year in UTC: 3000-12-31 22:00 five hours behind.
      {At(3000, 12, 31, 22, 0, 5), TrueSkyStatus::kOutOfRange},
  };
  const ObserverPlace place{40, 74};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instant.year);
    TrueSkyContext context;
    EXPECT_EQ(PrepareTrueSky(c.instant, place, context), c.status);
    EXPECT_EQ(context.status, c.status);
  }
}

TEST(TrueSkyContext, TheTwentyNinthOfFebruary1900IsTheFirstOfMarch) {
  const ObserverPlace place{40, 74};
  TrueSkyContext leap;
  TrueSkyContext march;
  ASSERT_EQ(PrepareTrueSky(At(1900, 2, 29, 12, 0), place, leap), TrueSkyStatus::kGood);
  ASSERT_EQ(PrepareTrueSky(At(1900, 3, 1, 12, 0), place, march), TrueSkyStatus::kGood);
  EXPECT_EQ(leap.time.tt1 + leap.time.tt2, march.time.tt1 + march.time.tt2);
}

TEST(TrueSkyPlaces, PlutoHoldsOnlyInsideItsSeries) {
  const ObserverPlace place{-33.9, -151.2};
  for (const auto& [year, holds] : {std::pair{1884, false}, std::pair{1885, true},
                                    std::pair{2099, true}, std::pair{2100, false}}) {
    TrueSkyContext context;
    ASSERT_EQ(PrepareTrueSky(At(year, 7, 1, 12, 0), place, context), TrueSkyStatus::kGood);
    EXPECT_EQ(TrueBodyHolds(context, TrueSkyBody::kPluto), holds) << year;
    EXPECT_TRUE(TrueBodyHolds(context, TrueSkyBody::kNeptune)) << year;
  }
}

// A star's observed altitude, ten seconds apart, as it rises through the
// horizon and through 15 degrees, where the two refraction formulas meet:
// its rate changes smoothly (a jump between the formulas shows as a step in
// the rate), and on the horizon it is lifted as a standard atmosphere lifts.
TEST(TrueSkyPlaces, RefractionIsSmoothFromTheHorizonUp) {
  const ObserverPlace place{0, 0};
  constexpr double kStepDays = 10.0 / kSecondsPerDay;
  std::vector<double> altitudes;
  std::vector<double> geometric;
  // 2000 January 1: a star of declination 0 and right ascension 0 rises at
  // the equator about 11:20 UT, 15 degrees an hour.
  for (int step = 0; step < 6 * 360; ++step) {
    TrueSkyContext context;
    ASSERT_EQ(PrepareTrueSkyAt(2451545.0 - 1.0 / 24 + step * kStepDays, place, context),
              TrueSkyStatus::kGood);
    const TrueSkyPlace star = TrueStarPlace(context, 0, 0);
    altitudes.push_back(star.altitudeRad);
    // The geometric altitude from the apparent place of date.
    const double hourAngle = context.localSiderealRad - star.rightAscensionRad;
    geometric.push_back(std::asin(std::cos(hourAngle) * std::cos(star.declinationRad)));
  }
  double largestChange = 0;
  double horizonLift = std::nan("");
  for (std::size_t i = 2; i < altitudes.size(); ++i) {
    if (std::fabs(geometric[i]) < 0.05 * kRadiansPerDegree)
      horizonLift = altitudes[i] - geometric[i];
    if (altitudes[i - 2] < 5 * kRadiansPerDegree || altitudes[i] > 60 * kRadiansPerDegree) continue;
    const double change = (altitudes[i] - altitudes[i - 1]) - (altitudes[i - 1] - altitudes[i - 2]);
    largestChange = std::max(largestChange, std::fabs(change));
  }
  std::printf("largest change of the rate: %.4f'; lift on the horizon %.1f'\n",
              largestChange * kArcminPerRadian, horizonLift * kArcminPerRadian);
  EXPECT_LT(largestChange * kArcminPerRadian, 0.01);
  EXPECT_GT(horizonLift * kArcminPerRadian, 28);
  EXPECT_LT(horizonLift * kArcminPerRadian, 36);
}

TEST(TrueSkyPlaces, TheMoonsAgeAtKnownPhases) {
  struct Case {
    double utcJulianDate;
    double ageLow, ageHigh;                // days
    double elongationLow, elongationHigh;  // degrees
  };
  const Case cases[] = {
      // Half an hour after the new moon of the eclipse of 2024 April 8 (18:21 UT).
      {2460408.5 + 18.85 / 24, 0.0, 0.05, 0, 1},
      // The full moon of 2024 April 23, 23:49 UT.
      {2460423.5 + 23.8 / 24, 15.0, 15.7, 179, 181},
      // Just before the new moon of 2000 January 6, 18:14 UT: the previous
      // one was a lunation earlier.
      {2451549.5 + 18 / 24.0, 29.0, 30.0, 358, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utcJulianDate);
    TrueSkyContext context;
    ASSERT_EQ(PrepareTrueSkyAt(c.utcJulianDate, ObserverPlace{51.5, 0}, context),
              TrueSkyStatus::kGood);
    const TrueMoonPhase phase = TrueMoonPhaseOf(context);
    EXPECT_GE(phase.ageDays, c.ageLow);
    EXPECT_LE(phase.ageDays, c.ageHigh);
    EXPECT_GE(phase.elongationDeg, c.elongationLow);
    EXPECT_LE(phase.elongationDeg, c.elongationHigh);
  }
}

class TrueSkyViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVirtualPc();
    RecordCount = kSolarSystemRecords;
    MoonAge = 0;
    ViewParameters.Year = 2024;
    ViewParameters.Month = 4;
    ViewParameters.Day = 23;
    ViewParameters.Hour = 19;
    ViewParameters.Minute = 49;
    ViewParameters.ZoneOffset = 4;
    ViewParameters.Latitude = 40.7;
    ViewParameters.Longitude = 74.0;
    ViewParameters.Azimuth = 135;
    ViewParameters.Elevation = 10;
    ViewParameters.WindowScale = 1;
    ChosenSkyModel = SkyModel::kAccurate;
  }
  void TearDown() override { ChosenSkyModel = SkyModel::kClassic; }
};

TEST_F(TrueSkyViewTest, TheMoonRecordAndItsPhaseDrawing) {
  PlaceViewSolarSystemBodies();
  BeginSkyPlaces();
  EXPECT_EQ(MoonAge, 14);  // the full moon
  EXPECT_EQ(Catalogue[RecordCount].Name, "MOON *");
  EXPECT_EQ(Catalogue[RecordCount].Magnitude, -4);
  EXPECT_TRUE(SkyPlacesNotice().empty());
  // The identification line shows the apparent place of date, the place the
  // true sky gives the Moon.
  TrueSkyContext context;
  PrepareTrueSky(At(2024, 4, 23, 19, 49, 4), ObserverPlace{40.7, 74.0}, context);
  const TrueSkyPlace moon = TrueBodyPlace(context, TrueSkyBody::kMoon);
  const std::string line = IdentificationLine(Catalogue[RecordCount]);
  EXPECT_EQ(line, "Moon RA=" + RightAscensionText(moon.rightAscensionRad) +
                      "  DEC=" + DeclinationText(moon.declinationRad));
}

TEST_F(TrueSkyViewTest, PlutoOutsideItsSeriesIsNotDrawnAndTheChartSaysSo) {
  ViewParameters.Year = 1850;
  PlaceViewSolarSystemBodies();
  BeginSkyPlaces();
  EXPECT_TRUE(std::isnan(Catalogue[RecordCount - 1].RightAscension));
  EXPECT_FALSE(std::isnan(Catalogue[RecordCount - 2].RightAscension));  // Neptune
  EXPECT_EQ(SkyPlacesNotice(), "Pluto not drawn: its accurate series covers 1885 to 2099");
  double x = 0;
  double y = 0;
  EXPECT_FALSE(ProjectForView(SkyDirectionOf(Catalogue[RecordCount - 1]), x, y));
}

TEST_F(TrueSkyViewTest, AYearOutsideTheTrueSkyDrawsTheClassicSkyAndSaysSo) {
  ViewParameters.Year = 3500;
  PlaceViewSolarSystemBodies();
  const auto accurateRecords = Catalogue;
  const std::int16_t accurateAge = MoonAge;
  BeginSkyPlaces();
  EXPECT_EQ(SkyPlacesNotice(), "Classic sky drawn: the accurate sky covers the years 1000 to 3000");
  ChosenSkyModel = SkyModel::kClassic;
  PlaceViewSolarSystemBodies();
  BeginSkyPlaces();
  EXPECT_TRUE(SkyPlacesNotice().empty());
  EXPECT_EQ(MoonAge, accurateAge);
  for (int i = 1; i <= RecordCount; ++i) {
    EXPECT_EQ(Catalogue[i].RightAscension, accurateRecords[i].RightAscension) << i;
    EXPECT_EQ(Catalogue[i].Declination, accurateRecords[i].Declination) << i;
  }
}

// The choice of source is the view's: PlaceSolarSystemBodies writes the
// classic sky whatever is chosen, and the view writes it too once the
// classic sky is chosen.
TEST_F(TrueSkyViewTest, OnlyTheViewFollowsTheChosenSource) {
  PlaceViewSolarSystemBodies();
  const auto accurateRecords = Catalogue;
  PlaceSolarSystemBodies();
  const auto classicRecords = Catalogue;
  const std::int16_t classicAge = MoonAge;
  for (int i = 1; i <= RecordCount; ++i) {
    EXPECT_EQ(classicRecords[i].Name, accurateRecords[i].Name) << i;
    EXPECT_NE(classicRecords[i].RightAscension, accurateRecords[i].RightAscension) << i;
  }
  ChosenSkyModel = SkyModel::kClassic;
  MoonAge = -1;
  PlaceViewSolarSystemBodies();
  EXPECT_EQ(MoonAge, classicAge);
  for (int i = 1; i <= RecordCount; ++i) {
    EXPECT_EQ(Catalogue[i].RightAscension, classicRecords[i].RightAscension) << i;
    EXPECT_EQ(Catalogue[i].Declination, classicRecords[i].Declination) << i;
  }
}

// A record count with no room for the nine records (a catalogue that
// failed to load, or one overfull) leaves the catalogue and the Moon's age
// as they were, under either source.
TEST_F(TrueSkyViewTest, WithoutRoomForTheNineRecordsTheViewWritesNothing) {
  const auto saved = Catalogue;
  for (CatalogueRecord& record : Catalogue) record = {"STAR  ", 1, 0.5, 2, 0.5};
  const auto stars = Catalogue;
  for (const SkyModel model : {SkyModel::kClassic, SkyModel::kAccurate}) {
    for (const int count : {kPlanetCount, CatalogueCapacity + 1}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(model) << " " << count);
      ChosenSkyModel = model;
      RecordCount = static_cast<std::int16_t>(count);
      MoonAge = -1;
      PlaceViewSolarSystemBodies();
      EXPECT_EQ(MoonAge, -1);
      for (int i = 0; i <= CatalogueCapacity; ++i) {
        EXPECT_EQ(Catalogue[i].Name, stars[i].Name) << i;
        EXPECT_EQ(Catalogue[i].RightAscension, stars[i].RightAscension) << i;
      }
    }
  }
  Catalogue = saved;
}

// One case of the PyEphem reference table (tests/reference/).
struct ReferenceCase {
  int year, month, day, hour, minute;
  double zone;
  double latitude, longitudeWest, starRa, starDec;
  std::vector<double> values;  // lst, age, then ra dec az alt of each body
};

std::vector<ReferenceCase> ReadReference() {
  std::ifstream table(BRONQUEL_SOURCE_DIR "/tests/reference/true-sky-pyephem.txt");
  std::vector<ReferenceCase> cases;
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ReferenceCase c{};
    fields >> c.year >> c.month >> c.day >> c.hour >> c.minute >> c.zone >> c.latitude >>
        c.longitudeWest >> c.starRa >> c.starDec;
    for (double v = 0; fields >> v;) c.values.push_back(v);
    cases.push_back(c);
  }
  return cases;
}

// At the narrowest window every planet and the Moon land within 2 pixels of
// where PyEphem's observed place projects with the chart's own projection;
// the view centre sits a few degrees off the body, so that both land away
// from the centre.
TEST_F(TrueSkyViewTest, TheChartPutsThePlanetsAndTheMoonWherePyEphemSeesThem) {
  const std::vector<ReferenceCase> cases = ReadReference();
  ASSERT_EQ(cases.size(), 200u);
  constexpr int kFirstBody = 1;          // Mercury; the Sun (0) is not in the catalogue
  constexpr int kBodies = 9;             // Mercury .. Pluto, the Moon
  constexpr double kLowestAltitude = 2;  // the refraction formulas part below it
  double largest = 0;
  int compared = 0;
  for (const ReferenceCase& c : cases) {
    ViewParameters.Year = static_cast<std::int16_t>(c.year);
    ViewParameters.Month = static_cast<std::int16_t>(c.month);
    ViewParameters.Day = static_cast<std::int16_t>(c.day);
    ViewParameters.Hour = static_cast<std::int16_t>(c.hour);
    ViewParameters.Minute = static_cast<std::int16_t>(c.minute);
    ViewParameters.ZoneOffset = c.zone;
    ViewParameters.Latitude = c.latitude;
    ViewParameters.Longitude = c.longitudeWest;
    PlaceViewSolarSystemBodies();
    for (int body = kFirstBody; body < kFirstBody + kBodies; ++body) {
      const double azimuth = c.values[2 + 4 * body + 2];
      const double altitude = c.values[2 + 4 * body + 3];
      if (altitude < kLowestAltitude || altitude > 80) continue;
      ViewParameters.Azimuth = azimuth + 4 / std::cos(altitude * kRadiansPerDegree);
      ViewParameters.Elevation = altitude - 3;
      BeginSkyPlaces();
      const HorizonDirection seen{
          std::cos(altitude * kRadiansPerDegree) * std::sin(azimuth * kRadiansPerDegree),
          std::cos(altitude * kRadiansPerDegree) * std::cos(azimuth * kRadiansPerDegree),
          std::sin(altitude * kRadiansPerDegree)};
      double referenceX = 0;
      double referenceY = 0;
      ASSERT_TRUE(ProjectForView(seen, referenceX, referenceY));
      double x = 0;
      double y = 0;
      const int record = RecordCount - kBodies + body;
      ASSERT_TRUE(ProjectForView(SkyDirectionOf(Catalogue[record]), x, y))
          << c.year << "-" << c.month << "-" << c.day << " body " << body;
      const double distance = std::hypot(x - referenceX, y - referenceY);
      EXPECT_LE(distance, 2) << c.year << "-" << c.month << "-" << c.day << " body " << body;
      largest = std::max(largest, distance);
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
  std::printf("largest distance from PyEphem's place: %.2f pixels over %d bodies\n", largest,
              compared);
}

}  // namespace
}  // namespace bronquel
