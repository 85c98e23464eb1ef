// The view's fields as command-line options (--date, --lat, --az, ...), for
// the programs that draw or plan one view: each value becomes a field of the
// view string and is checked by its rules.
#pragma once

#include <string>
#include <string_view>

#include "parameters/view_string.h"

namespace bronquel {

enum class ViewField { kDate, kTime, kZone, kLatitude, kLongitude, kAzimuth, kElevation, kSize };

// Given the option's name (for the message), its field and value, sets that
// field on `view`; false with a one-line `error` naming the option and the
// value as given. --lat takes 40.7N, 33.5S or a signed number; --lon takes
// 74.0W, 151.2E or degrees west 0..360.
bool ApplyViewFieldOption(std::string_view option, ViewField field, const std::string& value,
                          ViewString& view, std::string& error);

// The view parameters the programs draw or plan: the clock's date and time,
// then the settings of BRONQUEL.SET in the working folder, then `view` over
// them. A settings file that cannot be read ends the program as the menu's
// recall does.
void StartViewParameters(const ViewString& view);

}  // namespace bronquel
