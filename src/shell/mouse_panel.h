// The boxed note beside the parameter menu that explains the two mouse
// buttons of the sky view.
#pragma once

namespace bronquel {

// Text mode: draws the panel, then gives the whole screen back as the active
// window in the program's white on green.
void ShowMousePanel();

}  // namespace bronquel
