// The help screen: the first 24 lines of mirvalen.hlp in light grey on
// black, until a key.
#pragma once

namespace bronquel {

void ShowHelpScreen();

}  // namespace bronquel
