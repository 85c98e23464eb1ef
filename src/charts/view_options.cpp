#include "charts/view_options.h"

#include "parameters/view_parameters.h"
#include "shell/settings_file.h"

namespace bronquel {

namespace {

// The value as a view-string field.
std::string FieldText(ViewField field, const std::string& value) {
  const bool bareNumber =
      !value.empty() && value.find_first_not_of("0123456789.-") == std::string::npos;
  switch (field) {
    case ViewField::kLatitude:
      if (!bareNumber) return value;
      return value[0] == '-' ? value.substr(1) + "S" : value + "N";
    case ViewField::kLongitude:
      return bareNumber ? value + "W" : value;
    case ViewField::kAzimuth:
      return "az" + value;
    case ViewField::kElevation:
      return "el" + value;
    case ViewField::kSize:
      return "w" + value;
    default:
      return value;
  }
}

// The field's name in the view string's messages.
std::string_view FieldName(ViewField field) {
  constexpr std::string_view kNames[] = {"date",      "time",    "zone",      "latitude",
                                         "longitude", "azimuth", "elevation", "window size"};
  return kNames[static_cast<int>(field)];
}

// Whether the parsed field is the one the option names.
bool GivesField(const ViewString& view, ViewField field) {
  switch (field) {
    case ViewField::kDate:
      return view.date && !view.time;
    case ViewField::kTime:
      return view.time && !view.date;
    case ViewField::kZone:
      return view.zone.has_value();
    case ViewField::kLatitude:
      return view.latitude.has_value();
    case ViewField::kLongitude:
      return view.longitude.has_value();
    case ViewField::kAzimuth:
      return view.azimuth.has_value();
    case ViewField::kElevation:
      return view.elevation.has_value();
    case ViewField::kSize:
      return view.windowSize.has_value();
  }
  return false;
}

}  // namespace

bool ApplyViewFieldOption(std::string_view option, ViewField field, const std::string& value,
                          ViewString& view, std::string& error) {
  const std::string text = FieldText(field, value);
  std::string reason;
  // An empty value or one with a comma would read as no field or as two.
  std::optional<ViewString> parsed;
  if (!text.empty() && text.find(',') == std::string::npos) parsed = ParseViewString(text, reason);
  if (!parsed || !GivesField(*parsed, field)) {
    // The parser tells a value by its shape; its reason speaks of this
    // field only when it took the value for this field.
    const std::string own = "bad " + std::string(FieldName(field)) + " ";
    if (reason.rfind(own, 0) != 0) reason = "bad value '" + value + "'";
    // Named as the user gave it, not as the field it was turned into.
    const std::string quoted = "'" + text + "'";
    if (const auto at = reason.find(quoted); at != std::string::npos) {
      reason.replace(at, quoted.size(), "'" + value + "'");
    }
    error = "--" + std::string(option) + ": " + reason;
    return false;
  }
  MergeViewString(view, *parsed);
  return true;
}

void StartViewParameters(const ViewString& view) {
  ReadSystemDate();
  ReadSystemTime();
  RecallViewSettings();
  ApplyViewString(view);
}

}  // namespace bronquel
