// The first step of every reduction of an angle into its range.
#pragma once

namespace bronquel {

// Angles are brought into range by adding or taking off one turn at a time,
// and that order of roundings gives the results their last bits. An angle
// more than kLoopTurns turns away is first cut to within one turn by the
// floating-point remainder, which is exact, so that the loop that follows
// ends after a few steps for every finite angle. Nearer angles, every one
// that the prompts and the calendar give, are returned as they are.
constexpr double kLoopTurns = 65536;
double WithinLoopReach(double angle, double turn);

}  // namespace bronquel
