// Bronquel in a web page: the same program on a <canvas> (web/index.html).
// The page's script mounts the browser's persistent storage at /bronquel
// and loads it before main runs; the data files come with the page in /data.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "backends/web_page.h"
#include "ephemeris/sky_places.h"
#include "machine/host.h"
#include "machine/palette.h"
#include "parameters/view_parameters.h"
#include "parameters/view_string.h"
#include "shell/startup.h"

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kWorkFolder = "/bronquel";
constexpr const char* kDataFiles[] = {"STARS.DAT", "mirvalen.hlp", "MIRVALEN.DOC"};

EM_JS(void, TellPageEnded, (int status), { Module.bronquelEnded(status); });

// The bodies of EM_JS are JavaScript, not for clang-format.
// clang-format off
// The page's "Accurate sky" control, kept in the browser's storage.
EM_JS(int, AccurateSkyChosen, (), { return Module.bronquelStoredAccurate(); });

// The page's palette control, kept in the browser's storage: the index of
// its palette (screen 0, night 1, print 2), -1 for none kept.
EM_JS(int, PaletteChosen, (), { return Module.bronquelStoredPalette(); });

// The view string of the page's address (after '#'): its length in UTF-8
// bytes, and the text itself into `text` (room for `size` bytes with the
// terminating zero).
EM_JS(int, AddressViewLength, (), { return lengthBytesUTF8(Module.bronquelAddressView()); });
EM_JS(void, CopyAddressView, (char* text, int size), {
  stringToUTF8(Module.bronquelAddressView(), text, size);
});

// A line for the page to show under the canvas.
EM_JS(void, TellPageViewError, (const char* line), {
  Module.bronquelViewError(UTF8ToString(line));
});

// The palette the canvas shows, for the page's control.
EM_JS(void, TellPagePalette, (int index), { Module.bronquelPaletteShown(index); });
// clang-format on

// The view the page's address names, or nothing with `error` set when it
// names one badly; nothing and no error without a view.
std::optional<bronquel::ViewString> AddressView(std::string& error) {
  const int length = AddressViewLength();
  if (length == 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  CopyAddressView(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return bronquel::ParseViewString(text, error);
}

// The start the page asks for: its stored palette and sky, then the view of
// its address over them, for this run only (nothing is stored).
void TakePageChoices() {
  using namespace bronquel;
  ChosenSkyModel = AccurateSkyChosen() != 0 ? SkyModel::kAccurate : SkyModel::kClassic;
  const int stored = PaletteChosen();
  if (stored >= 0 && stored < kPaletteCount) DisplayPalette = static_cast<PaletteName>(stored);
  std::string error;
  StartView = AddressView(error);
  if (!error.empty()) TellPageViewError(error.c_str());
  if (StartView) ApplyViewChoices(*StartView);
  TellPagePalette(static_cast<int>(DisplayPalette));
}

}  // namespace

// The page's control changed: the next "View the sky" draws that sky.
extern "C" EMSCRIPTEN_KEEPALIVE void bronquel_set_accurate(int on) {
  bronquel::ChosenSkyModel = on != 0 ? bronquel::SkyModel::kAccurate : bronquel::SkyModel::kClassic;
}

// The view as it stands, as a view string (the page's "Copy link"); empty
// before the program has read the clock (the title screen).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bronquel_view_string() {
  using namespace bronquel;
  static std::string text;
  text.clear();
  if (ViewParameters.Year == 0) return text.c_str();
  ViewString view = ViewStringOf(ViewParameters);
  view.accurate = ChosenSkyModel == SkyModel::kAccurate;
  view.palette = DisplayPalette;
  text = WriteViewString(view);
  return text.c_str();
}

int main() {
  using namespace bronquel;
  namespace fs = std::filesystem;
  // The page's own copies of the data files, always: only BRONQUEL.SET is
  // the user's.
  std::error_code error;
  for (const char* name : kDataFiles) {
    fs::copy_file(fs::path(kDataFolder) / name, fs::path(kWorkFolder) / name,
                  fs::copy_options::overwrite_existing, error);
    if (error)
      std::fprintf(stderr, "bronquel: cannot copy %s: %s\n", name, error.message().c_str());
  }
  fs::current_path(kWorkFolder, error);
  if (error) std::fprintf(stderr, "bronquel: cannot enter %s\n", kWorkFolder);

  TakePageChoices();
  WebPageBackend page;
  const int status = RunWithBackend(page, RunBronquel);
  TellPageEnded(status);
  return status;
}
