// The program's life line: start-up in its fixed order, then the main flow,
// then the end. Returns only through ProgramExit (machine/host.h).
#pragma once

#include <cstdint>

namespace bronquel {

constexpr int GraphicsDriver = 3;  // the EGA driver, which also serves VGA
constexpr int GraphicsMode = 1;    // the EGA's 640x350, 16-colour mode

constexpr std::uint8_t kProgramAttribute = 47;  // the program's text screens: white on green
constexpr std::uint8_t kPlainAttribute = 7;     // light grey on black, left at the end

// Runs Bronquel from start-up to its end; every end throws ProgramExit.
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
