// bronquel-tonight's work: the plan of one night at one place, always from
// the true sky. The night runs from local noon of the given date to local
// noon of the next day, so the evening of that date and the morning after;
// every time is on the view's zone clock.
#pragma once

#include <string>

#include "parameters/view_string.h"

namespace bronquel {

enum class PlanFormat { kText, kCsv, kJson };

struct PlanRequest {
  ViewString view;            // the date and place over BRONQUEL.SET and the clock
  double minAltitudeDeg = 0;  // objects must stand this high in the dark hours
  PlanFormat format = PlanFormat::kText;
};

// Works out the plan in the working folder (STARS.DAT for the named stars)
// and prints it on standard output. Returns the exit status, with one line
// on standard error for every failure.
int RunTonight(const PlanRequest& request);

// The plan as text, for the current ViewParameters (date, zone, place) and
// the Catalogue's named stars; empty with `error` set when the true sky does
// not cover the night.
std::string NightPlan(double minAltitudeDeg, PlanFormat format, std::string& error);

}  // namespace bronquel
