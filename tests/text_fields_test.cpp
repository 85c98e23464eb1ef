// One field of the programs' CSV and JSON output: any text a star file can
// hold stays one field of valid CSV and one valid JSON string.
#include "charts/text_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace bronquel {
namespace {

TEST(TextFields, CsvQuotesOnlyWhatWouldSplitTheField) {
  const struct {
    std::string field, csv;
  } kCases[] = {
      {"Betelgeuse", "Betelgeuse"},
      {"", ""},
      {"Alpha, Beta", "\"Alpha, Beta\""},
      {"the \"Dog\"", "\"the \"\"Dog\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"tab\tand ;", "tab\tand ;"},
  };
  for (const auto& c : kCases) EXPECT_EQ(CsvField(c.field), c.csv) << c.field;
}

TEST(TextFields, JsonEscapesQuotesBackslashesAndEveryControlCharacter) {
  const struct {
    std::string text, json;
  } kCases[] = {
      {"Vega", "\"Vega\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {std::string("\x01\t\n\x1f", 4), "\"\\u0001\\u0009\\u000a\\u001f\""},
      {"caf\xc3\xa9 \x7f", "\"caf\xc3\xa9 \x7f\""},  // UTF-8 and DEL pass as they are
  };
  for (const auto& c : kCases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace bronquel
