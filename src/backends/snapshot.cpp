/*
 * Turns 32-bit pixel words into PNG files with libpng, and saves the composed screen in two ways.
 * A snapshot writes its picture and then its text straight to the names given, while a user's
 * picture goes to a temporary file first and gets its real name only once it is complete. Failures
 * come back as false; the PNG writers also leave the cause in errno, saving it before their
 * cleanup calls can change it.
 */
#include "backends/snapshot.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "machine/compose.h"
#include "machine/framebuffer.h"
#include "machine/new_file.h"
#include "machine/video.h"

namespace bronquel {

namespace {

// Same-second pictures get a number; past this many, saving gives up.
constexpr int kMaxPicturesPerSecond = 100;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file

// Encodes `pixels` into the open `file`; false on any libpng error.
bool EncodePng(std::FILE* file, const std::uint32_t* pixels, int width, int height,
               PngPixels format, PngEffort effort) {
  const bool alpha = format == PngPixels::kRgba;
  const int channels = alpha ? 4 : 3;
  // Made before the jump point: a libpng error (a failed write) jumps back
  // over everything made after it, which would never be freed.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * channels);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // A libpng error in a later call jumps back here with a nonzero value, so this one branch cleans
  // up for the whole function. The jump point is set only when both structs exist;
  // png_destroy_write_struct accepts null ones.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (effort == PngEffort::kFastest) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels[y * width + x];
      // Shifting gives the order red, green, blue on any machine: 0x80FFAA55 becomes FF AA 55,
      // followed by 80 when alpha is kept.
      png_byte* out = &row[static_cast<std::size_t>(x) * channels];
      out[0] = static_cast<png_byte>(pixel >> 16);
      out[1] = static_cast<png_byte>(pixel >> 8);
      out[2] = static_cast<png_byte>(pixel);
      if (alpha) out[3] = static_cast<png_byte>(pixel >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              PngPixels format, PngEffort effort) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // Cleared so that a value left by earlier work is not taken for the cause; a failure that sets
  // no errno is reported as EIO.
  errno = 0;
  bool ok = EncodePng(file, pixels, width, height, format, effort);
  // The call stands before "&& ok" so that it runs even after a failed encoding. Buffered bytes go
  // out here, so a full disk may show only now.
  ok = std::fflush(file) == 0 && ok;
  const int reason = errno != 0 ? errno : EIO;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    std::remove(path.c_str());
    errno = reason;
  }
  return ok;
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

std::string PictureFileName(const std::tm& when, int attempt) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
  std::string name = "bronquel-";
  name += stamp;
  if (attempt > 1) {
    name += '-';
    name += std::to_string(attempt);
  }
  name += ".png";
  return name;
}

bool WriteTemporaryPng(std::string& pattern, const std::uint32_t* pixels, int width, int height,
                       PngPixels format, PngEffort effort) {
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  close(fd);
  // The umask can be read only by setting it, so it is put straight back. mkstemp creates the file
  // with mode 0600 and reopening it keeps that, hence the chmod: a umask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  if (!WritePng(pattern, pixels, width, height, format, effort) ||
      chmod(pattern.c_str(), kNewFileMode & ~mask) != 0) {
    const int reason = errno;
    unlink(pattern.c_str());
    errno = reason;
    return false;
  }
  return true;
}

bool SaveScreenPicture(std::time_t now, std::string& path, std::string& error) {
  static RgbFrame frame;
  ComposeFrame(frame, true, MouseLayer::kLeftOut);
  std::tm local{};
  localtime_r(&now, &local);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  const std::string where = ec ? std::string("the working folder") : folder.string();
  const auto failed = [&](int reason) {
    error = "cannot save a picture in " + where + ": " + std::strerror(reason);
    return false;
  };
  // Written under a hidden name, then put in under the first free one,
  // never replacing a file.
  std::string temporary = ".bronquel-picture-XXXXXX";
  if (!WriteTemporaryPng(temporary, frame.data(), kSurfaceWidth, kSurfaceHeight)) {
    return failed(errno);
  }
  // Starts as EEXIST so that the first pass runs. Only a taken name leads on to the next number;
  // another error ends the loop at once, and after 100 taken names EEXIST itself is the reason
  // reported.
  int reason = EEXIST;
  for (int attempt = 1; attempt <= kMaxPicturesPerSecond && reason == EEXIST; ++attempt) {
    const std::string name = PictureFileName(local, attempt);
    if (PlaceNewFile(temporary, name)) {
      unlink(temporary.c_str());
      path = ec ? name : (folder / name).string();
      return true;
    }
    reason = errno;
  }
  unlink(temporary.c_str());
  return failed(reason);
}

}  // namespace bronquel
