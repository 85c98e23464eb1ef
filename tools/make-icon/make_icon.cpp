// Writes Bronquel's icon for the desktop's icon theme:
//   make-icon OUT-DIR
// gives OUT-DIR/NxN/apps/bronquel.png for each usual size and
// OUT-DIR/scalable/apps/bronquel.svg.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "backends/icon.h"
#include "backends/snapshot.h"

namespace {

constexpr int kIconSizesPx[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Creates the missing parent folders first, since ofstream makes only the file itself. An existing
// file is emptied and rewritten, so a rerun into the same folder works.
bool WriteFolderFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps the text's line ends as they are on every platform.
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A failed open leaves the stream in a failed state, so the write above does nothing and this
  // gives false.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-icon OUT-DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (const int size : kIconSizesPx) {
    // Size 48 gives the folder name "48x48".
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path path = out / folder / "apps" / "bronquel.png";
    std::filesystem::create_directories(path.parent_path());
    const auto pixels = bronquel::DrawIcon(size);
    // The image is square, so size serves as both width and height. The first failure ends the run
    // with 1, leaving the smaller sizes already written in place.
    if (!bronquel::WritePng(path.string(), pixels.data(), size, size, bronquel::PngPixels::kRgba)) {
      std::fprintf(stderr, "make-icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  const std::filesystem::path svg = out / "scalable" / "apps" / "bronquel.svg";
  if (!WriteFolderFile(svg, bronquel::IconSvg())) {
    std::fprintf(stderr, "make-icon: cannot write %s\n", svg.c_str());
    return 1;
  }
  return 0;
}
