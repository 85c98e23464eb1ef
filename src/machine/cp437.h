// Code page 437: the PC character set, as Unicode code points.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace bronquel {

extern const std::array<char32_t, 256> kCp437ToUnicode;

// The UTF-8 form of a code page 437 string; byte 0 reads as a blank.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace bronquel
