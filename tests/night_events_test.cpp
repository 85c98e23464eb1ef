// The night's events through the true sky: the clock conversions both ways,
// and the search's answers where the right one is plain: polar day and
// night, the equator's one sunset and one sunrise, a circumpolar star.
#include "ephemeris/night_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace bronquel {
namespace {

// Each local reading is turned into a UTC Julian date and back with the same zone, so an error in
// either direction shows unless the other cancels it; the fixed dates at the end catch a shared
// offset.
TEST(NightClock, LocalReadingsAndJulianDatesGoBothWays) {
  struct Case {
    int year, month, day, hour, minute, zone;
  };
  // The zone counts hours west of Greenwich and is added to reach UTC: 1900-02-28 23:59 in zone 8
  // is 07:59 UTC on 1 March, 1900 having no 29 February.
  const Case cases[] = {{2026, 12, 24, 12, 0, 5},  {2000, 1, 1, 0, 0, 0},
                        {1900, 2, 28, 23, 59, 8},  {2024, 2, 29, 6, 30, 3},
                        {2099, 12, 31, 23, 59, 0}, {1000, 3, 1, 12, 0, 4}};
  for (const Case& c : cases) {
    const LocalReading r =
        LocalReadingOf(UtcJulianDateOf(c.year, c.month, c.day, c.hour, c.minute, c.zone), c.zone);
    EXPECT_EQ(r.year, c.year);
    EXPECT_EQ(r.month, c.month);
    EXPECT_EQ(r.day, c.day);
    EXPECT_EQ(r.hour, c.hour);
    EXPECT_EQ(r.minute, c.minute);
    // A double near 2.45 million days resolves only some 0.00004 s, so a reading cut down instead
    // of rounded could show second 59 of the minute before.
    EXPECT_EQ(r.second, 0);
  }
  // J2000.0 is 2000-01-01 12:00 UTC.
  EXPECT_DOUBLE_EQ(UtcJulianDateOf(2000, 1, 1, 12, 0, 0), 2451545.0);
  // Zone 5 at 07:00 is the same instant as 12:00 UTC above.
  EXPECT_DOUBLE_EQ(UtcJulianDateOf(2000, 1, 1, 7, 0, 5), 2451545.0);
}

TEST(NightSearch, FindsWhatThePlaceAndSeasonGive) {
  struct Case {
    const char* where;
    double latitude, longitudeWest;
    int year, month, day;
    std::size_t rises, sets;
    bool alwaysAbove, alwaysBelow;
  };
  // Longitudes are positive to the west, so Svalbard's -15.6 lies east. In its two rows the Sun
  // crosses nothing, and only the flags tell day from night.
  const Case cases[] = {
      {"Svalbard, midsummer", 78.2, -15.6, 2026, 6, 21, 0, 0, true, false},
      {"Svalbard, midwinter", 78.2, -15.6, 2026, 12, 21, 0, 0, false, true},
      {"the equator", 0, 0, 2026, 3, 20, 1, 1, false, false},
      {"New York", 40.7, 74.0, 2026, 12, 24, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    // The day runs from noon UTC at each place, not from local noon; for New York it begins at
    // 07:00 standard time, shortly before sunrise.
    const double start = UtcJulianDateOf(c.year, c.month, c.day, 12, 0, 0);
    const NightSearch search(start, start + 1, ObserverPlace{c.latitude, c.longitudeWest});
    ASSERT_TRUE(search.ok()) << c.where;
    const NightEvents sun = search.Find(NightTarget{}, std::nullopt, start, start + 1);
    EXPECT_EQ(sun.rises.size(), c.rises) << c.where;
    EXPECT_EQ(sun.sets.size(), c.sets) << c.where;
    EXPECT_EQ(sun.alwaysAbove, c.alwaysAbove) << c.where;
    EXPECT_EQ(sun.alwaysBelow, c.alwaysBelow) << c.where;
    // A transit is required even in the polar night, when the Sun culminates below the horizon.
    ASSERT_TRUE(sun.transit) << c.where;
    // Every crossing found lies on the standard altitude.
    for (const auto* list : {&sun.rises, &sun.sets}) {
      for (double t : *list) {
        TrueSkyContext context;
        // The context belongs to one instant, so it is prepared anew for each crossing.
        PrepareTrueSkyAt(t, ObserverPlace{c.latitude, c.longitudeWest}, context);
        EXPECT_NEAR(GeometricAltitude(context, NightTarget{}),
                    StandardAltitude(context, NightTarget{}), 1e-4)
            << c.where;
      }
    }
  }
}

TEST(NightSearch, PolarisIsUpAllNightInTheNorthAndNeverRisesInTheSouth) {
  NightTarget polaris;
  polaris.star = true;
  polaris.rightAscensionRad = 37.95 * std::numbers::pi / 180;
  polaris.declinationRad = 89.26 * std::numbers::pi / 180;
  const double start = UtcJulianDateOf(2026, 12, 24, 12, 0, 5);
  const NightSearch north(start, start + 1, ObserverPlace{40.7, 74.0});
  // West longitude 208.8 is 151.2 east. From latitude -33.9 Polaris climbs no higher than about
  // -33.9 + 0.74 = -33.2 degrees.
  const NightSearch south(start, start + 1, ObserverPlace{-33.9, 208.8});
  const NightEvents up = north.Find(polaris, std::nullopt, start, start + 1);
  const NightEvents down = south.Find(polaris, std::nullopt, start, start + 1);
  EXPECT_TRUE(up.alwaysAbove);
  EXPECT_TRUE(down.alwaysBelow);
  EXPECT_TRUE(up.rises.empty() && up.sets.empty() && down.rises.empty() && down.sets.empty());
  ASSERT_TRUE(up.transit);
  // At its upper transit it stands near the latitude plus its polar distance.
  EXPECT_NEAR(up.transit->altitudeRad * 180 / std::numbers::pi, 40.7 + 0.74, 0.1);
}

// The angle is in degrees, and the values follow (1 - cos e) / 2; 270 gives the same half as 90,
// so waxing and waning are not told apart.
TEST(NightPhase, IlluminatedFractionFollowsTheElongation) {
  EXPECT_NEAR(IlluminatedFraction(0), 0, 1e-12);
  EXPECT_NEAR(IlluminatedFraction(90), 0.5, 1e-12);
  EXPECT_NEAR(IlluminatedFraction(180), 1, 1e-12);
  EXPECT_NEAR(IlluminatedFraction(270), 0.5, 1e-12);
}

}  // namespace
}  // namespace bronquel
