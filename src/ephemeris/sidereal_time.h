// The angles of one sky view: the observer's place and view direction in
// radians, and the sidereal offset that turns right ascension into the
// reversed hour angle, from a four-year calendar cycle without precession.
#pragma once

#include <cstdint>

#include "parameters/view_parameters.h"

namespace bronquel {

struct ObserverAngleSet {
  double latitudeRad = 0;   // north positive
  double longitudeRad = 0;  // west positive
  double azimuthRad = 0;    // from north through east
  double elevationRad = 0;  // above the horizon
  double zoneAngle = 0;     // zone offset * pi/12
  double yearAngle = 0;     // 2pi * Frac((CycleDay + DayFraction) / 365.25)
  double dayAngle = 0;      // 2pi * DayFraction
};

// The angles of the current view, rewritten by ComputeObserverAngles.
extern ObserverAngleSet ObserverAngles;

// Given the local clock hour (0..24) and minute (0..59), returns the elapsed
// fraction of the day, minute/1440 + hour/24 (up to about 1.04).
double DayFraction(int hour, int minute);

// Given a year from 1 on, a month 1..12 and a day 1..31, returns the day's
// place 0..1460 in the four-year cycle that starts on 1 January after a leap
// year; every year divisible by 4 is a leap year.
std::int16_t CycleDay(int year, int month, int day);

// Given view settings, returns their observer angles in radians. Pure.
ObserverAngleSet ObserverAnglesFor(const ViewParameterSet& view);

// Given observer angles, returns the sidereal offset in radians, 0 <= S < 2pi
// (minus the local sidereal time, reduced). Pure.
double SiderealOffsetFor(const ObserverAngleSet& angles);

// Fills ObserverAngles from ViewParameters.
void ComputeObserverAngles();

// Returns the sidereal offset of ObserverAngles, 0 <= S < 2pi.
double ComputeSiderealOffset();

}  // namespace bronquel
