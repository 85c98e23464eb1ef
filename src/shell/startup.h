// The program's life line: start-up in its fixed order, then the main flow,
// then the end. Returns only through ProgramExit (machine/host.h).
#pragma once

#include <cstdint>
#include <optional>

#include "parameters/view_string.h"
#include "screen/colours.h"

namespace bronquel {

constexpr int GraphicsDriver = 3;  // the EGA driver, which also serves VGA
constexpr int GraphicsMode = 1;    // the EGA's 640x350, 16-colour mode

// The program's own text screens are white on green (attribute 47); the end
// leaves light grey on black (7).
constexpr int kProgramBackground = colour::kGreen;
constexpr int kProgramForeground = colour::kWhite;
constexpr std::uint8_t kProgramAttribute = kProgramBackground * 16 + kProgramForeground;
constexpr std::uint8_t kPlainAttribute = colour::kBlack * 16 + colour::kLightGrey;

// The view to start with (--view), set by the mains before RunBronquel;
// none by default.
extern std::optional<ViewString> StartView;

// The choices of a view string that are no view parameter: its palette
// becomes the shown one and its "accurate" chooses the true sky. The rest
// is ApplyViewString's.
void ApplyViewChoices(const ViewString& view);

// Runs Bronquel from start-up to its end; every end throws ProgramExit.
// With a StartView the title screen is left out and, once the star file is
// read, the view's fields are set over the recalled ones (nothing is saved)
// and its chart is shown; the menu follows as after any chart.
[[noreturn]] void RunBronquel();

// Proves the graphics adapter once; on failure reports it and ends.
void StartGraphics();
// The title screen and its key wait.
void ShowTitleScreen();
// Reads STARS.DAT with "Reading in star data - " and the running count on
// row 23, and a notice when the file holds more stars than the catalogue;
// when the file cannot be opened, says so, waits for a key and ends.
void LoadStarsWithCount();

}  // namespace bronquel
