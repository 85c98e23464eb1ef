// The fuzz support's own check (run by scripts/fuzz): the input "fail" fails
// a check while it runs in the scratch folder, as a finding of a target
// does, so that the script can see where the finding is written and that
// the scratch folder it leaves is removed.
#include "../fuzz_support.h"

using namespace bronquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InScratchFolder inScratch;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::WriteFile("input", bytes);
  FUZZ_CHECK(bytes != "fail");
  return 0;
}
