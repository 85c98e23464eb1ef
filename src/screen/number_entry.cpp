/*
 * Checks number syntax by hand before converting with the C library, because strtoll and strtod
 * alone would accept a valid prefix and ignore what follows. The Skip helpers walk an index over
 * the text, and a parser succeeds only if that index reaches the end. The Read forms wrap the
 * Parse forms and turn failure into 0.
 */
#include "screen/number_entry.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace bronquel {

namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// An index at or past the end comes back unchanged, so callers may pass i + 1 unchecked.
std::size_t SkipSign(std::string_view text, std::size_t i) {
  return i < text.size() && (text[i] == '+' || text[i] == '-') ? i + 1 : i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  text = SkipBlanks(text);
  const std::size_t digitsFrom = SkipSign(text, 0);
  const std::size_t end = SkipDigits(text, digitsFrom);
  // Refuses a lone sign, empty text and trailing characters such as "12a".
  if (end == digitsFrom || end != text.size()) return std::nullopt;
  // strtoll saturates at the 64-bit bounds, which every range test refuses.
  return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
  text = SkipBlanks(text);
  std::size_t i = SkipSign(text, 0);
  const std::size_t integerFrom = i;
  i = SkipDigits(text, i);
  std::size_t digits = i - integerFrom;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionFrom = i + 1;
    i = SkipDigits(text, fractionFrom);
    // Digits on both sides of the point are counted together, so ".5" and "7." pass but "." does
    // not.
    digits += i - fractionFrom;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    const std::size_t exponentFrom = SkipSign(text, i + 1);
    const std::size_t exponentEnd = SkipDigits(text, exponentFrom);
    // An exponent mark needs digits: "1e" and "1e+" are refused.
    if (exponentEnd == exponentFrom) return std::nullopt;
    i = exponentEnd;
  }
  if (i != text.size()) return std::nullopt;
  // The copy supplies the terminating null that strtod needs and a string_view does not promise.
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The result cannot tell a typed 0 from bad text; use ParseWholeNumber where that matters.
std::int64_t ReadWholeNumber(std::string_view text) {
  return ParseWholeNumber(text).value_or(0);
}

double ReadDecimalNumber(std::string_view text) {
  return ParseDecimalNumber(text).value_or(0);
}

}  // namespace bronquel
