// The number conversions shared by the prompts, the settings recall and the
// star-file reader: leading blanks are skipped, and the number must run to
// the end of the text (a trailing blank makes it no number).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bronquel {

// An optional sign and decimal digits. Nothing for any other text. A number
// beyond the 64-bit range reads as the nearest 64-bit bound, so that every
// range test still refuses it.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// An optional sign, digits with an optional fraction part (2.1, .5 or 7.),
// and an optional exponent led by "E" or "e". Nothing for any other text, and
// nothing for a number too large for a double (1e999), so a converted number
// is always finite.
std::optional<double> ParseDecimalNumber(std::string_view text);

// The readers' forms: a text that is no number reads as 0.
std::int64_t ReadWholeNumber(std::string_view text);
double ReadDecimalNumber(std::string_view text);

}  // namespace bronquel
