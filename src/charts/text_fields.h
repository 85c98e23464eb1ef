// The quoting of one field in the programs' CSV and JSON output, shared by
// the chart's list and the night's plan.
#pragma once

#include <string>

namespace bronquel {

// A CSV field: as it is, or in double quotes (each quote doubled) when it
// holds a comma, a quote or a line end.
std::string CsvField(const std::string& field);

// A JSON string in quotes: quote and backslash escaped, and each control
// character as \u00XX, so that any name from a star file stays valid JSON.
std::string JsonString(const std::string& text);

}  // namespace bronquel
