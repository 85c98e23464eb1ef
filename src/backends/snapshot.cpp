#include "backends/snapshot.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "machine/compose.h"
#include "machine/cp437.h"
#include "machine/framebuffer.h"
#include "machine/video.h"

namespace bronquel {

std::string ScreenTextDump() {
  std::string dump;
  if (Video.mode == DisplayMode::kGraphics) {
    for (const std::string& text : Framebuffer.textLog) dump += Cp437ToUtf8(text) + "\n";
    return dump;
  }
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < kTextColumns; ++column) {
      line += static_cast<char>(CellAt(column, row).character);
    }
    std::string text = Cp437ToUtf8(line);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    dump += text + "\n";
  }
  return dump;
}

bool WritePng(const std::string& path, const std::uint32_t* frame, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = frame[y * width + x];
      row[x * 3] = static_cast<png_byte>(rgb >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

bool WriteSnapshot(const std::string& directory, const std::string& name) {
  static RgbFrame frame;
  ComposeFrame(frame, true);
  const std::string base = directory + "/" + name;
  if (!WritePng(base + ".png", frame.data(), kSurfaceWidth, kSurfaceHeight)) return false;
  std::ofstream text(base + ".txt", std::ios::binary);
  text << ScreenTextDump();
  text.close();  // the buffered bytes are written here, and may fail here
  return !text.fail();
}

}  // namespace bronquel
