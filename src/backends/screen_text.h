// The screen's text as UTF-8: in text mode the 25 rows without trailing
// blanks; in graphics mode each string drawn since the mode was entered.
// The replay's NAME.txt snapshots and the web page's test hook read it.
#pragma once

#include <string>

namespace bronquel {

std::string ScreenTextDump();

}  // namespace bronquel
