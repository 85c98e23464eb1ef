/*
 * Computes the Moon's ecliptic place by summing two tables of sine terms. ComputeLunarEcliptic
 * turns the Julian Day into centuries, evaluates the mean angles as cubics, adds the long-period
 * corrections and hands the result to SumTerms once for each table. The longitude sum is added to
 * the mean longitude and reduced to one turn; the latitude is the second sum, slightly scaled.
 * There is no shared state, but the order of the additions matters for the last bits of the
 * results.
 */
#include "ephemeris/lunar_series.h"

#include <cmath>
#include <cstdlib>

#include "machine/units.h"

namespace bronquel {

namespace {

constexpr double kEpochJd = 2415020;  // 1899 December 31, 12:00
constexpr double kDaysPerCentury = 36525;
constexpr double kDegreesPerTurn = 360;

// c0 + c1*T + c2*T^2 + c3*T^3, in degrees.
double Cubic(double c0, double c1, double c2, double c3, double t) {
  // Evaluated from left to right as plain powers; a nested form would round differently.
  return c0 + c1 * t + c2 * t * t + c3 * t * t * t;
}

// Takes degrees of any size, since the sine repeats; this is why the angles below need no
// reduction.
double SinDeg(double degrees) {
  return std::sin(degrees * kLunarRadiansPerDegree);
}
double CosDeg(double degrees) {
  return std::cos(degrees * kLunarRadiansPerDegree);
}

// The arguments that all terms share, filled after the long-period corrections have been added.
struct FundamentalAngles {
  double d, m, mPrime, f;  // degrees, unreduced
  double e;                // eccentricity factor
};

// Sum of the rows of one table, in order.
template <std::size_t N>
double SumTerms(const std::array<LunarTerm, N>& terms, const FundamentalAngles& a) {
  // Indexed by |m|, the power of e, so a table row may have m from -2 to 2 only; a larger one
  // would read past the end.
  const double factors[3] = {1, a.e, a.e * a.e};
  double sum = 0;
  for (const LunarTerm& term : terms) {
    const double argument = term.d * a.d + term.m * a.m + term.mPrime * a.mPrime + term.f * a.f;
    // For the row {2, -1, -1, 0, +0.057212} this adds 0.057212 * e * sin(2D - M - M').
    sum += term.coefficient * factors[std::abs(term.m)] * SinDeg(argument);
  }
  return sum;
}

}  // namespace

// Taking off a turn from a value above 360 is always exact, and so is adding
// one to a value below -360; the floating-point remainder therefore gives the
// value of the turn-by-turn loop in one step, except that the loop stops at
// 360 for an exact multiple of 360.
double ReduceLongitudeDeg(double longitudeDeg) {
  // 725 becomes 5, while 720 leaves a remainder of 0 and becomes 360. Exactly 360 enters neither
  // branch and stays as it is.
  if (longitudeDeg > kDegreesPerTurn) {
    longitudeDeg = std::fmod(longitudeDeg, kDegreesPerTurn);
    if (longitudeDeg == 0) longitudeDeg = kDegreesPerTurn;
  } else if (longitudeDeg < 0) {
    // The last turn is added, and rounded, just as the loop does it.
    longitudeDeg = std::fmod(longitudeDeg, kDegreesPerTurn);
    // fmod keeps the sign of its first argument: -725 gives -5 and then 355.
    if (longitudeDeg < 0) longitudeDeg += kDegreesPerTurn;
    longitudeDeg += 0.0;  // an exact multiple ends at +0, not -0
  }
  return longitudeDeg;
}

// Sorted by falling size of the coefficient. The multiplier of F is even in every row, so moving F
// by half a turn changes no term.
const std::array<LunarTerm, 50> LunarLongitudeTerms = {{
    {0, 0, 1, 0, +6.288750},   {2, 0, -1, 0, +1.274018},  {2, 0, 0, 0, +0.658309},
    {0, 0, 2, 0, +0.213616},   {0, 1, 0, 0, -0.185596},   {0, 0, 0, 2, -0.114336},
    {2, 0, -2, 0, +0.058793},  {2, -1, -1, 0, +0.057212}, {2, 0, 1, 0, +0.053320},
    {2, -1, 0, 0, +0.045874},  {0, -1, 1, 0, +0.041024},  {1, 0, 0, 0, -0.034718},
    {0, 1, 1, 0, -0.030465},   {2, 0, 0, -2, +0.015326},  {0, 0, 1, 2, -0.012528},
    {0, 0, -1, 2, -0.010980},  {4, 0, -1, 0, +0.010674},  {0, 0, 3, 0, +0.010034},
    {4, 0, -2, 0, +0.008548},  {2, 1, -1, 0, -0.007910},  {2, 1, 0, 0, -0.006783},
    {-1, 0, 1, 0, +0.005162},  {1, 1, 0, 0, +0.005000},   {2, -1, 1, 0, +0.004049},
    {2, 0, 2, 0, +0.003996},   {4, 0, 0, 0, +0.003862},   {2, 0, -3, 0, +0.003665},
    {0, -1, 2, 0, +0.002695},  {-2, 0, 1, -2, +0.002602}, {2, -1, -2, 0, +0.002396},
    {1, 0, 1, 0, -0.002349},   {2, -2, 0, 0, +0.002249},  {0, 1, 2, 0, -0.002125},
    {0, 2, 0, 0, -0.002079},   {2, -2, -1, 0, +0.002059}, {2, 0, 1, -2, -0.001773},
    {2, 0, 0, 2, -0.001595},   {4, -1, -1, 0, +0.001220}, {0, 0, 2, 2, -0.001110},
    {-3, 0, 1, 0, +0.000892},  {2, 1, 1, 0, -0.000811},   {4, -1, -2, 0, +0.000761},
    {0, -2, 1, 0, +0.000717},  {-2, -2, 1, 0, +0.000704}, {2, 1, -2, 0, +0.000693},
    {2, -1, 0, -2, +0.000598}, {4, 0, 1, 0, +0.000550},   {0, 0, 4, 0, +0.000538},
    {4, -1, 0, 0, +0.000521},  {-1, 0, 2, 0, +0.000486},
}};

// Here the multiplier of F is odd in every row, so moving F by half a turn turns the sign of the
// whole latitude. The rows again run from the largest coefficient to the smallest.
const std::array<LunarTerm, 45> LunarLatitudeTerms = {{
    {0, 0, 0, 1, +5.128189},   {0, 0, 1, 1, +0.280606},    {0, 0, 1, -1, +0.277693},
    {2, 0, 0, -1, +0.173238},  {2, 0, -1, 1, +0.055413},   {2, 0, -1, -1, +0.046272},
    {2, 0, 0, 1, +0.032573},   {0, 0, 2, 1, +0.017198},    {2, 0, 1, -1, +0.009267},
    {0, 0, 2, -1, +0.008823},  {2, -1, 0, -1, +0.008247},  {2, 0, -2, -1, +0.004323},
    {2, 0, 1, 1, +0.004200},   {-2, -1, 0, 1, +0.003372},  {2, -1, -1, 1, +0.002472},
    {2, -1, 0, 1, +0.002222},  {2, -1, -1, -1, +0.002072}, {0, -1, 1, 1, +0.001877},
    {4, 0, -1, -1, +0.001828}, {0, 1, 0, 1, -0.001803},    {0, 0, 0, 3, -0.001750},
    {0, -1, 1, -1, +0.001570}, {1, 0, 0, 1, -0.001487},    {0, 1, 1, 1, -0.001481},
    {0, -1, -1, 1, +0.001417}, {0, -1, 0, 1, +0.001350},   {-1, 0, 0, 1, +0.001330},
    {0, 0, 3, 1, +0.001106},   {4, 0, 0, -1, +0.001020},   {4, 0, -1, 1, +0.000833},
    {0, 0, 1, -3, +0.000781},  {4, 0, -2, 1, +0.000670},   {2, 0, 0, -3, +0.000606},
    {2, 0, 2, -1, +0.000597},  {2, -1, 1, -1, +0.000492},  {-2, 0, 2, -1, +0.000450},
    {0, 0, 3, -1, +0.000439},  {2, 0, 2, 1, +0.000423},    {2, 0, -3, -1, +0.000422},
    {2, 1, -1, 1, -0.000367},  {2, 1, 0, 1, -0.000353},    {4, 0, 0, 1, +0.000331},
    {2, -1, 1, 1, +0.000317},  {2, -2, 0, -1, +0.000306},  {0, 0, 1, 3, -0.000283},
}};

LunarEcliptic ComputeLunarEcliptic(double julianDay) {
  // Julian Day 2451545, for example, is 36525 days after the epoch and gives t = 1.
  const double t = (julianDay - kEpochJd) / kDaysPerCentury;

  double sunAnomaly = Cubic(358.475833, 35999.04975, -0.00015, -0.0000033, t);
  // Grows by more than 1336 turns a century: at t = 1 it is about 481538.316 degrees, which is
  // 218.316 after whole turns are taken off.
  double meanLongitude = Cubic(270.434164, 481267.8831, -0.001133, 0.0000019, t);
  double moonAnomaly = Cubic(296.104608, 477198.8491, 0.009192, 0.0000144, t);
  double elongation = Cubic(350.737486, 445267.1142, -0.001436, 0.0000019, t);
  double latitudeArgument = Cubic(11.250889, 483202.0251, -0.003211, -0.0000003, t);
  const double node = Cubic(259.183275, -1934.142, 0.002078, 0.0000022, t);

  // At t = 1 this is 0.99749748, so terms with the Sun's anomaly shrink by about a quarter of a
  // percent for each power of e.
  const double e = 1 - 0.002495 * t - 0.00000752 * t * t;
  const double v = 0.003964 * SinDeg(346.56 + 132.87 * t - 0.0091731 * t * t);
  const double s = SinDeg(51.2 + 20.2 * t);
  const double w = node + 275.05 - 2.3 * t;  // from the uncorrected node

  // Long-period corrections; the node itself stays uncorrected.
  const double sinNode = SinDeg(node);
  // The corrections are made in place and must all come before `angles` is built, since the sums
  // read the corrected values. The term v goes into four of the angles, but not into the Sun's
  // anomaly.
  meanLongitude += v + 0.001964 * sinNode + 0.000233 * s;
  sunAnomaly -= 0.001778 * s;
  moonAnomaly += v + 0.000817 * s + 0.002541 * sinNode;
  elongation += v + 0.002011 * s + 0.001964 * sinNode;
  latitudeArgument += v - 0.024691 * sinNode - 0.004328 * SinDeg(w);

  const FundamentalAngles angles{elongation, sunAnomaly, moonAnomaly, latitudeArgument, e};
  // Reduced only here, after mean value and periodic terms are added, so the sum cannot leave the
  // range again.
  const double lambda = ReduceLongitudeDeg(meanLongitude + SumTerms(LunarLongitudeTerms, angles));
  const double b = SumTerms(LunarLatitudeTerms, angles);
  // A correction by a factor, not a shift: it changes the latitude by less than 0.06 percent and
  // leaves a latitude of 0 at 0.
  const double beta = b * (1 - 0.0004664 * CosDeg(node) - 0.0000754 * CosDeg(w));
  return {lambda, beta};
}

}  // namespace bronquel
