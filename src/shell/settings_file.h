// The settings file BRONQUEL.SET: place, zone and direction kept between
// runs as four CR LF lines (latitude, longitude, zone, azimuth texts).
#pragma once

namespace bronquel {

// Writes the four texts of ViewParameters. A file that cannot be written
// ends the program with the run-time error report; the old file then stays.
void SaveViewSettings();

// Reads the four texts, or sets the defaults when there is no file; puts
// elevation and window size back to 30 and 3; turns every text into its
// number (0 for a text that is no number) and the zone into its offset.
void RecallViewSettings();

}  // namespace bronquel
