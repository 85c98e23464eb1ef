/*
 * Cuts far-off angles with fmod; nearer ones pass through without any rounding.
 */
#include "ephemeris/angle_reduction.h"

#include <cmath>

namespace bronquel {

double WithinLoopReach(double angle, double turn) {
  return std::fabs(angle) > kLoopTurns * turn ? std::fmod(angle, turn) : angle;
}

}  // namespace bronquel
