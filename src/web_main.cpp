// Bronquel in a web page: the same program on a <canvas> (web/index.html).
// The page's script mounts the browser's persistent storage at /bronquel
// and loads it before main runs; the data files come with the page in /data.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "backends/web_page.h"
#include "ephemeris/sky_places.h"
#include "machine/host.h"
#include "shell/startup.h"

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kWorkFolder = "/bronquel";
constexpr const char* kDataFiles[] = {"STARS.DAT", "mirvalen.hlp", "MIRVALEN.DOC"};

EM_JS(void, TellPageEnded, (int status), { Module.bronquelEnded(status); });

// The page's "Accurate sky" control, kept in the browser's storage.
EM_JS(int, AccurateSkyChosen, (), { return localStorage.getItem("bronquel-accurate") === "1"; });

}  // namespace

// The page's control changed: the next "View the sky" draws that sky.
extern "C" EMSCRIPTEN_KEEPALIVE void bronquel_set_accurate(int on) {
  bronquel::ChosenSkyModel = on != 0 ? bronquel::SkyModel::kAccurate : bronquel::SkyModel::kClassic;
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

  bronquel_set_accurate(AccurateSkyChosen());
  WebPageBackend page;
  const int status = RunWithBackend(page, RunBronquel);
  TellPageEnded(status);
  return status;
}
