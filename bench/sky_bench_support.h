// What the sky-view benchmarks share: the shipped stars and the default view.
#pragma once

#include <filesystem>

#include "catalogue/star_file.h"
#include "parameters/view_parameters.h"

namespace bronquel {

// Reads data/STARS.DAT once, through the program's own loader.
inline void LoadShippedStars() {
  static bool loaded = false;
  if (loaded) return;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(BRONQUEL_SOURCE_DIR "/data");
  StarFileProgress quiet;
  LoadStarFile(quiet);
  std::filesystem::current_path(previous);
  loaded = true;
}

// The default place (27.2 N, 82.5 W, EST) on a spring evening, facing north.
inline void SetDefaultView(int windowIndex) {
  ViewParameters.Year = 1992;
  ViewParameters.Month = 4;
  ViewParameters.Day = 12;
  ViewParameters.Hour = 21;
  ViewParameters.Minute = 30;
  ViewParameters.ZoneOffset = 5;
  ViewParameters.Latitude = 27.2;
  ViewParameters.Longitude = 82.5;
  ViewParameters.Azimuth = 0;
  ViewParameters.Elevation = 30;
  ViewParameters.WindowScale = windowIndex / 10.0;
}

}  // namespace bronquel
